/*
 * Draws what automatic reports share on a page: header and footer lines with macros, highlighted
 * text, bevels and grid lines. NewPage opens the page and has PrintStrings print the header and
 * then the footer; PrintStrings expands each line with the values from MacroContext and draws it
 * through KlvDrawText, then adds its bevel. The parts communicate through intCurHeight, the next
 * free vertical position, and intMaxPageHeight, the lower limit of the usable area, so the order
 * in which they run decides where things land.
 */
#include "auto/KvAutoPrint.h"

#include "expr/Expression.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/Picture.h"
#include "platform/gfx/TextLayout.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QFileInfo>
#include <algorithm>

namespace klv {

namespace {

// The condition is evaluated by itself, with no total type and null running values. The conversion
// to a boolean is inside the try as well, so a result that throws there also counts as not
// holding.
bool HighlightHolds(const IKlvDatasetLookup& manager, const QString& expression) {
    try {
        const Variant value =
            GetCalculatedValue(&manager, expression, QString(), TCalcType::ctNothing,
                               Variant::Null(), Variant::Null(), {});
        return value.AsBoolean();
    } catch (const std::exception&) {
        return false;  // a rule whose condition cannot be evaluated is skipped
    }
}

}  // namespace

// DT_NOPREFIX keeps an ampersand in the data as a character instead of an underline mark. Left
// alignment is also the result for a value outside the enum.
unsigned AlignFlags(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taRightJustify: return DT_NOPREFIX | DT_EXPANDTABS | DT_RIGHT;
    case TAlignment::taCenter: return DT_NOPREFIX | DT_EXPANDTABS | DT_CENTER;
    case TAlignment::taLeftJustify: break;
    }
    return DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT;
}

TKvAutoPrint::TKvAutoPrint(TComponent* owner) : TKvPrintComponent(owner) {
    FHeader.Add(QStringLiteral("%A%L%DT%FB"));
    FHeader.Add(QStringLiteral(" "));
    FFooter.Add(QStringLiteral("%A%R") + GetString(0, msg::PageNumber) + QStringLiteral("%PN/") +
                GetString(0, msg::Sheet) + QStringLiteral("%BN"));
    FGridLine.SetColor(clBtnShadow);
}

TKvAutoPrint::~TKvAutoPrint() = default;

const TClassInfo& TKvAutoPrint::StaticClassInfo() {
    using A = TKvAutoPrint;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<A>(QStringLiteral("TKvAutoPrint"), &TKvPrintComponent::StaticClassInfo())
            .Object("Style", "TKlvStyle", [](const A& a) { return &a.FStyle; })
            .String("MacroChar", [](const A& a) { return QString(a.FMacroChar); },
                    [](A& a, const QString& v) {
                        // An empty string has no first character and leaves the macro character
                        // alone; of a longer string only the first character counts.
                        if (!v.isEmpty()) a.SetMacroChar(v[0]);
                    })
            .Boolean("WordWrap", &A::WordWrap, &A::SetWordWrap).Default(false)
            .Object("Header", "TStrings", [](const A& a) { return &a.FHeader; })
            .Object("HeaderFont", "TFont", [](const A& a) { return &a.FHeaderFont; })
            .Object("Footer", "TStrings", [](const A& a) { return &a.FFooter; })
            .Object("FooterFont", "TFont", [](const A& a) { return &a.FFooterFont; })
            .Object("HighLights", "TKlvHighLights", [](const A& a) { return &a.FHighLights; })
            .Method("OnDrawText", QStringLiteral("TOnDrawTextEvent"))
            .Build();
    // clang-format on
    return info;
}

// The header and footer are rewritten while FMacroChar still holds the old character, which the
// replacement needs; storing the new one first would leave the old macros in the lines
// unrecognised.
void TKvAutoPrint::SetMacroChar(QChar value) {
    if (value == FMacroChar) return;
    for (TStringList* lines : {&FHeader, &FFooter})
        for (int i = 0; i < lines->Count(); ++i)
            lines->SetStrings(i, ReplaceMacroChar(lines->Strings(i), FMacroChar, value));
    FMacroChar = value;
}

void TKvAutoPrint::RaisePropertyNotSpecified(const QString& property) {
    throw EInvalidOperation(
        Format(GetString(GetLanguageShift(), msg::PropertyNotSpecified), {property}));
}

// Never below 1, even without a page or with offsets wider than the page, so callers can divide by
// it.
int TKvAutoPrint::PrintableWidth() const {
    const TPageInfo* page = CurrentPage();
    if (!page) return 1;
    return std::max(1, page->PageWidth() - page->OffsetLeft - page->OffsetRight);
}

TMacroContext TKvAutoPrint::MacroContext() const {
    TMacroContext context;
    context.MacroChar = FMacroChar;
    // The page and bar counters start at 0, while the printed numbers start at 1.
    context.Page = intCurPage + 1;
    context.PageCount = NumPages();
    context.Bar = intCurBar + 1;
    context.BarCount = std::max(1, NumBars());
    // The clock is read once, so date, time and the combined text agree even when midnight passes
    // in between.
    const TDateTime now = Now();
    context.Date = DateToStr(now);
    context.Time = TimeToStr(now);
    context.DateTime = DateTimeToStr(now);
    return context;
}

// Fills the list only while it is empty. KlvDrawText calls this with null, so a main dataset has
// to be passed in before the first text is drawn, or it is ignored once that call has found any
// dataset.
void TKvAutoPrint::FillDataManager(TDataSet* main) {
    if (FDataManager.DatasetCount() == 0) FDataManager.FillDatasetList(Owner(), main);
}

// Serves both drawing and measuring (DT_CALCRECT in flags) and returns the text height in both
// cases. Highlight fonts are applied when measuring too, because they change the height.
int TKvAutoPrint::KlvDrawText(TCanvas& canvas, const QString& text, unsigned flags, TRect& rect) {
    FillDataManager(nullptr);
    for (int i = 0; i < FHighLights.Count(); ++i) {
        const TKlvHighLight* rule = FHighLights.Items(i);
        if (!HighlightHolds(FDataManager, rule->Expression())) continue;
        canvas.SetFont(rule->Font());
        // White stands for no background, and a measuring call must not paint.
        if (rule->Color() != clWhite && !(flags & DT_CALCRECT)) {
            canvas.Brush().SetStyle(TBrushStyle::bsSolid);
            canvas.Brush().SetColor(rule->Color());
            canvas.FillRect(rect);
            canvas.Brush().SetStyle(TBrushStyle::bsClear);
        }
        // The first rule that holds wins; later rules are not evaluated, so their order in the
        // list is their priority.
        break;
    }
    QString shown = text;
    int height = 0;
    bool drawDefault = true;
    // The handler runs on measuring calls as well. If it clears drawDefault, its own height is
    // returned and takes the place of the default drawing's.
    if (OnDrawText) OnDrawText(canvas, shown, rect, flags, height, drawDefault);
    if (!drawDefault) return height;
    return canvas.DrawText(shown, rect, flags);
}

void TKvAutoPrint::DrawBevel(TCanvas& canvas, TBevels bevel, const TRect& r) {
    auto line = [&canvas](int x1, int y1, int x2, int y2) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    switch (bevel) {
    case TBevels::bvNone: break;
    case TBevels::bvTopLine: line(r.Left, r.Top, r.Right, r.Top); break;
    case TBevels::bvBottomLine: line(r.Left, r.Bottom, r.Right, r.Bottom); break;
    case TBevels::bvLeftLine: line(r.Left, r.Top, r.Left, r.Bottom); break;
    case TBevels::bvRightLine: line(r.Right, r.Top, r.Right, r.Bottom); break;
    case TBevels::bvHCenterLine:
        line(r.Left, (r.Top + r.Bottom) / 2, r.Right, (r.Top + r.Bottom) / 2);
        break;
    case TBevels::bvVCenterLine:
        line((r.Left + r.Right) / 2, r.Top, (r.Left + r.Right) / 2, r.Bottom);
        break;
    case TBevels::bvFrame:
        // The rectangle is drawn after the text it surrounds; a filled brush would cover that
        // text.
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        canvas.Rectangle(r);
        break;
    }
}

// Handles only the lines whose PerPage equals perPage and returns their total height. A drawing
// call moves intCurHeight down by that total; a measuring call leaves it alone, so the caller can
// reserve the space first. Without a canvas or a page the result is 0.
int TKvAutoPrint::PrintStrings(const TStrings& lines, const TFont& font, bool perPage,
                               bool measureOnly) {
    TCanvas* canvas = MFCanvas();
    const TPageInfo* page = CurrentPage();
    if (!canvas || !page) return 0;
    const int left = page->OffsetLeft;
    const int right = page->PageWidth() - page->OffsetRight;
    canvas->SetFont(font);
    const TMacroContext context = MacroContext();
    QString imageFile;
    TImageAlign imageAlign = TImageAlign::iaWholePage;
    int total = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const TMacroLine line = EvaluateMacro(lines.Strings(i), context);
        // Skipped before the picture test, so a picture named in a line of the other kind does not
        // suppress text here.
        if (line.PerPage != perPage) continue;
        if (line.HasImage && imageFile.isEmpty()) {
            imageFile = line.ImageFile;
            imageAlign = line.ImageAlign;
        }
        if (!imageFile.isEmpty())
            continue;  // a line naming a picture, and every line after it, shows no text
        // A line without text is drawn as one space, so it is still measured as a line instead of
        // as an empty string.
        const QString text = line.Text.isEmpty() ? QStringLiteral(" ") : line.Text;
        TRect rect{left, intCurHeight + total, right, intMaxPageHeight};
        unsigned flags = AlignFlags(line.Alignment) | (FWordWrap ? WordWrapFlag : 0u);
        if (measureOnly) flags |= DT_CALCRECT;
        const int height = KlvDrawText(*canvas, text, flags, rect);
        // The bevel comes after the text because its rectangle needs the height that the drawing
        // returned.
        if (!measureOnly)
            DrawBevel(*canvas, line.Bevel,
                      {left, intCurHeight + total, right, intCurHeight + total + height});
        intLastPageHeight = height;
        total += height;
    }
    if (!imageFile.isEmpty() && QFileInfo::exists(imageFile)) {
        TPicture picture;
        try {
            picture.LoadFromFile(imageFile);
        } catch (const std::exception&) {
            picture.Clear();  // an unreadable picture is left out like a missing one
        }
        if (!picture.Empty()) {
            // A top or bottom picture reserves at least its own height: with 40 pixels of text
            // before it and a picture 60 high, total becomes 60. A whole-page picture lies behind
            // the content and reserves nothing.
            if (imageAlign != TImageAlign::iaWholePage) total = std::max(total, picture.Height());
            if (!measureOnly) {
                TRect target;
                switch (imageAlign) {
                case TImageAlign::iaTopPage:
                    target = {left, page->OffsetTop, right, page->OffsetTop + total};
                    break;
                case TImageAlign::iaBottomPage:
                    target = {left, page->PageHeight() - page->OffsetTop - total, right,
                              intMaxPageHeight};
                    break;
                case TImageAlign::iaWholePage:
                    target = {left, page->OffsetTop, right, intMaxPageHeight};
                    break;
                }
                canvas->StretchDraw(target, *picture.Graphic());
            }
        }
    }
    if (!measureOnly) intCurHeight += total;
    return total;
}

// Takes the positions in x relative to the page's left offset, with -1 for a column not on this
// strip, as StripPositions returns them. A page and its canvas must be open. Each column line
// stands one gap left of the text: offset 20, position 55 and gap 5 put it at 70.
void TKvAutoPrint::DrawRowLines(int y, int h, int stripWidth, const std::vector<int>& x, int gap,
                                bool top, bool bottom, bool columns) {
    TCanvas& canvas = *MFCanvas();
    const int left = CurrentPage()->OffsetLeft;
    canvas.SetPen(FGridLine);
    auto line = [&canvas](int x1, int y1, int x2, int y2) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    if (top) line(left, y, left + stripWidth, y);
    if (bottom) line(left, y + h, left + stripWidth, y + h);
    if (!columns) return;
    // Closes the right side, since the loop below draws only the left edge of each column.
    line(left + stripWidth, y, left + stripWidth, y + h);
    for (int position : x)
        if (position >= 0) line(left + position - gap, y, left + position - gap, y + h);
}

// The footer is measured, printed at the bottom and then cut off the usable area. With
// intMaxPageHeight 1000 and a footer of 60, it is printed from 940 on, and the body may then use
// the page down to 940.
void TKvAutoPrint::NewPage(bool isNewBar) {
    TKvPrintComponent::NewPage(isNewBar);
    boolNeedPrintHeaderGrid = true;
    PrintStrings(FHeader, FHeaderFont, true, false);
    const int footer = PrintStrings(FFooter, FFooterFont, true, true);
    const int afterHeader = intCurHeight;
    intCurHeight = intMaxPageHeight - footer;
    PrintStrings(FFooter, FFooterFont, true, false);
    // Lowered only after the footer is printed, because PrintStrings takes intMaxPageHeight as the
    // bottom of its text rectangles.
    intMaxPageHeight -= footer;
    // Printing the footer moved intCurHeight to the bottom of the page; the body has to continue
    // right below the header.
    intCurHeight = afterHeader;
}

}  // namespace klv
