#pragma once
// Pages for the tests of the markup filters (HTML, XML, RTF): texts in a chosen font.

#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace klv::test {

// A logical font of `face` whose size at 96 dpi is `points`.
inline TLogFont Face(const QString& face, int points, TFontStyles style = {}) {
    TLogFont f;
    f.lfHeight = -((points * 96 + 36) / 72);
    f.lfWeight = style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL;
    f.lfItalic = style.Contains(TFontStyle::fsItalic) ? 1 : 0;
    f.lfUnderline = style.Contains(TFontStyle::fsUnderline) ? 1 : 0;
    f.lfFaceName = face;
    return f;
}

// Creates font object `index` as `font`, selects it and sets the text colour.
inline TEmfBuilder& UseFont(TEmfBuilder& page, uint32_t index, const TLogFont& font,
                            TColor color = clBlack) {
    page.Font(index, font).U32(TEmfRecordType::EMR_SELECTOBJECT, index);
    return page.U32(TEmfRecordType::EMR_SETTEXTCOLOR, static_cast<uint32_t>(color));
}

// A file of `bytes` at `path`, as a user's file that an export must leave alone.
inline void PutFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The bytes `filter` writes for `page` alone into `dir`/`name`.
template <class F>
QByteArray ExportPage(F& filter, const TEmfBuilder& page, const QTemporaryDir& dir,
                      const QString& name = QStringLiteral("page.out")) {
    const QString file = dir.filePath(name);
    const TMetafile mf = page.Metafile();
    filter.SaveMetafileToFile(&mf, file);
    return ReadAll(file);
}

}  // namespace klv::test
