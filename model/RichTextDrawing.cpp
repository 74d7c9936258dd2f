// Drawing of TKvRichText through the rich-text layer (RTF reader and format-range layout).

#include "model/KvRichText.h"

#include "model/ControlDrawing.h"
#include "model/ImageDrawing.h"
#include "model/Kalvento.h"
#include "platform/core/CodePage.h"
#include "platform/core/FileIO.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/RichTextLayout.h"
#include "platform/gfx/RtfReader.h"
#include "platform/gfx/Screen.h"

namespace klv {

namespace {

TRichCharFormat FormatOf(const TFont& font) {
    TRichCharFormat format;
    format.FontName = font.Name();
    // A 12 point font becomes 24 half points; a size of zero or less becomes 1.
    format.HalfPoints = std::max(1, 2 * font.Size());
    format.Bold = font.Style().Contains(TFontStyle::fsBold);
    format.Italic = font.Style().Contains(TFontStyle::fsItalic);
    format.Underline = font.Style().Contains(TFontStyle::fsUnderline);
    format.StrikeOut = font.Style().Contains(TFontStyle::fsStrikeOut);
    format.Color = font.Color();
    return format;
}

TRichAlignment AlignmentOf(TAlignment alignment) {
    switch (alignment) {
    // Left alignment leaves the switch, so it shares the final return with any value outside the
    // enumeration.
    case TAlignment::taLeftJustify: break;
    case TAlignment::taRightJustify: return TRichAlignment::raRight;
    case TAlignment::taCenter: return TRichAlignment::raCenter;
    }
    return TRichAlignment::raLeft;
}

// The document to show: the file, else the field the Expression names (a blob holds rich text,
// any other field plain text), else the text stored with the control. Sources that fail to load
// give an empty document.
TRichTextDocument LoadDocument(const TKvRichText& control) {
    const TRichCharFormat format = FormatOf(control.Font());
    const TRichAlignment alignment = AlignmentOf(control.Alignment());
    // The bytes themselves decide the format, not the file's extension or the field's type.
    // Anything that does not look like RTF is read as ANSI text in the control's own font and
    // alignment.
    auto fromBytes = [&](const QByteArray& bytes) {
        return LooksLikeRtf(bytes)
                   ? ReadRtf(bytes, format, alignment)
                   : TRichTextDocument::FromPlainText(FromAnsi(bytes), format, alignment);
    };
    // The first source that is set is final: a file that cannot be read, or an expression naming
    // an unknown field, shows nothing even when the control has stored text.
    try {
        if (!control.FileName().isEmpty()) return fromBytes(ReadWholeFile(control.FileName()));
        if (!control.Expression().isEmpty()) {
            const TDataSet* dataset = control.GetDatasetByName(control.Expression());
            const TField* field =
                dataset ? dataset->FindField(FieldPart(control.Expression())) : nullptr;
            if (!field) return {};
            if (field->IsBlob()) return fromBytes(field->AsBytes());
            return TRichTextDocument::FromPlainText(field->AsString(), format, alignment);
        }
        return fromBytes(control.RichText());
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

int TKvRichText::Draw(TCanvas& canvas, TRect& rect, int bandHeight, unsigned flags) {
    int h = TKlvControl::Draw(canvas, rect, bandHeight, flags);
    const bool generating = IsGenerating(*this);
    // Outside generation only a file is loaded and shown; a control that relies on a field or its
    // stored text draws its name instead.
    if (!FileName().isEmpty() || generating) {
        const int ppi = ScreenPixelsPerInch();
        // The layout works in twips, 1440 to the inch: at 96 pixels per inch a pixel is 15 twips,
        // so a width of 200 becomes 3000.
        const TRect twips{PixelsToTwips(rect.Left, ppi), PixelsToTwips(rect.Top, ppi),
                          PixelsToTwips(rect.Right, ppi), PixelsToTwips(rect.Bottom, ppi)};
        // The layout also runs when only measuring, with drawing turned off, because its bottom
        // edge gives the stretched height.
        const int bottom =
            FormatRichTextRange(canvas, LoadDocument(*this), twips, ppi, !(flags & DT_CALCRECT));
        // The bottom is a position, not a height: from top 1500 to bottom 4500 is 3000 twips, or
        // 200 pixels at 96 per inch, and a frame of width 1 makes it 202. Without Stretch the base
        // class's height stands.
        if (Stretch()) h = TwipsToPixels(bottom - twips.Top, ppi) + 2 * Frame().Width();
    } else if (!(flags & DT_CALCRECT)) {
        // Draws in a copy, so the caller's rect stays as it was. DT_NOPREFIX keeps an ampersand in
        // the name from turning into an underline.
        TRect r = rect;
        canvas.DrawText(DisplayName(), r, DT_NOPREFIX);
    }
    return h;
}

}  // namespace klv
