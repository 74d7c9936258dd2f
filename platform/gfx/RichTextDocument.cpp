/*
 * Converts between plain text and paragraphs of runs, with one paragraph per line.
 */
#include "platform/gfx/RichTextDocument.h"

namespace klv {

// Runs with empty text count as nothing, but a blank or a line break counts as text.
bool TRichTextDocument::Empty() const {
    for (const TRichParagraph& p : Paragraphs)
        for (const TRichRun& r : p.Runs)
            if (!r.Text.isEmpty()) return false;
    return true;
}

QString TRichTextDocument::PlainText() const {
    QString text;
    for (size_t i = 0; i < Paragraphs.size(); ++i) {
        if (i > 0) text += u'\n';
        for (const TRichRun& r : Paragraphs[i].Runs) text += r.Text;
    }
    text.replace(kRichLineBreak, u'\n');
    return text;
}

TRichTextDocument TRichTextDocument::FromPlainText(const QString& text,
                                                   const TRichCharFormat& format,
                                                   TRichAlignment alignment) {
    TRichTextDocument doc;
    QString normalized = text;
    // CR LF must go first: otherwise "a\r\nb" would become three lines instead of two.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // An empty text still splits into one line, giving one paragraph without runs.
    for (const QString& line : normalized.split(u'\n')) {
        TRichParagraph p;
        p.Alignment = alignment;
        p.MarkFormat = format;
        if (!line.isEmpty()) p.Runs.push_back({line, format});
        doc.Paragraphs.push_back(std::move(p));
    }
    return doc;
}

}  // namespace klv
