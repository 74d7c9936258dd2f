#pragma once
// Reads Rich Text Format into a TRichTextDocument.
//
// The subset is the one real documents (word processors, the rich-text controls of desktop
// applications) write for running text: groups; \fonttbl with \fcharset; \colortbl; \b \i \ul
// (\ulnone, \ulw, \uld, \uldb) \strike, each switched off by a 0 argument; \fs; \f; \cf; \plain;
// \par \sect \page \row (paragraph ends); \pard with \ql \qc \qr \qj \li \ri \fi \sb \sa;
// \line; \tab and \cell (a tab); \binN (N raw bytes, skipped); \'hh in the code page of the current
// font's \fcharset, else \ansicpg, else Windows-1252; \uN (negative N counts from 65536) followed
// by \ucN fallback characters that are skipped; \deff, \deftab; the typographic symbols (\emdash,
// \bullet, \lquote ...); \~ \_ \- \\ \{ \}. Other control words are ignored; groups that start with
// \* and the destinations that hold no running text (\stylesheet, \info, \pict, \header, \fldinst
// ...) are skipped whole.
//
// The reader is lenient, as a rich-text control is: unbalanced braces, a missing header, bad
// hex digits or a cut-off file give the text read so far and never raise. Groups nested deeper
// than kMaxRtfDepth are skipped with their content.

#include "platform/gfx/RichTextDocument.h"

#include <QByteArrayView>

namespace klv {

inline constexpr int kMaxRtfDepth = 256;

// True when the bytes begin (after blanks) with "{\rtf".
bool LooksLikeRtf(QByteArrayView bytes);

// `defaults`: the format of text the document does not format itself (the font a rich-text
// control was given; \plain returns to it), and the alignment of paragraphs without \qx.
TRichTextDocument ReadRtf(QByteArrayView rtf, const TRichCharFormat& defaults = {},
                          TRichAlignment defaultAlignment = TRichAlignment::raLeft);

}  // namespace klv
