// The character encoding of the text and CSV filters: the ANSI code page, which loses and counts
// what it cannot hold, or UTF-8, which holds everything (CSV after a byte-order mark).

#include "export/ExportToCSV.h"
#include "export/ExportToText.h"
#include "platform/core/CodePage.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using test::TEmfBuilder;

// "Łódź 北京 😀": ó is in Windows-1252, the other four letters and the emoji are not.
const QString kWorld = QStringLiteral("\u0141\u00F3d\u017A \u5317\u4EAC \U0001F600");

template <class F>
std::pair<QByteArray, std::int64_t> Exported(TKlvECharEncoding encoding, const QString& text) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("page.out"));
    F filter;
    filter.SetEncoding(encoding);
    const TMetafile mf = TEmfBuilder().TextAt(0, 0, text).Metafile();
    filter.SaveMetafileToFile(&mf, name);
    return {test::ReadAll(name), filter.LostCharacters()};
}

TEST(TextEncoding, AnsiLosesAndCountsWhatTheCodePageLacksUtf8KeepsEverything) {
    ASSERT_EQ(AnsiCodePage(), 1252);
    const QByteArray utf8 = kWorld.toUtf8();
    // The code page writes a byte for each UTF-16 unit, so the emoji becomes two.
    const QByteArray ansi = QByteArray(
        "?\xF3"
        "d? ?? ??");
    EXPECT_EQ(Exported<TKlvExportToText>(TKlvECharEncoding::ceAnsi, kWorld),
              std::make_pair(ansi + "\r\n", std::int64_t(5)));
    EXPECT_EQ(Exported<TKlvExportToText>(TKlvECharEncoding::ceUtf8, kWorld),
              std::make_pair(utf8 + "\r\n", std::int64_t(0)));
    EXPECT_EQ(Exported<TKlvExportToCSV>(TKlvECharEncoding::ceAnsi, kWorld),
              std::make_pair(ansi, std::int64_t(5)));
    EXPECT_EQ(Exported<TKlvExportToCSV>(TKlvECharEncoding::ceUtf8, kWorld),
              std::make_pair("\xEF\xBB\xBF" + utf8, std::int64_t(0)));
    // A question mark of the text itself is no loss.
    EXPECT_EQ(Exported<TKlvExportToCSV>(TKlvECharEncoding::ceAnsi, QStringLiteral("why?")).second,
              0);
}

TEST(TextEncoding, EncodingIsPublishedAndStoredAwayFromItsAnsiDefault) {
    TKlvExportToText text;
    TKlvExportToCSV csv;
    for (TKlvExport* filter : std::initializer_list<TKlvExport*>{&text, &csv}) {
        const TPropInfo& prop = GetPropInfo(*filter, QStringLiteral("Encoding"));
        EXPECT_EQ(GetEnumName(prop, GetOrdProp(*filter, prop)), QStringLiteral("ceAnsi"));
        EXPECT_FALSE(IsStoredProp(*filter, prop));
        SetOrdProp(*filter, prop, GetEnumValue(prop, QStringLiteral("ceUtf8")));
        EXPECT_TRUE(IsStoredProp(*filter, prop));
    }
    EXPECT_EQ(text.Encoding(), TKlvECharEncoding::ceUtf8);
    EXPECT_EQ(csv.Encoding(), TKlvECharEncoding::ceUtf8);
}

TEST(TextEncoding, TheLossIsCountedOverTheFilesOfOneExport) {
    QTemporaryDir dir;
    TKlvExportToText filter;
    const TMetafile mf = TEmfBuilder().TextAt(0, 0, QStringLiteral("\u0416")).Metafile();
    filter.StartExport();
    for (const char* name : {"a.txt", "b.txt"}) {
        filter.NewPage(0, 0);
        TReferenceDevice device;
        EnumerateIntoFilter(mf, device, filter);
        filter.PageProcessed(mf);
        filter.SaveToFile(dir.filePath(QLatin1String(name)));
    }
    EXPECT_EQ(filter.LostCharacters(), 2);
    filter.EndExport();
    filter.StartExport();
    EXPECT_EQ(filter.LostCharacters(), 0);
    filter.EndExport();
}

}  // namespace
}  // namespace klv
