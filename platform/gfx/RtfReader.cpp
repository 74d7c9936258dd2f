/*
 * Turns RTF bytes into paragraphs of runs in a single forward pass. Step takes one byte and sends
 * braces to the group stack, backslashes to the control code and other text to Byte. Control words
 * mostly change the state on top of the stack; a decoded character lands in Char, which works out
 * its format from that state and appends it to the paragraph being read. EndParagraph then moves
 * the runs into the document. Font and colour numbers are resolved as each character arrives, so
 * the tables must come before the text that uses them.
 */
#include "platform/gfx/RtfReader.h"

#include "platform/core/ByteCursor.h"
#include "platform/core/CodePage.h"
#include "platform/gfx/Font.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <map>

namespace klv {

namespace {

// Words with the same effect share one value: \sect, \page and \row end a paragraph like \par, and
// \cell reads as a tab.
enum class TRtfOp {
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Font,
    Color,
    Plain,
    Par,
    Pard,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    Line,
    Tab,
    UnicodeSkip,
    Unicode,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    DefaultFont,
    AnsiCodePage,
    DefaultTab,
    FontTable,
    ColorTable,
    Red,
    Green,
    Blue,
    FontCharset,
    Symbol,
    SkipDestination,
    Binary
};

struct TRtfWord {
    const char* Name;
    TRtfOp Op;
    char16_t Symbol = 0;  // for TRtfOp::Symbol
};

// Every control word the reader acts on; the rest are ignored.
// clang-format off
constexpr TRtfWord kWords[] = {
    {"b", TRtfOp::Bold}, {"i", TRtfOp::Italic}, {"ul", TRtfOp::Underline}, {"ulw", TRtfOp::Underline},
    {"uld", TRtfOp::Underline}, {"uldb", TRtfOp::Underline}, {"ulnone", TRtfOp::UnderlineNone},
    {"strike", TRtfOp::Strike}, {"fs", TRtfOp::FontSize}, {"f", TRtfOp::Font}, {"cf", TRtfOp::Color},
    {"plain", TRtfOp::Plain}, {"par", TRtfOp::Par}, {"sect", TRtfOp::Par}, {"page", TRtfOp::Par},
    {"row", TRtfOp::Par}, {"pard", TRtfOp::Pard}, {"ql", TRtfOp::AlignLeft}, {"qc", TRtfOp::AlignCenter},
    {"qr", TRtfOp::AlignRight}, {"qj", TRtfOp::AlignJustify}, {"line", TRtfOp::Line}, {"tab", TRtfOp::Tab},
    {"cell", TRtfOp::Tab}, {"uc", TRtfOp::UnicodeSkip}, {"u", TRtfOp::Unicode}, {"li", TRtfOp::LeftIndent},
    {"ri", TRtfOp::RightIndent}, {"fi", TRtfOp::FirstIndent}, {"sb", TRtfOp::SpaceBefore},
    {"sa", TRtfOp::SpaceAfter}, {"deff", TRtfOp::DefaultFont}, {"ansicpg", TRtfOp::AnsiCodePage},
    {"deftab", TRtfOp::DefaultTab}, {"fonttbl", TRtfOp::FontTable}, {"colortbl", TRtfOp::ColorTable},
    {"red", TRtfOp::Red}, {"green", TRtfOp::Green}, {"blue", TRtfOp::Blue}, {"fcharset", TRtfOp::FontCharset},
    {"emdash", TRtfOp::Symbol, u'\u2014'}, {"endash", TRtfOp::Symbol, u'\u2013'},
    {"bullet", TRtfOp::Symbol, u'\u2022'}, {"lquote", TRtfOp::Symbol, u'\u2018'},
    {"rquote", TRtfOp::Symbol, u'\u2019'}, {"ldblquote", TRtfOp::Symbol, u'\u201C'},
    {"rdblquote", TRtfOp::Symbol, u'\u201D'}, {"emspace", TRtfOp::Symbol, u'\u2003'},
    {"enspace", TRtfOp::Symbol, u'\u2002'}, {"bin", TRtfOp::Binary},
    // Destinations without running text.
    {"stylesheet", TRtfOp::SkipDestination}, {"info", TRtfOp::SkipDestination},
    {"pict", TRtfOp::SkipDestination}, {"object", TRtfOp::SkipDestination},
    {"header", TRtfOp::SkipDestination}, {"headerl", TRtfOp::SkipDestination},
    {"headerr", TRtfOp::SkipDestination}, {"headerf", TRtfOp::SkipDestination},
    {"footer", TRtfOp::SkipDestination}, {"footerl", TRtfOp::SkipDestination},
    {"footerr", TRtfOp::SkipDestination}, {"footerf", TRtfOp::SkipDestination},
    {"footnote", TRtfOp::SkipDestination}, {"fldinst", TRtfOp::SkipDestination},
    {"xe", TRtfOp::SkipDestination}, {"tc", TRtfOp::SkipDestination}, {"falt", TRtfOp::SkipDestination},
    {"panose", TRtfOp::SkipDestination}, {"themedata", TRtfOp::SkipDestination},
    {"colorschememapping", TRtfOp::SkipDestination}, {"datastore", TRtfOp::SkipDestination},
    {"latentstyles", TRtfOp::SkipDestination}, {"listtable", TRtfOp::SkipDestination},
    {"listoverridetable", TRtfOp::SkipDestination}, {"rsidtbl", TRtfOp::SkipDestination},
    {"generator", TRtfOp::SkipDestination}, {"filetbl", TRtfOp::SkipDestination},
    {"revtbl", TRtfOp::SkipDestination}, {"bkmkstart", TRtfOp::SkipDestination},
    {"bkmkend", TRtfOp::SkipDestination}, {"nonshppict", TRtfOp::SkipDestination},
};
// clang-format on

const TRtfWord* FindWord(QByteArrayView name) {
    // Built on the first call. The values point into kWords, which lives as long as the program,
    // so the pointers stay valid. Lookup is case-sensitive, and an unknown word gives nullptr.
    static const QHash<QByteArray, const TRtfWord*> index = [] {
        QHash<QByteArray, const TRtfWord*> map;
        for (const TRtfWord& w : kWords) map.insert(QByteArray(w.Name), &w);
        return map;
    }();
    return index.value(name.toByteArray(), nullptr);
}

// Where characters go: Text adds them to the paragraph, FontTable collects names, ColorTable looks
// just for the semicolons between entries, and Skip drops them.
enum class TDestination { Text, FontTable, ColorTable, Skip };

// Copied at '{' and dropped at '}', which is how formatting set inside a group ends with it. The
// destination is copied too, so groups nested in a skipped one are skipped as well.
struct TGroupState {
    TDestination Destination = TDestination::Text;
    TRichCharFormat Format;
    int FontIndex = -1;  // -1: \deff
    int ColorIndex = 0;  // 0: the default colour
    int UnicodeSkip = 1;
    TRichParagraph Paragraph;  // paragraph properties (no runs)
};

// An empty name leaves the caller's font name in force; charset -1 means that none was given.
struct TFontEntry {
    QString Name;
    int Charset = -1;
};

// Small enough that a capped value times ten plus a digit fits a long long, and that the value and
// its negative both fit an int.
constexpr int kNumberLimit = 1 << 30;

class TRtfReader {
public:
    TRtfReader(QByteArrayView rtf, const TRichCharFormat& defaults, TRichAlignment alignment)
        : FCursor(rtf, QStringLiteral("rich text")), FDefaults(defaults) {
        // The root entry lies below the document's own group and is never popped, so State() has
        // an entry even after stray closing braces.
        TGroupState root;
        root.Format = defaults;
        root.Paragraph.Alignment = alignment;
        FDefaultAlignment = alignment;
        FStack.push_back(root);
    }

    // Moves the document out at the end, so a reader serves one call.
    TRichTextDocument Read() {
        while (!FCursor.AtEnd()) Step();
        // A cut-off file may end inside a font table or a skipped group: the text read stands.
        while (FStack.size() > 1 && State().Destination != TDestination::Text) FStack.pop_back();
        EndParagraph(false);
        return std::move(FDoc);
    }

private:
    TGroupState& State() { return FStack.back(); }

    void Step() {
        const char c = static_cast<char>(FCursor.ReadU8());
        // Checked before anything else, so that no control word inside a group nested too deep can
        // touch the state of the group around it.
        if (FSkippedDepth > 0) {
            SkipOverflow(c);
            return;
        }
        switch (c) {
        case '{': OpenGroup(); break;
        case '}': CloseGroup(); break;
        case '\\': ControlSequence(); break;
        // Line ends in the source are not text; paragraphs come from \par. They also leave
        // FGroupStart as it was.
        case '\r':
        case '\n': break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                Byte(static_cast<unsigned char>(c));
        }
    }

    // Content of a group beyond kMaxRtfDepth: braces are counted, everything else dropped.
    void SkipOverflow(char c) {
        if (c == '\\') {
            if (!FCursor.AtEnd()) FCursor.ReadU8();  // an escaped brace does not count
        } else if (c == '{') {
            ++FSkippedDepth;
        } else if (c == '}') {
            --FSkippedDepth;
        }
    }

    void OpenGroup() {
        FPendingSkip = 0;
        if (static_cast<int>(FStack.size()) >= kMaxRtfDepth) {
            // The 1 stands for the brace just read. Its matching '}' brings the count back to 0,
            // and reading goes on in the group that was open before, with no entry pushed or
            // popped.
            FSkippedDepth = 1;
            return;
        }
        FStack.push_back(State());
        FGroupStart = true;
    }

    void CloseGroup() {
        FPendingSkip = 0;
        FGroupStart = false;
        // The last name in the table may lack its semicolon.
        if (State().Destination == TDestination::FontTable) EndFontName();
        // The document group ends the paragraph left open with its own properties.
        if (FStack.size() == 2) EndParagraph(false);
        // Popped last, because the steps above still need the closing group's destination and
        // paragraph properties.
        if (FStack.size() > 1) FStack.pop_back();  // a stray '}' closes nothing
    }

    void ControlSequence() {
        if (FCursor.AtEnd()) return;
        const char c = static_cast<char>(FCursor.PeekU8());
        if (IsLetter(c)) {
            ControlWord();
            return;
        }
        FCursor.ReadU8();
        // Remembered before clearing, since \* counts just when it is the first thing in its
        // group.
        const bool groupStart = FGroupStart;
        FGroupStart = false;
        switch (c) {
        case '\'': HexByte(); return;
        case '*':
            if (groupStart) State().Destination = TDestination::Skip;
            return;
        case '\r':
        // A backslash before a line end means \par. With CR LF, the CR gives the paragraph and
        // Step then ignores the LF, so the pair ends one paragraph and not two.
        case '\n': Dispatch(TRtfOp::Par, 0, false); return;
        case '~': Char(u'\u00A0'); return;
        case '_': Char(u'\u2011'); return;
        case '-': return;  // optional hyphen: shown only at a break, which we never make there
        case '\\':
        case '{':
        case '}': Char(char16_t(c)); return;
        default: return;
        }
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexDigit(char c) {
        if (IsDigit(c)) return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads the letters, an optional sign and number, and one delimiter, then acts on the word.
    // Letters past the 32nd are consumed but not kept, so they do not turn up as text; such a long
    // name matches nothing in kWords.
    void ControlWord() {
        QByteArray name;
        while (!FCursor.AtEnd() && IsLetter(static_cast<char>(FCursor.PeekU8())) &&
               name.size() < 32)
            name.append(static_cast<char>(FCursor.ReadU8()));
        while (!FCursor.AtEnd() && IsLetter(static_cast<char>(FCursor.PeekU8()))) FCursor.ReadU8();
        bool hasArg = false;
        bool negative = false;
        long long value = 0;
        if (!FCursor.AtEnd() && FCursor.PeekU8() == '-') {
            negative = true;
            FCursor.ReadU8();
        }
        while (!FCursor.AtEnd() && IsDigit(static_cast<char>(FCursor.PeekU8()))) {
            hasArg = true;
            // Capped at each digit, so a number of any length cannot overflow: \li99999999999
            // stops at kNumberLimit, and Dispatch then cuts it to 31680.
            value = std::min<long long>(value * 10 + (FCursor.ReadU8() - '0'), kNumberLimit);
        }
        // One blank belongs to the word; a second one is text.
        if (!FCursor.AtEnd() && FCursor.PeekU8() == ' ') FCursor.ReadU8();  // the delimiter
        const int arg = static_cast<int>(negative ? -value : value);
        const bool groupStart = FGroupStart;
        FGroupStart = false;
        if (FPendingSkip > 0 && name != "u") {  // a fallback of \uN, given as a control word
            --FPendingSkip;
            return;
        }
        const TRtfWord* word = FindWord(name);
        if (!word) return;
        if (word->Op == TRtfOp::SkipDestination) {
            // Such a word skips its group just when it opens it; elsewhere it is ignored and the
            // text around it stays.
            if (groupStart) State().Destination = TDestination::Skip;
            return;
        }
        if (word->Op == TRtfOp::Symbol) {
            Char(word->Symbol);
            return;
        }
        Dispatch(word->Op, arg, hasArg);
    }

    void Dispatch(TRtfOp op, int arg, bool hasArg) {
        TGroupState& s = State();
        // A toggle without a number switches on: \b and \b1 set bold, \b0 clears it.
        const bool on = !hasArg || arg != 0;
        // 31680 twips are 22 inches; the cap keeps sums of indents far from the int range.
        auto twips = [arg] { return std::clamp(arg, -31680, 31680); };
        switch (op) {
        case TRtfOp::Bold: s.Format.Bold = on; break;
        case TRtfOp::Italic: s.Format.Italic = on; break;
        case TRtfOp::Underline: s.Format.Underline = on; break;
        case TRtfOp::UnderlineNone: s.Format.Underline = false; break;
        case TRtfOp::Strike: s.Format.StrikeOut = on; break;
        // A bare \fs means 24 half points, which is 12 points. The lower bound of 1 keeps the size
        // from being zero or negative.
        case TRtfOp::FontSize: s.Format.HalfPoints = hasArg ? std::clamp(arg, 1, 3276) : 24; break;
        case TRtfOp::Font:
            if (s.Destination == TDestination::FontTable) {
                // Inside the font table \f starts an entry rather than selecting a font. The
                // previous entry is ended first in case its semicolon was missing, and the new one
                // exists from here on, even if no name follows.
                EndFontName();
                FFontEntry = arg;
                FFonts[arg];
            } else {
                s.FontIndex = arg;
            }
            break;
        case TRtfOp::Color: s.ColorIndex = arg; break;
        case TRtfOp::Plain:
            s.Format = FDefaults;
            // Goes back to the \deff font, whose name, if the table has one, replaces the name in
            // the defaults.
            s.FontIndex = -1;
            s.ColorIndex = 0;
            break;
        case TRtfOp::Par: EndParagraph(true); break;
        case TRtfOp::Pard: {
            TRichParagraph fresh;
            // The caller's alignment, not left, is what \pard returns to; indents and spacing
            // become 0.
            fresh.Alignment = FDefaultAlignment;
            s.Paragraph = fresh;
            break;
        }
        case TRtfOp::AlignLeft: s.Paragraph.Alignment = TRichAlignment::raLeft; break;
        case TRtfOp::AlignCenter: s.Paragraph.Alignment = TRichAlignment::raCenter; break;
        case TRtfOp::AlignRight: s.Paragraph.Alignment = TRichAlignment::raRight; break;
        case TRtfOp::AlignJustify: s.Paragraph.Alignment = TRichAlignment::raJustify; break;
        case TRtfOp::Line: Char(kRichLineBreak); break;
        case TRtfOp::Tab: Char(u'\t'); break;
        case TRtfOp::UnicodeSkip: s.UnicodeSkip = std::clamp(arg, 0, 16); break;
        case TRtfOp::Unicode:
            Char(static_cast<char16_t>(arg < 0 ? arg + 65536 : arg));
            FPendingSkip = s.UnicodeSkip;
            break;
        case TRtfOp::LeftIndent: s.Paragraph.LeftIndent = twips(); break;
        case TRtfOp::RightIndent: s.Paragraph.RightIndent = twips(); break;
        case TRtfOp::FirstIndent: s.Paragraph.FirstLineIndent = twips(); break;
        case TRtfOp::SpaceBefore: s.Paragraph.SpaceBefore = std::clamp(arg, 0, 31680); break;
        case TRtfOp::SpaceAfter: s.Paragraph.SpaceAfter = std::clamp(arg, 0, 31680); break;
        case TRtfOp::DefaultFont: FDefaultFont = arg; break;
        // A code page that cannot be decoded falls back to 1252, the same value the reader starts
        // with.
        case TRtfOp::AnsiCodePage: FCodePage = IsSupportedCodePage(arg) ? arg : 1252; break;
        case TRtfOp::DefaultTab: FDoc.DefaultTabWidth = std::clamp(arg, 1, 31680); break;
        case TRtfOp::FontTable: s.Destination = TDestination::FontTable; break;
        case TRtfOp::ColorTable: s.Destination = TDestination::ColorTable; break;
        case TRtfOp::Red: SetColorPart(0, arg); break;
        case TRtfOp::Green: SetColorPart(1, arg); break;
        case TRtfOp::Blue: SetColorPart(2, arg); break;
        // Applies to the table entry being read; without an open entry the number is ignored.
        case TRtfOp::FontCharset:
            if (s.Destination == TDestination::FontTable && FFontEntry >= 0)
                FFonts[FFontEntry].Charset = arg;
            break;
        case TRtfOp::Binary:  // raw bytes (picture data): never text, and may hold braces
            // ControlWord has already taken the delimiting blank, so the skip starts at the first
            // data byte. A negative length skips nothing, and one that is too long stops at the
            // end of the input.
            FCursor.Skip(std::clamp<qsizetype>(arg, 0, FCursor.Remaining()));
            break;
        case TRtfOp::Symbol:
        case TRtfOp::SkipDestination: break;  // handled by ControlWord
        }
    }

    void SetColorPart(int part, int value) {
        FColorParts[static_cast<size_t>(part)] = std::clamp(value, 0, 255);
        // Tells an entry given as black from an entry with no colour at all, as both have parts of
        // 0.
        FColorSet = true;
    }

    void HexByte() {
        int value = 0;
        for (int i = 0; i < 2; ++i) {
            if (FCursor.AtEnd()) return;
            // Peeks before reading, so a character that is not a hex digit stays in the input and
            // is read as ordinary text.
            const int digit = HexDigit(static_cast<char>(FCursor.PeekU8()));
            if (digit < 0) return;  // bad hex digit: the escape gives nothing
            FCursor.ReadU8();
            value = value * 16 + digit;
        }
        // The whole \'hh escape counts as one fallback character, not four.
        if (FPendingSkip > 0) {
            --FPendingSkip;
            return;
        }
        Byte(static_cast<unsigned char>(value), true);
    }

    // One byte of text in the current code page; `escaped`: it came from \'hh.
    void Byte(unsigned char byte, bool escaped = false) {
        if (!escaped && FPendingSkip > 0) {
            --FPendingSkip;
            return;
        }
        FGroupStart = false;
        TGroupState& s = State();
        // The table {\colortbl;\red255\green0\blue0;} gives clNone at index 0 and red at index 1,
        // which is what \cf1 selects. Parts are reset after each entry, so a missing one counts as
        // 0.
        if (s.Destination == TDestination::ColorTable && byte == ';') {
            FColors.push_back(FColorSet ? RGB(FColorParts[0], FColorParts[1], FColorParts[2])
                                        : clNone);
            FColorParts = {0, 0, 0};
            FColorSet = false;
            return;
        }
        // Names are decoded with the document's code page, not with the charset of the font being
        // defined.
        if (s.Destination == TDestination::FontTable) {
            if (byte == ';')
                EndFontName();
            else
                FFontName += DecodeByte(byte, FCodePage);
            return;
        }
        if (s.Destination != TDestination::Text) return;
        Char(DecodeByte(byte, CurrentCodePage()));
    }

    static QChar DecodeByte(unsigned char byte, int codePage) {
        // Bytes below 0x80 are taken as ASCII whatever the code page. A byte the page does not
        // define shows as U+FFFD, so the loss stays visible.
        if (byte < 0x80) return QChar(byte);
        const char16_t ch = CodePageChar(codePage, byte);
        return ch ? QChar(ch) : QChar(QChar::ReplacementCharacter);
    }

    // The selected font's charset takes precedence over \ansicpg, so text in two scripts can share
    // one document. An unknown font, or a charset without a code page, falls back to FCodePage.
    int CurrentCodePage() const {
        const auto font =
            FFonts.find(FStack.back().FontIndex >= 0 ? FStack.back().FontIndex : FDefaultFont);
        if (font != FFonts.end()) {
            // A \fcharset beyond a byte names no charset.
            const int charset = font->second.Charset;
            const int cp =
                charset >= 0 && charset <= 255 ? CharsetCodePage(TFontCharset(charset)) : 0;
            if (cp != 0) return cp;
        }
        return FCodePage;
    }

    void EndFontName() {
        // Does nothing but clear when no entry is open, so it may run at the semicolon and again
        // at the closing brace. A blank name leaves the one already stored.
        if (FFontEntry >= 0) {
            const QString name = FFontName.trimmed();
            if (!name.isEmpty()) FFonts[FFontEntry].Name = name;
        }
        FFontName.clear();
        FFontEntry = -1;
    }

    TRichCharFormat EffectiveFormat() const {
        const TGroupState& s = FStack.back();
        TRichCharFormat format = s.Format;
        const auto font = FFonts.find(s.FontIndex >= 0 ? s.FontIndex : FDefaultFont);
        if (font != FFonts.end() && !font->second.Name.isEmpty())
            format.FontName = font->second.Name;
        // Index 0, an index outside the table and an entry without a colour all keep the colour
        // already in the format.
        if (s.ColorIndex > 0 && s.ColorIndex < static_cast<int>(FColors.size()) &&
            FColors[s.ColorIndex] != clNone)
            format.Color = FColors[s.ColorIndex];
        return format;
    }

    void Char(QChar ch) {
        FGroupStart = false;
        if (State().Destination != TDestination::Text) return;
        const TRichCharFormat format = EffectiveFormat();
        std::vector<TRichRun>& runs = FParagraph.Runs;
        // Compares resolved formats, so control words that cancel out, such as \b\b0, do not split
        // a run.
        if (runs.empty() || !(runs.back().Format == format)) runs.push_back({QString(), format});
        runs.back().Text += ch;
    }

    // Ends the paragraph being read with the current paragraph properties; at the end of the
    // input (`explicitEnd` false) an empty last paragraph is dropped.
    void EndParagraph(bool explicitEnd) {
        if (State().Destination != TDestination::Text) return;
        if (!explicitEnd && FParagraph.Runs.empty()) return;
        // Properties are taken as they stand at the paragraph's end, so a \qc in the middle of the
        // text centres the whole paragraph.
        TRichParagraph p = State().Paragraph;
        p.MarkFormat = EffectiveFormat();
        p.Runs = std::move(FParagraph.Runs);
        FDoc.Paragraphs.push_back(std::move(p));
        FParagraph = TRichParagraph();
    }

    TByteCursor FCursor;
    TRichCharFormat FDefaults;
    TRichAlignment FDefaultAlignment = TRichAlignment::raLeft;
    std::vector<TGroupState> FStack;
    TRichTextDocument FDoc;
    TRichParagraph FParagraph;  // runs of the paragraph being read
    std::map<int, TFontEntry> FFonts;
    // Indexed by the number in \cf, so entries without a colour must keep their place.
    std::vector<TColor> FColors;
    std::array<int, 3> FColorParts{0, 0, 0};
    bool FColorSet = false;
    // The \f number of the table entry being read, or -1 when none is open.
    int FFontEntry = -1;
    QString FFontName;
    int FDefaultFont = 0;
    int FCodePage = 1252;
    int FPendingSkip = 0;
    // Open braces beyond kMaxRtfDepth; above 0, input is dropped.
    int FSkippedDepth = 0;
    bool FGroupStart = false;
};

}  // namespace

bool LooksLikeRtf(QByteArrayView bytes) {
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    // Input of nothing but blanks leaves an empty slice here, which does not match.
    return bytes.sliced(i).startsWith("{\\rtf");
}

TRichTextDocument ReadRtf(QByteArrayView rtf, const TRichCharFormat& defaults,
                          TRichAlignment defaultAlignment) {
    return TRtfReader(rtf, defaults, defaultAlignment).Read();
}

}  // namespace klv
