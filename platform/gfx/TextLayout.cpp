#include "platform/gfx/TextLayout.h"

#include <algorithm>

namespace klv {

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

bool IsLineFeed(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Removes mnemonic prefixes: "&&" shows '&', a single '&' is dropped.
QString ResolvePrefixes(const QString& text) {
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

// Single-line text shows its line feeds as nothing.
QString WithoutLineFeeds(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!IsLineFeed(c)) out += c;
    return out;
}

// The end of the paragraph that starts at `from`: the next CR or LF, or the end of the text.
qsizetype ParagraphEnd(const QString& text, qsizetype from) {
    const auto end = std::find_if(text.begin() + from, text.end(), IsLineFeed);
    return end - text.begin();
}

// Advance of the UTF-16 unit at i of s, given the pen position x within the line.
int UnitAdvance(const QString& s, qsizetype i, int x, unsigned format, const TLayoutMetrics& m) {
    const QChar c = s[i];
    const bool tab = c == QLatin1Char('\t') && (format & DT_EXPANDTABS);
    if (!tab && c.unicode() < m.Table.size()) return m.Table[c.unicode()];
    if (tab) {
        const int stop = 8 * m.AveCharWidth;
        return stop > 0 ? stop - x % stop : 0;
    }
    if (c.isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate()) return 0;
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return m.Advance(QChar::surrogateToUcs4(c, s[i + 1]));
    return m.Advance(c.unicode());
}

// The line s[from, to) with `advances`, the advances of its units measured from the line's start
// (and maybe of units after it, which are dropped).
TLayoutLine MakeLine(const QString& s, qsizetype from, qsizetype to, std::vector<int>&& advances) {
    TLayoutLine line;
    line.Text = s.mid(from, to - from);
    advances.resize(static_cast<size_t>(to - from));
    line.Advances = std::move(advances);
    for (int a : line.Advances) line.Width += a;
    return line;
}

qsizetype SkipBlanks(const QString& s, qsizetype i, qsizetype end) {
    while (i < end && IsBlank(s[i])) ++i;
    return i;
}

// Word-wraps the paragraph s[from, n) into out. Every line takes at least one character, so a
// line narrower than any character still makes progress. The advances measured while looking
// for the break are the line's own: a line starts where the measuring started, at x = 0, and
// ends at or before the unit that did not fit.
void WrapParagraph(const QString& s, qsizetype from, qsizetype n, int width, unsigned format, const TLayoutMetrics& m,
                   std::vector<TLayoutLine>& out) {
    qsizetype start = from;
    while (true) {
        int x = 0;
        qsizetype i = start;
        qsizetype wordEnd = -1;  // end of the last word followed by a blank that fits
        std::vector<int> measured;
        measured.reserve(static_cast<size_t>(n - start));
        for (; i < n; ++i) {
            const int a = UnitAdvance(s, i, x, format, m);
            if (i > start && a > 0 && x + a > width) break;
            if (i > start && IsBlank(s[i]) && !IsBlank(s[i - 1])) wordEnd = i;
            measured.push_back(a);
            x += a;
        }
        if (i >= n) {
            out.push_back(MakeLine(s, start, n, std::move(measured)));
            return;
        }
        qsizetype end = i;
        if (IsBlank(s[i])) {
            while (end > start && IsBlank(s[end - 1])) --end;  // the blanks at a break vanish
            if (end == start) end = i;
        } else if (wordEnd > start) {
            end = wordEnd;
        }
        out.push_back(MakeLine(s, start, end, std::move(measured)));
        start = end == i && !IsBlank(s[i]) ? i : SkipBlanks(s, end, n);
        if (start >= n) return;
    }
}

// The paragraph s[from, to) as one line.
void WholeParagraph(const QString& s, qsizetype from, qsizetype to, unsigned format, const TLayoutMetrics& m,
                    std::vector<TLayoutLine>& out) {
    std::vector<int> measured;
    measured.reserve(static_cast<size_t>(to - from));
    int x = 0;
    for (qsizetype i = from; i < to; ++i) {
        measured.push_back(UnitAdvance(s, i, x, format, m));
        x += measured.back();
    }
    out.push_back(MakeLine(s, from, to, std::move(measured)));
}

}  // namespace

std::vector<TLayoutLine> BreakLines(const QString& text, int width, unsigned format, const TLayoutMetrics& metrics) {
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const bool wrap = (format & DT_WORDBREAK) && !singleLine;
    // Resolving prefixes or dropping line feeds makes a text of its own; else text is used as it is.
    QString changed;
    const QString* source = &text;
    if (!(format & DT_NOPREFIX) && text.contains(QLatin1Char('&'))) source = &(changed = ResolvePrefixes(text));
    if (singleLine && std::any_of(source->begin(), source->end(), IsLineFeed))
        source = &(changed = WithoutLineFeeds(*source));
    const QString& shown = *source;
    std::vector<TLayoutLine> lines;
    // Paragraphs end at CR LF, LF or CR; a text ending in a line feed ends with an empty one.
    for (qsizetype from = 0;;) {
        const qsizetype to = ParagraphEnd(shown, from);
        if (wrap)
            WrapParagraph(shown, from, to, width, format, metrics, lines);
        else
            WholeParagraph(shown, from, to, format, metrics, lines);
        if (to == shown.size()) break;
        const bool crLf = shown[to] == QLatin1Char('\r') && to + 1 < shown.size() && shown[to + 1] == QLatin1Char('\n');
        from = to + (crLf ? 2 : 1);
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
