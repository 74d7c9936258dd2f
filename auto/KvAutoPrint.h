#pragma once
// TKvAutoPrint: the base of the automatic reports, which print data without a designed report:
// page header and footer lines in the macro language of MacroLine.h, a grid-line pen,
// alternating row colours (Style), highlight rules and a hook around every drawn text. The
// reports draw straight onto the current page's recording canvas; coordinates are screen pixels.

#include "auto/KlvStyle.h"
#include "auto/MacroLine.h"
#include "model/DataManager.h"
#include "model/KlvHighLight.h"
#include "model/PrintBaseComponent.h"
#include "platform/core/Strings.h"
#include "platform/gfx/Pen.h"

#include <functional>
#include <vector>

namespace klv {

class TCanvas;
struct TRect;

// Called before a text is drawn; clearing drawDefault draws nothing and uses resultHeight.
using TOnDrawTextEvent = std::function<void(TCanvas& canvas, QString& text, TRect& rect,
                                            unsigned& flags, int& resultHeight, bool& drawDefault)>;

// Text-drawing flags of a cell or line: no prefix processing, tabs expanded, the alignment.
unsigned AlignFlags(TAlignment alignment);
inline constexpr unsigned WordWrapFlag = 0x10;  // DT_WORDBREAK

class TKvAutoPrint : public TKvPrintComponent {
public:
    explicit TKvAutoPrint(TComponent* owner = nullptr);
    ~TKvAutoPrint() override;
    // Published: Style, MacroChar ("%"), WordWrap (false), Header, HeaderFont, Footer,
    // FooterFont, HighLights (and the printable component's properties).
    KLV_CLASSINFO()

    TKlvStyle& Style() { return FStyle; }
    const TKlvStyle& Style() const { return FStyle; }
    void SetStyle(const TKlvStyle& value) { FStyle.Assign(value); }
    QChar MacroChar() const { return FMacroChar; }
    // Also replaces the old character by the new one in every header and footer line.
    void SetMacroChar(QChar value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }
    // Defaults: "%A%L%DT%FB" and a blank line; the footer "%A%R page #%PN/Sheet%BN".
    TStringList& Header() { return FHeader; }
    void SetHeader(const TStrings& value) { FHeader.Assign(value); }
    TStringList& Footer() { return FFooter; }
    void SetFooter(const TStrings& value) { FFooter.Assign(value); }
    TFont& HeaderFont() { return FHeaderFont; }
    void SetHeaderFont(const TFont& value) { FHeaderFont.Assign(value); }
    TFont& FooterFont() { return FFooterFont; }
    void SetFooterFont(const TFont& value) { FFooterFont.Assign(value); }
    TKlvHighLights& HighLights() { return FHighLights; }
    void SetHighLights(const TKlvHighLights& value) { FHighLights.Assign(value); }
    TPen& GridLine() { return FGridLine; }  // colour clBtnShadow
    const TPen& GridLine() const { return FGridLine; }
    void SetGridLine(const TPen& value) { FGridLine.Assign(value); }

    TOnDrawTextEvent OnDrawText;

    // A new page, then the per-page header lines at the top and the per-page footer lines at
    // the bottom, which raise the page's lower limit by their height; the titles become due.
    void NewPage(bool isNewBar) override;

    // Draws (or with DT_CALCRECT measures) a text after the first highlight whose condition
    // holds set its font and background, through OnDrawText; returns the height.
    int KlvDrawText(TCanvas& canvas, const QString& text, unsigned flags, TRect& rect);
    // Prints or measures the lines that belong to per-page or once-only calls from
    // intCurHeight down; returns their height (drawing also moves intCurHeight below them).
    int PrintStrings(const TStrings& lines, const TFont& font, bool perPage, bool measureOnly);

    // The datasets expressions of highlights and totals may name.
    TKlvDataManager& DataManager() { return FDataManager; }

protected:
    // Makes `value` the source in `source` when it implements the widget interface I (or is
    // none), keeping the free notice that clears the source in step; anything else is refused.
    template <class I>
    void LinkSource(TComponent*& source, TComponent* value) {
        if ((value && !dynamic_cast<I*>(value)) || value == source) return;
        if (source) source->RemoveFreeNotification(this);
        source = value;
        if (source) source->FreeNotification(this);
    }

    // Raises msg::PropertyNotSpecified "Property %s wasn't specified." naming the property.
    [[noreturn]] void RaisePropertyNotSpecified(const QString& property);

    // Page width less the left and right offsets, at least 1 pixel.
    int PrintableWidth() const;
    // What the macros show on the current page.
    TMacroContext MacroContext() const;
    // Fills the data manager from the owner's datasets, `main` first, when it has none.
    void FillDataManager(TDataSet* main);

    // The grid lines of a table row at y, h high, on a strip `stripWidth` wide from the page's
    // left offset: the top and bottom lines across it, and column lines at its right end and
    // `gap` left of every printed cell (`x`: cell lefts from the left offset, -1 not printed).
    void DrawRowLines(int y, int h, int stripWidth, const std::vector<int>& x, int gap, bool top,
                      bool bottom, bool columns);

    bool boolNeedPrintHeaderGrid = false;  // set by every new page: the column titles are due

private:
    void DrawBevel(TCanvas& canvas, TBevels bevel, const TRect& rect);

    TKlvStyle FStyle;
    QChar FMacroChar = u'%';
    bool FWordWrap = false;
    TStringList FHeader;
    TStringList FFooter;
    TFont FHeaderFont;
    TFont FFooterFont;
    TKlvHighLights FHighLights{this};
    TPen FGridLine;
    TKlvDataManager FDataManager;
};

}  // namespace klv
