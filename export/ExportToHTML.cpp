/*
 * Turns the cell grid delivered by the spreadsheet base class into one HTML table. The base
 * SaveToFile runs the export, and the Write methods here supply the markup for the head, the rows
 * and the cells. WriteFileBegin fixes the page background that WriteData later compares cell
 * colours with. Pictures go into separate BMP files whose paths are collected in FPictureFiles, so
 * that SaveToFile can delete them when the export throws.
 */
#include "export/ExportToHTML.h"

#include "expr/TextUtils.h"
#include "platform/core/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace klv {
namespace {

// Both quote characters are included because the escaped text is also placed inside attribute
// values, such as the font face and the meta contents.
constexpr TCharReference kHtmlCharReferences[] = {
    {u'"', "&quot;"},       {u'&', "&amp;"},      {u'\'', "&apos;"},      {u'<', "&lt;"},
    {u'>', "&gt;"},         {u'|', "&brvbar"},    {u'\u00A9', "&copy;"},  {u'\u00B0', "&deg"},
    {u'\u00B1', "&plusmn"}, {u'\u00B6', "&para"}, {u'\u2122', "&trade;"},
};

// Both ends of the range are inclusive.
struct TFontSizeStep {
    int From, To;  // points
    const char* Size;
};

// The ranges adjoin without gaps from 6 to 35 points, so the first match is the single match.
constexpr TFontSizeStep kFontSizes[] = {
    {6, 7, "1"}, {8, 9, "2"}, {10, 13, "3"}, {14, 17, "4"}, {18, 23, "5"}, {24, 35, "6"},
};

// By TAlignment: taLeftJustify, taRightJustify, taCenter.
constexpr const char* kAlignAttributes[] = {"", " align=\"right\"", " align=\"center\""};

// A font with this name gets no face attribute.
const QString& DefaultFace() {
    static const QString face = QStringLiteral("MS Sans Serif");
    return face;
}

// A null piece, a missing bitmap and an empty bitmap all give false, and WriteData then writes a
// blank cell instead of an image.
bool IsPicture(const TKlvMFERecord* piece) {
    return piece && piece->Kind == TKlvMFERecordKind::rkPicture && piece->Bitmap &&
           !piece->Bitmap->Empty();
}

}  // namespace

QString HtmlEscaped(const QString& text) { return ReplaceChars(text, kHtmlCharReferences); }

TKlvExportToHTML::TKlvExportToHTML(TComponent* owner) : TKlvExportToSpreadsheet(owner) {
    SetRecordKinds({TKlvMFERecordKind::rkText, TKlvMFERecordKind::rkPicture});
}

TKlvExportToHTML::~TKlvExportToHTML() = default;

const TClassInfo& TKlvExportToHTML::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvExportToHTML>(QStringLiteral("TKlvExportToHTML"), &TKlvExportToSpreadsheet::StaticClassInfo())
            .Integer("BodyBackColor", &TKlvExportToHTML::BodyBackColor, &TKlvExportToHTML::SetBodyBackColor)
            .Type(QStringLiteral("TColor"))
            .Default(clWhite)
            .Build();
    // clang-format on
    return info;
}

QString TKlvExportToHTML::GetHTMLColor(TColor color, bool background) {
    // The colour is resolved to plain RGB first, so the black test and the three components work
    // on the same value. Red 255, green 128, blue 0 gives color="#FF8000".
    const TColor rgb = ColorToRGB(color);
    if (rgb == clBlack) return QString();
    const auto hex = [](int component) {
        // Padding keeps two digits per component: 10 becomes "a", then "0a", then "0A".
        return QString::number(component, 16).rightJustified(2, u'0').toUpper();
    };
    return QLatin1String(background ? "bgcolor=\"#" : "color=\"#") + hex(GetRValue(rgb)) +
           hex(GetGValue(rgb)) + hex(GetBValue(rgb)) + QLatin1Char('"');
}

// 12 points fall into the step from 10 to 13 and give "3"; 36 points match no step and give "-1".
QString TKlvExportToHTML::GetHTMLFontSize(int points) {
    for (const TFontSizeStep& step : kFontSizes)
        if (points >= step.From && points <= step.To) return QLatin1String(step.Size);
    return QStringLiteral("-1");
}

// The text must already be escaped, since it is inserted as it is. The tags nest with underline
// innermost and bold outermost, so bold underlined text becomes <b><u>text</u></b> inside the font
// tag.
QString TKlvExportToHTML::GetHTMLTextWithFont(const QString& text, const TFont& font) {
    QString wrapped = text;
    const TFontStyles style = font.Style();
    if (style.Contains(TFontStyle::fsUnderline))
        wrapped = QStringLiteral("<u>") + wrapped + QStringLiteral("</u>");
    if (style.Contains(TFontStyle::fsItalic))
        wrapped = QStringLiteral("<i>") + wrapped + QStringLiteral("</i>");
    if (style.Contains(TFontStyle::fsBold))
        wrapped = QStringLiteral("<b>") + wrapped + QStringLiteral("</b>");
    QString result = QStringLiteral("<font ");
    if (font.Name() != DefaultFace())
        result += QStringLiteral("face=\"") + HtmlEscaped(font.Name()) + QStringLiteral("\" ");
    const QString size = GetHTMLFontSize(font.Size());
    // "-1" is a marker for "no matching size" and is not written; the browser's default size then
    // applies.
    if (size != QLatin1String("-1")) result += QStringLiteral("size=") + size;
    const QString color = GetHTMLColor(font.Color(), false);
    if (!color.isEmpty()) result += QLatin1Char(' ') + color;
    return result + QLatin1Char('>') + wrapped + QStringLiteral("</font>");
}

void TKlvExportToHTML::SaveToFile(const QString& FileName) {
    // The list covers the running save alone, so a failure cannot delete pictures of an earlier
    // file.
    FPictureFiles.clear();
    try {
        TKlvExportToSpreadsheet::SaveToFile(FileName);
    } catch (...) {
        // Removes partly written pictures too, because SavePicture lists a path before it writes
        // the bytes. The exception is then passed on to the caller.
        for (const QString& picture : FPictureFiles) QFile::remove(picture);
        FPictureFiles.clear();
        throw;
    }
    FPictureFiles.clear();
}

void TKlvExportToHTML::WriteFileBegin() {
    // Must be set before cells are written: WriteData leaves out bgcolor for text cells whose
    // background equals this colour.
    FBodyBackColor = FBackColor;
    WriteString(QStringLiteral("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\"\r\n"
                               "content=\"text/html; charset=windows-") +
                QString::number(AnsiCodePage()) +
                QStringLiteral("\">\r\n<meta name=\"AUTHOR\" content=\"") +
                HtmlEscaped(Properties().Author()) +
                QStringLiteral("\">\r\n<meta name=\"KEYWORDS\" content=\"") +
                HtmlEscaped(Properties().Keywords()) +
                QStringLiteral(
                    "\">\r\n<meta name=\"GENERATOR\" content=\"Dulcarin Kalvento\">\r\n<title>") +
                HtmlEscaped(Properties().Title()) +
                QStringLiteral("</title>\r\n</head>\r\n\r\n<body ") +
                GetHTMLColor(FBodyBackColor, true) + QStringLiteral(">\r\n<table border=1>\r\n"));
}

void TKlvExportToHTML::WriteFileEnd() {
    WriteString(QStringLiteral("</table>\r\n</body>\r\n</html>\r\n"));
}

void TKlvExportToHTML::WriteRowStart() { WriteString(QStringLiteral("  <TR>\r\n")); }

void TKlvExportToHTML::WriteRowEnd() { WriteString(QStringLiteral("  </TR>\r\n")); }

// Non-blank text wins over a picture, and a cell with neither gets a non-breaking space. Font and
// background markup come from the piece and are used for text records alone.
void TKlvExportToHTML::WriteData(TSpreadsheetCellType, const TKlvMFERecord* piece, int32_t, int32_t,
                                 QString& Value, TAlignment alignment, TColor) {
    const bool isText = piece && piece->Kind == TKlvMFERecordKind::rkText;
    QString attributes;
    if (isText && piece->BackColor != FBodyBackColor)
        attributes = QLatin1Char(' ') + GetHTMLColor(piece->BackColor, true);
    QString content;
    // Trimming serves the test only; the text itself is written with its outer blanks.
    if (!Value.trimmed().isEmpty()) {
        content = HtmlEscaped(Value);
        if (isText) content = GetHTMLTextWithFont(content, piece->Font);
        // The enum's ordinal is the index, so kAlignAttributes must keep the order of TAlignment.
        attributes += QLatin1String(kAlignAttributes[static_cast<int>(alignment)]);
    } else if (IsPicture(piece)) {
        const TBitmap& bitmap = *piece->Bitmap;
        content = QStringLiteral("<img src=\"") + SavePicture(bitmap) +
                  QStringLiteral("\" width=\"") + QString::number(bitmap.Width()) +
                  QStringLiteral("\" height=\"") + QString::number(bitmap.Height()) +
                  QStringLiteral("\">");
    } else {
        content = QStringLiteral("&nbsp");
    }
    WriteString(QStringLiteral("    <TD") + attributes + QLatin1Char('>') + content +
                QStringLiteral("</TD>\r\n"));
}

// Tries numbered names until one can be created. With KLV1.bmp and KLV2.bmp already present the
// picture becomes KLV3.bmp, and the next search starts at 4.
QString TKlvExportToHTML::SavePicture(const TBitmap& bitmap) {
    const QDir folder = QFileInfo(FDestinationFileName).absoluteDir();
    const QByteArray bytes = bitmap.SaveToBytes();
    for (;; ++FNextPicture) {
        const QString name = QStringLiteral("KLV%1.bmp").arg(FNextPicture);
        const QString path = folder.filePath(name);
        QFile file(path);
        // NewOnly: created by this call or not at all (O_EXCL), also against a link planted there.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A taken name leads to the next number; isSymLink also catches a link whose target is
            // missing, for which exists() is false. Any other failure, such as a folder without
            // write access, throws, since trying further numbers would never end.
            const QFileInfo existing(path);
            if (existing.exists() || existing.isSymLink()) continue;
            throw EFCreateError(
                QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
        }
        // Listed before writing, so that SaveToFile also removes the file when the write below
        // fails.
        FPictureFiles.push_back(path);
        ++FNextPicture;
        // The explicit flush brings a failure of buffered data, such as a full disk, to light
        // here, where it can still be thrown.
        if (file.write(bytes) != bytes.size() || !file.flush())
            throw EWriteError(
                QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
        return QString::fromLatin1(QUrl::toPercentEncoding(name));
    }
}

}  // namespace klv
