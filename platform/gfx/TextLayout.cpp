#include "platform/gfx/TextLayout.h"

#include <algorithm>

namespace klv {

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Removes mnemonic prefixes: "&&" shows '&', a single '&' is dropped.
QString ResolvePrefixes(const QString& text) {
    if (!text.contains(QLatin1Char('&'))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

// Splits at CR LF, LF and CR; single-line text loses its line feeds instead.
std::vector<QString> Paragraphs(const QString& text, bool singleLine) {
    std::vector<QString> result;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            current += c;
            continue;
        }
        if (singleLine) continue;
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        result.push_back(current);
        current.clear();
    }
    result.push_back(current);
    return result;
}

// Advance of the UTF-16 unit at i of s, given the pen position x within the line.
int UnitAdvance(const QString& s, qsizetype i, int x, unsigned format, const TLayoutMetrics& m) {
    const QChar c = s[i];
    if (c == QLatin1Char('\t') && (format & DT_EXPANDTABS)) {
        const int tab = 8 * m.AveCharWidth;
        return tab > 0 ? tab - x % tab : 0;
    }
    if (c.isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate()) return 0;
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return m.Advance(QChar::surrogateToUcs4(c, s[i + 1]));
    return m.Advance(c.unicode());
}

TLayoutLine MakeLine(const QString& para, qsizetype from, qsizetype to, unsigned format, const TLayoutMetrics& m) {
    TLayoutLine line;
    line.Text = para.mid(from, to - from);
    line.Advances.reserve(line.Text.size());
    for (qsizetype i = 0; i < line.Text.size(); ++i) {
        const int a = UnitAdvance(line.Text, i, line.Width, format, m);
        line.Advances.push_back(a);
        line.Width += a;
    }
    return line;
}

qsizetype SkipBlanks(const QString& s, qsizetype i) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    return i;
}

// Word-wraps one paragraph into out. Every line takes at least one character, so a line narrower
// than any character still makes progress.
void WrapParagraph(const QString& para, int width, unsigned format, const TLayoutMetrics& m,
                   std::vector<TLayoutLine>& out) {
    const qsizetype n = para.size();
    qsizetype start = 0;
    while (true) {
        int x = 0;
        qsizetype i = start;
        qsizetype wordEnd = -1;  // end of the last word followed by a blank that fits
        for (; i < n; ++i) {
            const int a = UnitAdvance(para, i, x, format, m);
            if (i > start && a > 0 && x + a > width) break;
            if (i > start && IsBlank(para[i]) && !IsBlank(para[i - 1])) wordEnd = i;
            x += a;
        }
        if (i >= n) {
            out.push_back(MakeLine(para, start, n, format, m));
            return;
        }
        qsizetype end = i;
        if (IsBlank(para[i])) {
            while (end > start && IsBlank(para[end - 1])) --end;  // the blanks at a break vanish
            if (end == start) end = i;
        } else if (wordEnd > start) {
            end = wordEnd;
        }
        out.push_back(MakeLine(para, start, end, format, m));
        start = end == i && !IsBlank(para[i]) ? i : SkipBlanks(para, end);
        if (start >= n) return;
    }
}

}  // namespace

std::vector<TLayoutLine> BreakLines(const QString& text, int width, unsigned format, const TLayoutMetrics& metrics) {
    const QString shown = (format & DT_NOPREFIX) ? text : ResolvePrefixes(text);
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    std::vector<TLayoutLine> lines;
    for (const QString& para : Paragraphs(shown, singleLine)) {
        if ((format & DT_WORDBREAK) && !singleLine)
            WrapParagraph(para, width, format, metrics, lines);
        else
            lines.push_back(MakeLine(para, 0, para.size(), format, metrics));
    }
    return lines;
}

TTextLayout LayoutText(const QString& text, const TRect& rect, unsigned format, const TLayoutMetrics& metrics) {
    TTextLayout layout;
    layout.LineHeight = metrics.LineHeight + ((format & DT_EXTERNALLEADING) ? metrics.ExternalLeading : 0);
    layout.Rect = TRect{rect.Left, rect.Top, rect.Left, rect.Top};
    if (text.isEmpty()) return layout;

    layout.Lines = BreakLines(text, rect.Width(), format, metrics);
    int widest = 0;
    for (const TLayoutLine& line : layout.Lines) widest = std::max(widest, line.Width);

    int top = 0;
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            top = rect.Height() - layout.LineHeight;
        else if (format & DT_VCENTER)
            top = (rect.Height() - layout.LineHeight) / 2;
    }
    int y = top;
    for (TLayoutLine& line : layout.Lines) {
        const int room = rect.Width() - line.Width;
        line.X = (format & DT_CENTER) ? room / 2 : (format & DT_RIGHT) ? room : 0;
        line.Y = y;
        y += layout.LineHeight;
    }
    const int textHeight = static_cast<int>(layout.Lines.size()) * layout.LineHeight;
    layout.Height = (format & DT_CALCRECT) ? textHeight : top + textHeight;
    layout.Rect = TRect{rect.Left, rect.Top, rect.Left + widest, rect.Top + textHeight};
    return layout;
}

}  // namespace klv
