/*
 * Turns the callbacks of the base exporter's save into RTF markup. The opening of the document
 * goes straight to the file through WriteString, while information, row definition and cells pass
 * through WriteBody into FBody. WriteData enters each new face and colour in lstFonts and
 * lstColors and puts its number into the cell at once. WriteFileEnd then writes those lists as
 * tables, followed by FBody, so a number handed out must keep its meaning until the save ends.
 */
#include "export/ExportToRTF.h"

#include "expr/TextUtils.h"
#include "platform/core/CodePage.h"

namespace klv {
namespace {

// These three characters open groups and control words in RTF, so unescaped ones in a text would
// change the structure of the document.
constexpr TCharReference kRtfEscapes[] = {{u'\\', "\\\\"}, {u'{', "\\{"}, {u'}', "\\}"}};

// By TAlignment: taLeftJustify, taRightJustify, taCenter.
constexpr const char* kParagraphAlignments[] = {"", "\\qr", "\\qc"};

// Counted in characters, without the line break that WriteTable adds.
constexpr int kMaxTableLine = 254;

// The position of text in list, appended when missing, plus base.
int GetFromTable(QStringList& list, int base, const QString& text) {
    // Entries are only appended, never moved or removed, so a number already written into the body
    // stays right. With base 1 the first colour gets 1, and a repeat of it gets 1 again.
    qsizetype i = list.indexOf(text);
    if (i < 0) {
        list.append(text);
        i = list.size() - 1;
    }
    return static_cast<int>(i) + base;
}

}  // namespace

QString RtfEscaped(const QString& text) { return ReplaceChars(text, kRtfEscapes); }

// Widened to 64 bits before multiplying so that long lengths don't overflow, and divided last to
// keep the fraction until the end: 7 gives 504 / 5 = 100.
int64_t Twips(int32_t length) { return int64_t(length) * 72 / 5; }

TKlvExportToRTF::TKlvExportToRTF(TComponent* owner) : TKlvExportToSpreadsheet(owner) {
    SetRecordKinds({TKlvMFERecordKind::rkText, TKlvMFERecordKind::rkLine,
                    TKlvMFERecordKind::rkRectangle, TKlvMFERecordKind::rkEllipse});
}

TKlvExportToRTF::~TKlvExportToRTF() = default;

const TClassInfo& TKlvExportToRTF::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvExportToRTF>(QStringLiteral("TKlvExportToRTF"), &TKlvExportToSpreadsheet::StaticClassInfo())
            .Build();
    // clang-format on
    return info;
}

QString TKlvExportToRTF::GetAlignment(TAlignment alignment) {
    // Indexed by the enumerator's value, so the array must follow the order of TAlignment.
    return QLatin1String(kParagraphAlignments[static_cast<int>(alignment)]);
}

QString TKlvExportToRTF::GetFontStyle(TFontStyles style) {
    QString result;
    if (style.Contains(TFontStyle::fsItalic)) result += QLatin1String("\\i");
    if (style.Contains(TFontStyle::fsBold)) result += QLatin1String("\\b");
    if (style.Contains(TFontStyle::fsUnderline)) result += QLatin1String("\\ul");
    return result;
}

QString TKlvExportToRTF::WriteBitmap(const TBitmap& bitmap) {
    // The header and pixel bytes are joined without a gap, as a packed DIB needs. WriteData passes
    // only bitmaps that aren't empty.
    const TDib dib = bitmap.Dib24();
    return QStringLiteral("{\\pict\\dibitmap ") +
           QString::fromLatin1((dib.Info + dib.Bits).toHex().toUpper()) + QStringLiteral(" }");
}

QString TKlvExportToRTF::DateTimeToRTF(const QDateTime& t) {
    const QDate date = t.date();
    // The result starts without a backslash; WriteFileBegin supplies it at the end of
    // "{\creatim\".
    QString result =
        QStringLiteral("yr%1\\mo%2\\dy%3").arg(date.year()).arg(date.month()).arg(date.day());
    const QTime time = t.time();
    if (time != QTime(0, 0))
        result += QStringLiteral("\\hr%1\\min%2").arg(time.hour()).arg(time.minute());
    return result;
}

void TKlvExportToRTF::SaveToFile(const QString& FileName) {
    // The body and both lists belong to one save. They are emptied before it, so nothing from
    // earlier calls gets in, and after it on success and failure alike, to free the memory.
    const auto clear = [this] {
        FBody.clear();
        lstFonts.clear();
        lstColors.clear();
    };
    clear();
    try {
        // Calls back into the Write methods below, including WriteFileEnd, which still needs the
        // body and lists; they can be cleared only once this returns or throws.
        TKlvExportToSpreadsheet::SaveToFile(FileName);
    } catch (...) {
        clear();
        throw;
    }
    clear();
}

void TKlvExportToRTF::WriteBody(const QString& s) { FBody += ToAnsi(s); }

void TKlvExportToRTF::WriteFileBegin() {
    // Written directly, so it precedes the tables. The group opened here is closed by the last
    // brace in WriteFileEnd.
    WriteString(QStringLiteral("{\\rtf1\\ansi\\ansicpg") + QString::number(AnsiCodePage()) +
                QStringLiteral("\\uc1\r\n"));
    // Escaped once here, because the title is used twice: in the information group and in the page
    // header.
    const QString title = RtfEscaped(Properties().Title());
    const QString author = RtfEscaped(Properties().Author());
    QString info = QStringLiteral("{\\*\\generator Kalvento Designer;}{\\info{\\operator ") +
                   RtfEscaped(ProductKey()) +
                   QStringLiteral("}{\\*\\company Dulcarin Software}{\\creatim\\") +
                   DateTimeToRTF(CurrentDateTime()) + QLatin1Char('}');
    if (!title.isEmpty()) info += QStringLiteral("{\\title ") + title + QLatin1Char('}');
    if (!author.isEmpty()) info += QStringLiteral("{\\author ") + author + QLatin1Char('}');
    info += QStringLiteral("}\r\n");
    if (!title.isEmpty())
        info +=
            QStringLiteral("{\\header \\pard\\plain {") + title + QStringLiteral(" \\par }}\r\n");
    // Goes to the body rather than the file, which places it after the font and colour tables.
    WriteBody(info);
}

void TKlvExportToRTF::WriteDimensions(uint16_t, uint16_t) {
    // The row definition is written once, ahead of the first cell; later rows have no \trowd of
    // their own and keep these cell boundaries.
    QString s = QStringLiteral(
                    "\\par\r\n\\paperw%1\\paperh%"
                    "2\r\n\\trowd\\irow\\trautofit1\\trql\\trgaph0\\trleft%3\r\n")
                    .arg(Twips(intTotalWidth))
                    .arg(Twips(intTotalHeight))
                    .arg(Twips(OffsetX()));
    for (size_t i = 0; i < lstColumns.size(); ++i) {
        // Columns starting at 0 and 100 in a total width of 300 give \cellx1440 and \cellx4320.
        const int32_t right = i + 1 < lstColumns.size() ? lstColumns[i + 1] : intTotalWidth;
        s +=
            QStringLiteral(
                "\\clbrdrl\\brdrth \\clbrdrr\\brdrth \\clbrdrt\\brdrth \\clbrdrb\\brdrth \\cellx") +
            QString::number(Twips(right)) + QStringLiteral("\r\n");
    }
    WriteBody(s);
}

void TKlvExportToRTF::WriteRowEnd() { WriteBody(QStringLiteral("\\row\r\n")); }

void TKlvExportToRTF::WriteData(TSpreadsheetCellType, const TKlvMFERecord* piece, int32_t, int32_t,
                                QString& Value, TAlignment alignment, TColor) {
    QString s = QStringLiteral("\\pard\\intbl\\li30\\ri30");
    if (piece && piece->Kind == TKlvMFERecordKind::rkText) {
        const TFont& font = piece->Font;
        // \fs counts half-points, hence the doubled size: 10 points become \fs20. The braces keep
        // font, style and colour from reaching the next cell.
        s += GetAlignment(alignment) + QStringLiteral("{\\f") +
             QString::number(GetFromTable(lstFonts, 0, font.Name())) + QStringLiteral("\\fs") +
             QString::number(font.Size() * 2) + GetFontStyle(font.Style());
        const TColor color = ColorToRGB(font.Color());
        if (color != clWhite)
            s += QStringLiteral("\\cf") +
                 QString::number(GetFromTable(lstColors, 1, QString::number(color)));
        // The space ends the last control word; without it, leading letters or digits of the text
        // would be read as part of that word.
        s += QLatin1Char(' ') + RtfEscaped(Value) + QLatin1Char('}');
    } else if (piece && piece->Kind == TKlvMFERecordKind::rkPicture && piece->Bitmap &&
               !piece->Bitmap->Empty()) {
        s += WriteBitmap(*piece->Bitmap);
    }
    // Written for blank cells and null pieces too, since each \cellx of the row needs its \cell.
    WriteBody(s + QStringLiteral("\\cell "));
}

void TKlvExportToRTF::WriteTable(const QString& start, const QStringList& entries) {
    QString text = start;
    for (const QString& entry : entries) {
        // An entry that doesn't fit moves whole to the next line: with 250 characters waiting, one
        // of 10 would make 260, so the 250 are written and the entry starts a new line.
        if (text.size() + entry.size() > kMaxTableLine) {
            WriteString(text + QStringLiteral("\r\n"));
            text = entry;
        } else {
            text += entry;
        }
    }
    WriteString(text + QStringLiteral("}\r\n"));
}

void TKlvExportToRTF::WriteFileEnd() {
    // Ends the table with a paragraph outside it and closes the document group. It joins the body,
    // which is written last.
    WriteBody(QStringLiteral("\\pard\\par}"));
    if (!lstFonts.isEmpty()) {
        QStringList entries;
        for (qsizetype i = 0; i < lstFonts.size(); ++i)
            entries.append(QStringLiteral("{\\f%1 ").arg(i) + RtfEscaped(lstFonts[i]) +
                           QLatin1Char('}'));
        WriteTable(QStringLiteral("{\\fonttbl"), entries);
    }
    if (!lstColors.isEmpty()) {
        QStringList entries;
        for (const QString& color : lstColors) {
            const TColor rgb = color.toInt();
            entries.append(QStringLiteral("\\red%1\\green%2\\blue%3;")
                               .arg(GetRValue(rgb))
                               .arg(GetGValue(rgb))
                               .arg(GetBValue(rgb)));
        }
        // The semicolon right after \colortbl is the empty entry 0, the default colour, so the
        // first listed colour is \cf1.
        WriteTable(QStringLiteral("{\\colortbl;"), entries);
    }
    WriteBytes(FBody);
}

}  // namespace klv
