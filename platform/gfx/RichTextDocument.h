#pragma once
// TRichTextDocument: formatted text as the rich-text layer holds it: paragraphs of runs, each
// run one character format. The RTF reader builds it; RichTextLayout lays it out and draws it.
//
// Units follow RTF: font sizes in half points, indents and spacing in twips (1/1440 inch).
// Inside a run's text, U+2028 is a line break within the paragraph (RTF \line) and '\t' a tab.

#include "platform/gfx/Color.h"

#include <QString>
#include <vector>

namespace klv {

enum class TRichAlignment { raLeft, raCenter, raRight, raJustify };

inline constexpr char16_t kRichLineBreak = u'\u2028';

struct TRichCharFormat {
    QString FontName = QStringLiteral("Arial");
    int HalfPoints = 20;  // 10 points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clWindowText;
    friend bool operator==(const TRichCharFormat&, const TRichCharFormat&) = default;
};

struct TRichRun {
    QString Text;
    TRichCharFormat Format;
};

struct TRichParagraph {
    TRichAlignment Alignment = TRichAlignment::raLeft;
    int LeftIndent = 0;       // twips
    int RightIndent = 0;      // twips
    int FirstLineIndent = 0;  // twips, relative to LeftIndent (may be negative)
    int SpaceBefore = 0;      // twips
    int SpaceAfter = 0;       // twips
    std::vector<TRichRun> Runs;
    // Format of the paragraph mark: gives an empty paragraph its line height.
    TRichCharFormat MarkFormat;
};

struct TRichTextDocument {
    std::vector<TRichParagraph> Paragraphs;
    int DefaultTabWidth = 720;  // twips between default tab stops

    bool Empty() const;
    // All text, paragraphs separated by "\n" (line breaks as "\n" too): what a reader sees.
    QString PlainText() const;

    // A document of plain text in one format: one paragraph per line (CR, LF or CR LF).
    static TRichTextDocument FromPlainText(const QString& text, const TRichCharFormat& format,
                                           TRichAlignment alignment = TRichAlignment::raLeft);
};

}  // namespace klv
