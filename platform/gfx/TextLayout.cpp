#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>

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

qsizetype SkipBlanks(const QString& s, qsizetype i, qsizetype end) {
    while (i < end && IsBlank(s[i])) ++i;
    return i;
}

// Working room for the advances of one text's units: on the stack for the usual short texts.
class TAdvanceRoom {
public:
    explicit TAdvanceRoom(qsizetype units) {
        if (units > kOnStack) FHeap.resize(static_cast<size_t>(units));
    }
    int* Data() { return FHeap.empty() ? FStack.data() : FHeap.data(); }

private:
    static constexpr qsizetype kOnStack = 256;
    std::array<int, kOnStack> FStack;
    std::vector<int> FHeap;
};

// The line search. For each line of s, in order, emit(from, to, advances) gets the line's range
// and the advances of its units, measured from its start. Wrap: break lines at blanks (and
// inside words too long for a line) besides line feeds.
//
// Paragraphs end at CR LF, LF or CR; a text ending in a line feed ends with an empty one. With
// word breaks every line takes at least one character, so a line narrower than any character
// still makes progress. The advances measured while looking for a break are the line's own: a
// line starts where the measuring started, at x = 0, and ends at or before the unit that did
// not fit.
template <bool Wrap, class Emit>
void SearchLines(const QString& s, int width, unsigned format, const TLayoutMetrics& m,
                 Emit& emit) {
    TAdvanceRoom room(s.size());
    int* const measured = room.Data();  // the advance of the unit at start + k at k
    for (qsizetype from = 0;;) {
        const qsizetype n = ParagraphEnd(s, from);
        qsizetype start = from;
        while (true) {
            int x = 0;
            qsizetype i = start;
            qsizetype wordEnd = -1;   // end of the last word followed by a blank that fits
            bool afterBlank = false;  // the unit before i is a blank
            for (; i < n; ++i) {
                const int a = UnitAdvance(s, i, x, format, m);
                if constexpr (Wrap) {
                    const bool blank = IsBlank(s[i]);
                    if (i > start) {
                        if (a > 0 && x + a > width) break;
                        if (blank && !afterBlank) wordEnd = i;
                    }
                    afterBlank = blank;
                }
                measured[i - start] = a;
                x += a;
            }
            if (i >= n) {
                emit(start, n, std::span<const int>(measured, static_cast<size_t>(n - start)));
                break;
            }
            qsizetype end = i;
            if (IsBlank(s[i])) {
                while (end > start && IsBlank(s[end - 1])) --end;  // the blanks at a break vanish
                if (end == start) end = i;
            } else if (wordEnd > start) {
                end = wordEnd;
            }
            emit(start, end, std::span<const int>(measured, static_cast<size_t>(end - start)));
            start = end == i && !IsBlank(s[i]) ? i : SkipBlanks(s, end, n);
            if (start >= n) break;
        }
        if (n == s.size()) return;
        const bool crLf =
            s[n] == QLatin1Char('\r') && n + 1 < s.size() && s[n + 1] == QLatin1Char('\n');
        from = n + (crLf ? 2 : 1);
    }
}

template <class Emit>
void ForEachLine(const QString& s, int width, unsigned format, const TLayoutMetrics& m, Emit emit) {
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
        SearchLines<true>(s, width, format, m, emit);
    else
        SearchLines<false>(s, width, format, m, emit);
}

// The text whose lines are laid out: prefixes resolved, and for a single line its line feeds
// dropped. Either makes a text of its own in `changed`; else it is text itself.
const QString& Shown(const QString& text, unsigned format, QString& changed) {
    const QString* shown = &text;
    if (!(format & DT_NOPREFIX) && text.contains(QLatin1Char('&')))
        shown = &(changed = ResolvePrefixes(text));
    if ((format & DT_SINGLELINE) && std::any_of(shown->begin(), shown->end(), IsLineFeed))
        shown = &(changed = WithoutLineFeeds(*shown));
    return *shown;
}

int LineHeightOf(unsigned format, const TLayoutMetrics& metrics) {
    return metrics.LineHeight + ((format & DT_EXTERNALLEADING) ? metrics.ExternalLeading : 0);
}

// Top of the first line: single lines may be centred or put at the bottom.
int TopOf(const TRect& rect, unsigned format, int lineHeight) {
    if (!(format & DT_SINGLELINE)) return 0;
    if (format & DT_BOTTOM) return rect.Height() - lineHeight;
    if (format & DT_VCENTER) return (rect.Height() - lineHeight) / 2;
    return 0;
}

TTextExtent ExtentOf(const TRect& rect, unsigned format, int lineHeight, size_t lines, int widest) {
    const int textHeight = static_cast<int>(lines) * lineHeight;
    return {(format & DT_CALCRECT) ? textHeight : TopOf(rect, format, lineHeight) + textHeight,
            TRect{rect.Left, rect.Top, rect.Left + widest, rect.Top + textHeight}};
}

int Sum(std::span<const int> advances) {
    int width = 0;
    for (int a : advances) width += a;
    return width;
}

// The line s[from, to) with its advances, not yet placed.
TLayoutLine LineOf(const QString& s, qsizetype from, qsizetype to, std::span<const int> advances) {
    return TLayoutLine{
        s.mid(from, to - from), {advances.begin(), advances.end()}, Sum(advances), 0, 0};
}

// Places the lines of one text in turn: each below the last, moved as the format aligns it.
class TLinePlacer {
public:
    TLinePlacer(const TRect& rect, unsigned format, const TLayoutMetrics& metrics,
                const std::function<void(const TPlacedLine&)>& place)
        : FRect(rect),
          FFormat(format),
          FLineHeight(LineHeightOf(format, metrics)),
          FY(TopOf(rect, format, FLineHeight)),
          FPlace(place) {}

    void Place(const QString& s, qsizetype from, qsizetype to, std::span<const int> advances) {
        const int width = Sum(advances);
        const int room = FRect.Width() - width;
        const int x = (FFormat & DT_CENTER) ? room / 2 : (FFormat & DT_RIGHT) ? room : 0;
        if (FPlace) FPlace(TPlacedLine{s, from, to, advances, width, x, FY});
        FY += FLineHeight;
        ++FLines;
        FWidest = std::max(FWidest, width);
    }
    TTextExtent Extent() const { return ExtentOf(FRect, FFormat, FLineHeight, FLines, FWidest); }

private:
    const TRect& FRect;
    const unsigned FFormat;
    const int FLineHeight;
    int FY;
    const std::function<void(const TPlacedLine&)>& FPlace;
    size_t FLines = 0;
    int FWidest = 0;
};

TTextExtent NoText(const TRect& rect) {
    return {0, TRect{rect.Left, rect.Top, rect.Left, rect.Top}};
}

}  // namespace

TTextExtent PlaceLines(const QString& text, const TRect& rect, unsigned format,
                       const TLayoutMetrics& metrics,
                       const std::function<void(const TPlacedLine&)>& place) {
    if (text.isEmpty()) return NoText(rect);
    QString changed;
    const QString& shown = Shown(text, format, changed);
    TLinePlacer placer(rect, format, metrics, place);
    ForEachLine(shown, rect.Width(), format, metrics,
                [&](qsizetype from, qsizetype to, std::span<const int> advances) {
                    placer.Place(shown, from, to, advances);
                });
    return placer.Extent();
}

void BreakText(const QString& text, int width, unsigned format, const TLayoutMetrics& metrics,
               TLineBreaks& breaks) {
    breaks.Advances.clear();
    breaks.Lines.clear();
    QString changed;
    breaks.Shown = Shown(text, format, changed);
    if (text.isEmpty()) return;
    ForEachLine(breaks.Shown, width, format, metrics,
                [&](qsizetype from, qsizetype to, std::span<const int> advances) {
                    breaks.Lines.push_back({from, to, breaks.Advances.size()});
                    breaks.Advances.insert(breaks.Advances.end(), advances.begin(), advances.end());
                });
}

TTextExtent PlaceLines(const TLineBreaks& breaks, const TRect& rect, unsigned format,
                       const TLayoutMetrics& metrics,
                       const std::function<void(const TPlacedLine&)>& place) {
    if (breaks.Lines.empty()) return NoText(rect);  // an empty text: any other has a line
    TLinePlacer placer(rect, format, metrics, place);
    for (const TLineBreaks::TLine& line : breaks.Lines)
        placer.Place(breaks.Shown, line.From, line.To,
                     std::span<const int>(breaks.Advances)
                         .subspan(line.FirstAdvance, size_t(line.To - line.From)));
    return placer.Extent();
}

TTextLayout LayoutText(const QString& text, const TRect& rect, unsigned format,
                       const TLayoutMetrics& metrics) {
    TTextLayout layout;
    layout.LineHeight = LineHeightOf(format, metrics);
    const TTextExtent extent =
        PlaceLines(text, rect, format, metrics, [&layout](const TPlacedLine& placed) {
            TLayoutLine& line = layout.Lines.emplace_back(
                LineOf(placed.Text, placed.From, placed.To, placed.Advances));
            line.X = placed.X;
            line.Y = placed.Y;
        });
    layout.Height = extent.Height;
    layout.Rect = extent.Rect;
    return layout;
}

TTextExtent MeasureText(const QString& text, const TRect& rect, unsigned format,
                        const TLayoutMetrics& metrics) {
    return PlaceLines(text, rect, format, metrics, nullptr);
}

std::vector<TLayoutLine> BreakLines(const QString& text, int width, unsigned format,
                                    const TLayoutMetrics& metrics) {
    QString changed;
    const QString& shown = Shown(text, format, changed);
    std::vector<TLayoutLine> lines;
    ForEachLine(shown, width, format, metrics,
                [&](qsizetype from, qsizetype to, std::span<const int> advances) {
                    lines.push_back(LineOf(shown, from, to, advances));
                });
    return lines;
}

}  // namespace klv
