// The filter protocol, the export drivers and the filter registry.

#include "export/Export.h"
#include "export/ExportRegistry.h"
#include "export/ExportTo.h"
#include "export/ExportToCSV.h"
#include "model/KlvProcess.h"
#include "model/PageFileName.h"
#include "model/PrintBaseComponent.h"
#include "platform/core/ClassRegistry.h"
#include "platform/gfx/EmfTextRecord.h"
#include "platform/ui/HeadlessSetup.h"
#include "platform/ui/UiServices.h"
#include "resources/FileIcons.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>

namespace klv {
namespace {

using test::TEmfBuilder;

// Logs every protocol call with the state the filter sees at that moment.
class TLogFilter : public TKlvExport {
public:
    explicit TLogFilter(TComponent* owner = nullptr) : TKlvExport(owner) {}
    // The log is static and outlives the filter, so this entry can still be read after ExportTo
    // returns. It is how the tests see that a filter was destroyed, and an empty log also means
    // that none was created.
    ~TLogFilter() override { Log().append(QStringLiteral("free")); }
    KLV_CLASSINFO()

    static QStringList& Log() {
        // One list shared by every instance and every test, because the tests hand ExportTo a
        // class and never hold the filter it creates. SetUp has to clear it.
        static QStringList log;
        return log;
    }
    // Static for the same reason as the log: a test can't reach the instance made inside ExportTo,
    // so it sets the failure on the class beforehand.
    static inline bool FailOnSave = false;

    // The base runs first, so the entry shows the sizes as they stand once the base has started.
    // The first pair is the whole output surface, the second pair a single page.
    void StartExport() override {
        TKlvExport::StartExport();
        Log().append(QStringLiteral("start %1x%2 of %3x%4")
                         .arg(intTotalWidth)
                         .arg(intTotalHeight)
                         .arg(intPageWidth)
                         .arg(intPageHeight));
    }
    // APage and ABar count from 0. The offsets logged here are those left by the preceding page,
    // since the driver moves them after this call; the text entries show the new ones.
    void NewPage(int APage, int ABar) override {
        TKlvExport::NewPage(APage, ABar);
        Log().append(QStringLiteral("page %1/%2 at %3,%4")
                         .arg(APage)
                         .arg(ABar)
                         .arg(intOffsetX)
                         .arg(intOffsetY));
    }
    // Text records alone leave an entry, so other records in a metafile don't disturb the expected
    // lists. The result is true whatever the base answers.
    bool ExportEMFRecord(TReferenceDevice& DC, THandleTable& table, const TEmfRecord& record,
                         int nObj) override {
        TKlvExport::ExportEMFRecord(DC, table, record, nObj);
        if (record.Type() == EmfType(TEmfRecordType::EMR_EXTTEXTOUTW))
            Log().append(QStringLiteral("text %1 at %2,%3")
                             .arg(TEmfTextRecord(record).Text())
                             .arg(intOffsetX)
                             .arg(intOffsetY));
        return true;
    }
    void PageProcessed(const TMetafile& mf) override {
        Log().append(QStringLiteral("processed %1").arg(mf.Width()));
    }
    // The entry is written before the throw, so a failed save is still logged. The folder is cut
    // off because the temporary directory has a different name in each run.
    void SaveToFile(const QString& FileName) override {
        TKlvExport::SaveToFile(FileName);
        Log().append(QStringLiteral("save %1").arg(QFileInfo(FileName).fileName()));
        if (FailOnSave) throw EWriteError(QStringLiteral("disk full"));
    }
    // Here the entry comes before the base call, the reverse of the other overrides that call the
    // base.
    void EndExport() override {
        Log().append(QStringLiteral("end"));
        TKlvExport::EndExport();
    }
};

// Built on the first call and then kept, so its address is stable. The registry test relies on
// that when it compares the result of FindExportClass with this address.
const TClassInfo& TLogFilter::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TLogFilter>(QStringLiteral("TLogFilter"), &TKlvExport::StaticClassInfo()).Build();
    // clang-format on
    return info;
}

// One text on a 200x100 metafile. The surface sizes and offsets expected in the log are multiples
// of these two numbers.
TMetafile PageText(const QString& text) {
    return TEmfBuilder().TextW({10, 10, 40, 24}, text).Metafile(200, 100);
}

// Texts "p<page>b<bar>" in `bars` bars of `pages` pages.
std::unique_ptr<TKvPrintBaseComponent> Report(int pages, int bars) {
    // The numbers in the texts count from 0 while the page lists given to ExportTo count from 1,
    // so list entry "3" exports the text "p2b0".
    return test::NumberedPagesReport(pages, bars, PageText);
}

// Both ends are included: 8 and 20 give thirteen entries. A first number above the last gives an
// empty list.
QStringList Numbers(int first, int last) {
    QStringList list;
    for (int n = first; n <= last; ++n) list.append(QString::number(n));
    return list;
}

class ExportFramework : public ::testing::Test {
protected:
    // Both members are static and keep what the test before left in them, so a test that skipped
    // this would see foreign entries or an unexpected write error.
    void SetUp() override {
        TLogFilter::Log().clear();
        TLogFilter::FailOnSave = false;
    }
    QTemporaryDir FDir;
    QString File(const QString& name) const { return FDir.filePath(name); }
};

// Drives a filter directly, without ExportTo: the surface is then the metafile itself, and page
// and bar are both 0.
TEST_F(ExportFramework, SaveMetafileToFileRunsTheProtocolOnceAsPageZero) {
    const TMetafile mf = PageText(QStringLiteral("only"));
    {
        // The inner scope destroys the filter before the log is compared, which puts "free" into
        // the expected list.
        TLogFilter filter;
        // A leftover offset that differs from 0 shows the order of steps: NewPage still sees 7,
        // and the text record after it already sees 0.
        filter.intOffsetX = 7;
        filter.SaveMetafileToFile(&mf, File(QStringLiteral("one.x")));
        EXPECT_EQ(filter.intOffsetX, 0);
        EXPECT_EQ(filter.DestinationFileName(), File(QStringLiteral("one.x")));
        // A null metafile must run no part of the protocol; the log below holds the entries of the
        // first call alone.
        filter.SaveMetafileToFile(nullptr, File(QStringLiteral("none.x")));
    }
    EXPECT_EQ(TLogFilter::Log(),
              (QStringList{"start 200x100 of 200x100", "page 0/0 at 7,0", "text only at 0,0",
                           "processed 200", "save one.x", "end", "free"}));
}

// Two bars of 200 give the width 400, and two exported pages of 100 give the height 200. Page 3
// keeps its index 2 in NewPage, but its vertical offset is 1 * 100, because the offset counts the
// exported pages above it and not the stored ones.
TEST_F(ExportFramework, ExportToStacksTheExportedPagesAndPutsBarsSideBySide) {
    const auto report = Report(3, 2);
    ExportTo(*report, File(QStringLiteral("all.x")), false, {"1", "3"},
             &TLogFilter::StaticClassInfo());
    // NewPage still sees the offsets of the page before; page 3 stacks right below page 1.
    EXPECT_EQ(TLogFilter::Log(),
              (QStringList{"start 400x200 of 200x100", "page 0/0 at 0,0", "text p0b0 at 0,0",
                           "processed 200", "page 0/1 at 0,0", "text p0b1 at 200,0",
                           "processed 200", "page 2/0 at 200,0", "text p2b0 at 0,100",
                           "processed 200", "page 2/1 at 0,100", "text p2b1 at 200,100",
                           "processed 200", "save all.x", "end", "free"}));
    EXPECT_EQ(report->ComponentCount(), 0) << "the filter is freed";
}

TEST_F(ExportFramework, TheOutputSurfaceCountsOnlyExportedPagesThatExist) {
    struct Case {
        int pages;
        QStringList valid;
        QString start;
    };
    const Case cases[] = {
        {3, {"2"}, "start 200x100 of 200x100"},
        {10, Numbers(8, 20), "start 200x300 of 200x100"},  // "8-20" of ten pages: three pages
        {3,
         {"2", "4", "x", "02"},
         "start 200x100 of 200x100"},  // exact decimal texts of stored pages only
    };
    for (const Case& c : cases) {
        // Cleared per case so that entry 0 is the start of this export. Reading it with value(0)
        // gives an empty string, not a crash, when nothing was logged.
        TLogFilter::Log().clear();
        ExportTo(*Report(c.pages, 1), File(QStringLiteral("r.x")), false, c.valid,
                 &TLogFilter::StaticClassInfo());
        EXPECT_EQ(TLogFilter::Log().value(0), c.start) << c.valid.join(',').toStdString();
    }
    TLogFilter::Log().clear();
    ExportTo(*Report(3, 1), File(QStringLiteral("r.x")), false, {"2"},
             &TLogFilter::StaticClassInfo());
    // The text of page 2 has index 1, yet its vertical offset is 0 and not 100: the skipped page 1
    // leaves no gap.
    EXPECT_TRUE(TLogFilter::Log().contains(QStringLiteral("text p1b0 at 0,0")))
        << "page 2 alone stacks at the top";
}

// With separate pages the surface is one page, 200x100, even though the report has two pages in
// two bars. Every text therefore sits at offset 0,0, and the file name tells the pages apart: page
// index first, then bar index.
TEST_F(ExportFramework, SeparatePagesSaveOneFilePerPageAndBarWithOffsetsZero) {
    const auto report = Report(2, 2);
    ExportTo(*report, File(QStringLiteral("list.csv")), true, Numbers(1, 2),
             &TLogFilter::StaticClassInfo());
    EXPECT_EQ(TLogFilter::Log().filter(QStringLiteral("save")),
              (QStringList{"save list0_0.csv", "save list0_1.csv", "save list1_0.csv",
                           "save list1_1.csv"}));
    EXPECT_EQ(TLogFilter::Log().filter(QStringLiteral("text")),
              (QStringList{"text p0b0 at 0,0", "text p0b1 at 0,0", "text p1b0 at 0,0",
                           "text p1b1 at 0,0"}));
    EXPECT_EQ(TLogFilter::Log().value(0), QStringLiteral("start 200x100 of 200x100"));
}

// The numbers go before the last dot of the file name proper. In "archive.tar.gz" that is the dot
// before "gz"; in "/data/v1.2/list" the last dot belongs to a folder, so the numbers go at the
// end.
TEST_F(ExportFramework, SeparatePageNumbersGoBeforeTheExtensionOfTheFileName) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"report.pdf", "report0_0.pdf"},
        {"/out/list.csv", "/out/list0_0.csv"},
        {"list", "list0_0"},
        {"/data/v1.2/list", "/data/v1.2/list0_0"},          // a dot in a folder name stays untouched
        {"/data/v1.2/list.txt", "/data/v1.2/list0_0.txt"},
        {"archive.tar.gz", "archive.tar0_0.gz"},
        {"a.tar.pdf", "a.tar0_0.pdf"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(PageNumberedFileName(QString::fromLatin1(c.name), 0, 0),
                  QString::fromLatin1(c.expected));
    // Different values for page and bar prove their order, which the zeros above can't, and show
    // that the numbers are not padded.
    EXPECT_EQ(PageNumberedFileName(QStringLiteral("r.pdf"), 12, 3), QStringLiteral("r12_3.pdf"));
}

// Bar 0 has two pages and bar 1 has one. The driver goes page by page and, within a page, bar by
// bar, so the missing cell would come last; it must give no NewPage call.
TEST_F(ExportFramework, APageMissingInABarIsSkipped) {
    auto report = Report(2, 1);
    std::vector<std::unique_ptr<TPageInfo>> store;
    store.push_back(test::Page(0, 0, PageText(QStringLiteral("a")), 200, 100));
    store.push_back(test::Page(1, 0, PageText(QStringLiteral("b")), 200, 100));
    store.push_back(test::Page(0, 1, PageText(QStringLiteral("c")), 200, 100));
    // Replaces the pages that Report made; the report takes ownership of the new store.
    report->SetPages(std::move(store));
    ExportTo(*report, File(QStringLiteral("r.x")), false, Numbers(1, 2),
             &TLogFilter::StaticClassInfo());
    // "page 1/0" is logged at 200,0 because the page before it lay in the second bar, 200 to the
    // right.
    EXPECT_EQ(TLogFilter::Log().filter(QStringLiteral("page")),
              (QStringList{"page 0/0 at 0,0", "page 0/1 at 0,0", "page 1/0 at 200,0"}));
}

TEST_F(ExportFramework, AnEmptyPageStoreRaisesAndRunsNoFilter) {
    TKvPrintBaseComponent report;
    report.SetAnimatedStatus(false);
    EXPECT_THROW(
        ExportTo(report, File(QStringLiteral("r.x")), false, {"1"}, &TLogFilter::StaticClassInfo()),
        EInvalidOperation);
    // Creating and destroying a filter would have left at least "free", so an empty log means that
    // the pages were checked before any filter was made.
    EXPECT_TRUE(TLogFilter::Log().isEmpty());
}

TEST_F(ExportFramework, APageListNamingNoStoredPageRaisesAndRunsNoFilter) {
    // An empty list, a list whose entries match no page of three ("4" is too high, "x" is no
    // number, "02" is not the exact text of 2), and "0", which fails because the list counts from
    // 1.
    const QStringList lists[] = {{}, {"4", "x", "02"}, {"0"}};
    for (const QStringList& list : lists) {
        EXPECT_THROW(ExportTo(*Report(3, 1), File(QStringLiteral("none.x")), false, list,
                              &TLogFilter::StaticClassInfo()),
                     EInvalidOperation)
            << list.join(',').toStdString();
        EXPECT_TRUE(TLogFilter::Log().isEmpty()) << "the filter is never created";
    }
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("none.x"))));
}

// TComponent has class information like a filter but doesn't derive from TKlvExport, so the class
// must be refused by its ancestry and not for lack of information.
TEST_F(ExportFramework, ANonFilterClassIsRefused) {
    EXPECT_THROW(ExportTo(*Report(1, 1), File(QStringLiteral("r.x")), false, {"1"},
                          &TComponent::StaticClassInfo()),
                 EInvalidCast);
}

// Counts the progress dialogs that exist.
class TCountingProgress : public IProgressService {
public:
    class TDialog : public IProgressDialog {
    public:
        // The counter belongs to the service and is held by reference, so the service must outlive
        // its dialogs. Constructor and destructor change it in pairs, and 0 means that no dialog
        // is left.
        explicit TDialog(int& alive) : FAlive(alive) { ++FAlive; }
        ~TDialog() override { --FAlive; }
        void Update(const QString& status, int) override { Statuses.append(status); }
        bool CancelPressed() const override { return false; }
        // Runs the work at once on the calling thread. An exception from the work passes straight
        // through to the caller, which the failing export below depends on.
        TModalResult ShowModalCallBack(const std::function<void()>& work) override {
            work();
            return TModalResult::mrOk;
        }
        bool Visible() const override { return true; }
        QStringList Statuses;

    private:
        int& FAlive;
    };
    // Keeps the setup after its dialog is gone, so the caption, status and maximum can be checked
    // once the export has returned.
    std::unique_ptr<IProgressDialog> Create(const TProgressSetup& setup) override {
        Setups.push_back(setup);
        return std::make_unique<TDialog>(Alive);
    }
    int Alive = 0;
    std::vector<TProgressSetup> Setups;
};

TEST_F(ExportFramework, ProgressDialogShowsTheExportAndClosesAlsoWhenItFails) {
    auto progress = std::make_shared<TCountingProgress>();
    TUiServices services;
    services.Progress = progress;
    // SetUiServices hands back the services that were in force. They are restored at the end,
    // since the setting reaches beyond this test.
    const TUiServices previous = SetUiServices(services);
    auto report = Report(2, 1);
    report->SetAnimatedStatus(true);
    report->KvProperty().SetTitle(QStringLiteral("Invoices"));
    ExportTo(*report, File(QStringLiteral("r.x")), false, {"2"}, &TLogFilter::StaticClassInfo());
    ASSERT_EQ(progress->Setups.size(), 1u);
    EXPECT_EQ(progress->Setups[0].Caption, QStringLiteral("Invoices"));
    EXPECT_EQ(progress->Setups[0].Status, QStringLiteral("Exporting..."));
    // Two pages are stored and one is exported, so the maximum does not count the exported pages
    // alone.
    EXPECT_EQ(progress->Setups[0].Max, 2);
    EXPECT_EQ(progress->Alive, 0);

    // The second run fails in SaveToFile. The error must reach the caller, and on the way the
    // dialog has to close and the filter has to be freed and leave the report's components.
    TLogFilter::FailOnSave = true;
    EXPECT_THROW(ExportTo(*report, File(QStringLiteral("r.x")), false, {"2"},
                          &TLogFilter::StaticClassInfo()),
                 EWriteError);
    EXPECT_EQ(progress->Alive, 0) << "the dialog is closed";
    EXPECT_EQ(TLogFilter::Log().last(), QStringLiteral("free"));
    EXPECT_EQ(report->ComponentCount(), 0);
    SetUiServices(previous);
}

TEST_F(ExportFramework, RegisteringAClassAgainMovesItsOnlyEntryToTheEnd) {
    // The registry is shared by the whole program, so the test compares with the size it found and
    // doesn't assume an empty list.
    const size_t before = KlvExports().size();
    RegisterKlvExport(&TLogFilter::StaticClassInfo(), QStringLiteral("LOG"), 0,
                      QStringLiteral("Log"), 0, QStringLiteral("Log file (*.log)"), 0);
    RegisterKlvExport(&TKlvExportToCSV::StaticClassInfo(), QStringLiteral("CSV"), 2172, {}, 2173,
                      {}, 0);
    // The same class with another extension. This must replace the first entry and put it behind
    // CSV; a second entry would survive as a stale "LOG".
    RegisterKlvExport(&TLogFilter::StaticClassInfo(), QStringLiteral("LOG2"), 0,
                      QStringLiteral("Log"), 0, {}, 0);
    ASSERT_GE(KlvExports().size(), 2u);
    // Refers to an entry that the registry holds, so it is read before the class is unregistered
    // below.
    const TKlvRegisterExport& last = *KlvExports().back();
    EXPECT_EQ(last.ExportClassName, QStringLiteral("TLogFilter"));
    EXPECT_EQ(last.FileExtension, QStringLiteral("LOG2"));
    EXPECT_EQ(ExportDescription(last, 0), QStringLiteral("Log"));
    // CSV was registered with empty texts, so its filter name comes from message 2173. "Log" above
    // was given as a text and is returned as it stands.
    EXPECT_EQ(ExportFilterName(**(KlvExports().end() - 2), 0), QStringLiteral("CSV file (*.csv)"));
    EXPECT_EQ(FindExportClass(QStringLiteral("TLogFilter")), &TLogFilter::StaticClassInfo());
    UnRegisterKlvExport(&TLogFilter::StaticClassInfo());
    UnRegisterKlvExport(&TKlvExportToCSV::StaticClassInfo());
    // One unregister call per class brings back the old size, which shows that the double
    // registration of TLogFilter left a single entry.
    EXPECT_EQ(KlvExports().size(), before);
    EXPECT_EQ(FindExportClass(QStringLiteral("TLogFilter")), nullptr);
}

TEST_F(ExportFramework, StandardFiltersRegisterInTheDialogOrderWithTheirMessagesAndIcons) {
    // Every standard filter in the dialog's order; those built so far must keep this order.
    const struct {
        const char* Class;
        const char* Extension;
        int Description;
        int FilterName;
        // clang-format off
    } standard[] = {
        {"TKlvExportToText", "TXT", 2170, 2171},   {"TKlvExportToCSV", "CSV", 2172, 2173},
        {"TKlvExportToEMF", "EMF", 2174, 2175},    {"TKlvExportToWMF", "WMF", 2176, 2177},
        {"TKlvExportToBMP", "BMP", 2192, 2193},    {"TKlvExportToHTML", "HTML", 2178, 2179},
        {"TKlvExportToXML", "XML", 2180, 2181},    {"TKlvExportToExcel", "XLS", 2182, 2183},
        {"TKlvExportToLotus", "WK1", 2184, 2185},  {"TKlvExportToQuattroPro", "WQ1", 2186, 2187},
        {"TKlvExportToRTF", "RTF", 2188, 2189},    {"TKlvExportToPDF", "PDF", 2190, 2191},
        {"TKlvExportToTIFF", "TIFF", 2194, 2195},
    };
    // clang-format on
    RegisterKlvExports();
    size_t next = 0;
    QStringList extensions;
    for (const auto& entry : KlvExports()) {
        // The table is walked forward only. A filter missing from the registry is stepped over,
        // but one that stands too early or too late drives the index to the end of the table and
        // fails the assertion below, which also guards the reads of standard[next].
        while (next < std::size(standard) &&
               entry->ExportClassName != QLatin1String(standard[next].Class))
            ++next;
        ASSERT_LT(next, std::size(standard))
            << entry->ExportClassName.toStdString() << " is out of order";
        EXPECT_EQ(entry->FileExtension, QLatin1String(standard[next].Extension));
        EXPECT_EQ(entry->DescriptionIndex, standard[next].Description);
        EXPECT_EQ(entry->FilterNameIndex, standard[next].FilterName);
        // Both texts must be empty, so that the names shown come from the message numbers compared
        // above.
        EXPECT_TRUE(entry->Description.isEmpty() && entry->FilterName.isEmpty());
        EXPECT_EQ(entry->hInstance, kKlvPackageInstance);
        const QImage icon = ExportIcon(*entry);
        EXPECT_EQ(icon.size(), QSize(16, 16)) << entry->FileExtension.toStdString();
        extensions.append(entry->FileExtension);
    }
    // The walk above accepts gaps, so this list separately demands that the filters it names are
    // present.
    for (const char* built : {"TXT", "CSV", "EMF", "WMF", "BMP", "HTML", "XML", "XLS", "WK1", "WQ1",
                              "RTF", "PDF", "TIFF"})
        EXPECT_TRUE(extensions.contains(QLatin1String(built))) << built;
    EXPECT_EQ(ExportDescription(*KlvExports()[0], 0), QStringLiteral("Text export filter"));
    EXPECT_EQ(ExportFilterName(*KlvExports()[1], 0), QStringLiteral("CSV file (*.csv)"));
    UnRegisterKlvExports();
    EXPECT_TRUE(KlvExports().empty());
}

TEST_F(ExportFramework, EveryStandardFileTypeHasItsOwnSmallIcon) {
    const char* types[] = {"TXT", "CSV", "EMF", "WMF", "BMP", "HTML", "XML",
                           "XLS", "WK1", "WQ1", "RTF", "PDF", "TIFF"};
    // Filled in the order of the types, so index 5 is the HTML icon that is used further down.
    std::vector<QImage> icons;
    for (const char* type : types) {
        // The type is looked up by the extension of a file name; "klv_ico." is merely the part
        // before it, as the comparison with "report.pdf" below shows.
        const uint32_t handle = FileTypeIcon(QStringLiteral("klv_ico.") + QLatin1String(type));
        ASSERT_NE(handle, 0u) << type;
        const QImage icon(FileIconXpm(handle));
        EXPECT_EQ(icon.size(), QSize(16, 16)) << type;
        // Compares with the icons before this one and adds it afterwards, so each pair is compared
        // once and no icon meets itself.
        for (const QImage& other : icons) EXPECT_NE(icon, other) << type;
        icons.push_back(icon);
    }
    EXPECT_EQ(FileTypeIcon(QStringLiteral("report.pdf")),
              FileTypeIcon(QStringLiteral("klv_ico.PDF")));
    EXPECT_EQ(QImage(FileIconXpm(FileTypeIcon(QStringLiteral("a.htm")))), icons[5]);
    // An empty or unknown extension gives handle 0, and handle 0 in turn gives a null picture, as
    // does a number that belongs to no icon.
    EXPECT_EQ(FileTypeIcon(QStringLiteral("klv_ico.")), 0u);
    EXPECT_EQ(FileTypeIcon(QStringLiteral("klv_ico.zzz")), 0u);
    EXPECT_EQ(FileIconXpm(0), nullptr);
    EXPECT_EQ(FileIconXpm(1000), nullptr);
}

TEST_F(ExportFramework, FindExportClassIgnoresClassesThatAreNoFilters) {
    // Registers the name first, so that the null result comes from the class being no filter and
    // not from an unknown name.
    RegisterClass(TComponent::StaticClassInfo());
    EXPECT_EQ(FindExportClass(QStringLiteral("TComponent")), nullptr);
    UnRegisterClass(TComponent::StaticClassInfo());
}

TEST_F(ExportFramework, PageListsOfTheRangeChoices) {
    struct Case {
        TPageRangeKind kind;
        QStringList expected;
    };
    // clang-format off
    const Case cases[] = {
        {TPageRangeKind::prAll, {"1", "2", "3", "4", "5"}},
        {TPageRangeKind::prEven, {"2", "4"}},
        {TPageRangeKind::prOdd, {"1", "3", "5"}},
        {TPageRangeKind::prCurrent, {"3"}},
        {TPageRangeKind::prPages, {"2", "3", "4", "7"}},  // the typed range "2-4,7": every number typed stays
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ExportPageList({c.kind, QStringLiteral("2-4,7")}, 2, 5), c.expected)
            << int(c.kind);
}

TEST_F(ExportFramework, SavePageToFileExportsWhatTheSetupReturns) {
    RegisterKlvExports();
    auto report = Report(2, 1);
    TExportSetupChoices choices;
    choices.FormatIndex = 2;  // entry 0 is the prepared report, then TXT, CSV
    choices.FileName = File(QStringLiteral("chosen.csv"));
    TUiServices services;
    services.ExportSetup = std::make_shared<THeadlessExportSetup>(choices);
    const TUiServices previous = SetUiServices(services);
    // The name is both input and output: the file chosen in the setup replaces it when the export
    // goes ahead.
    QString name = QStringLiteral("given");
    EXPECT_TRUE(SavePageToFile(*report, name, {}));
    EXPECT_EQ(name, File(QStringLiteral("chosen.csv")));
    EXPECT_EQ(test::ReadAll(name), QByteArray("p0b0\r\np1b0"));

    choices.Range = {TPageRangeKind::prPages, QStringLiteral("2")};
    services.ExportSetup = std::make_shared<THeadlessExportSetup>(choices);
    // The result is ignored from here on, because "previous" already holds the services to
    // restore.
    SetUiServices(services);
    EXPECT_TRUE(SavePageToFile(*report, name, {}));
    EXPECT_EQ(test::ReadAll(name), QByteArray("p1b0")) << "the typed range chooses the pages";
    choices.Range.Pages = QStringLiteral("none");
    services.ExportSetup = std::make_shared<THeadlessExportSetup>(choices);
    SetUiServices(services);
    EXPECT_THROW(SavePageToFile(*report, name, {}), EInvalidOperation)
        << "a range naming no page is an error";
    choices.FormatIndex = 0;  // the prepared report, which would silently write nothing
    choices.Range.Pages = QStringLiteral("20");
    services.ExportSetup = std::make_shared<THeadlessExportSetup>(choices);
    SetUiServices(services);
    // The hook counts the calls that would write the prepared report. It must stay at 0, which
    // shows that the page range is checked before the hook is called.
    int saves = 0;
    TSavePageHooks hooks;
    hooks.SavePreparedPages = [&](const QString&, bool, const QStringList&) { ++saves; };
    EXPECT_THROW(SavePageToFile(*report, name, hooks), EInvalidOperation) << "page 20 of two";
    EXPECT_EQ(saves, 0);
    // Back to CSV, with the range still naming page 20. The refused setup below must end the call
    // before that range is looked at, so it returns false and raises nothing.
    choices.FormatIndex = 2;

    services.ExportSetup = std::make_shared<THeadlessExportSetup>(choices, false);
    SetUiServices(services);
    QString kept = QStringLiteral("kept");
    EXPECT_FALSE(SavePageToFile(*report, kept, {}));
    EXPECT_EQ(kept, QStringLiteral("kept"));
    SetUiServices(previous);
    UnRegisterKlvExports();
}

}  // namespace
}  // namespace klv
