#pragma once
// TKlvControl: a control placed on a band of a report (text, expression, shape, picture, ...),
// and the base of TKlvBand itself.
//
// A control is a lightweight visual object: position, size, font, visibility and hint, without a
// window of its own. The design surface shows and drags it; generation only reads its data and
// calls Draw. Geometry is in screen pixels; Left runs across the whole multi-bar design width.
//
// Ownership: the band owns its controls (as their TComponent owner and in Objects); each control
// owns its frame, print-when condition, highlights and comments by value. ParentBand and Kalvento
// are links, not owners: a control removes itself from its band's Objects when it is destroyed.

#include "model/KlvFrame.h"
#include "model/KlvHighLight.h"
#include "model/KvPrintWhen.h"
#include "platform/core/Component.h"
#include "platform/core/Strings.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Variant.h"
#include "platform/data/FieldType.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/DrawTextFlags.h"  // of Draw (DT_CALCRECT: measure only)
#include "platform/gfx/Font.h"

#include <cstdint>

namespace klv {

class TCanvas;
class TDataSet;
class TKalvento;
class TKlvBand;
struct TRect;

enum class TKlvObjectPosition { opDesigned, opTopBand, opBottomBand, opCenterBand };
enum class TKlvControlState { scsNothing, scsResize, scsMove };
enum class TKlvControlResize {
    scrLeftTop,
    scrTop,
    scrRightTop,
    scrLeft,
    scrRight,
    scrLeftBottom,
    scrBottom,
    scrRightBottom,
    scrNone
};
enum class TKlvSelectMode { kvSelect, kvUnSelect, kvRevert, kvBandUnSelect };
const QStringList& AlignmentNames();  // TAlignment members in ordinal order
const QStringList& KlvObjectPositionNames();

// Designer window messages sent through UpdateDesigner (WM_USER + 10000 + k).
inline constexpr int WMChangeSelected = 11024;
inline constexpr int WMInsertedControl = 11025;
inline constexpr int WMBandChanged = 11030;  // wParam: the band's index

class TKlvControl : public TComponent {
public:
    // With a band as owner the control takes that band as ParentBand, the band's report and the
    // report's font (it is not appended to Objects: AddElement and the reader do that).
    explicit TKlvControl(TComponent* owner = nullptr);
    ~TKlvControl() override;

    // Published, in this order: Left (10), Top (40), Width (50), Height (20; bands 100), Visible
    // (true), Hint, DisplayName, Frame, Alignment (taLeftJustify), Transparent (true),
    // BrushStyle (bsSolid), Comments, HighLights, ObjectPosition (opDesigned), BackColor
    // (clWhite), KvPrintWhen, Font, and the designer's mouse events.
    KLV_CLASSINFO()

    // --- lightweight-control part ----------------------------------------------------------
    int Left() const { return FLeft; }
    void SetLeft(int value) { FLeft = value; }
    int Top() const { return FTop; }
    void SetTop(int value) { FTop = value; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    int Height() const { return FHeight; }
    virtual void SetHeight(int value) { FHeight = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& value) { FHint = value; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value) { FFont.Assign(value); }

    // --- published ---------------------------------------------------------------------------
    const QString& DisplayName() const { return FDisplayName; }
    // Also sets the hint when the hint is empty or still equal to the old display name.
    void SetDisplayName(const QString& value);
    TKlvFrame& Frame() { return FFrame; }
    const TKlvFrame& Frame() const { return FFrame; }
    void SetFrame(const TKlvFrame& value) { FFrame.Assign(value); }
    TAlignment Alignment() const { return FAlignment; }
    virtual void SetAlignment(TAlignment value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TBrushStyle BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(TBrushStyle value) { FBrushStyle = value; }
    TStringList& Comments() { return FComments; }
    const TStringList& Comments() const { return FComments; }
    void SetComments(const TStrings& value) { FComments.Assign(value); }
    TKlvHighLights& HighLights() { return FHighLights; }
    const TKlvHighLights& HighLights() const { return FHighLights; }
    void SetHighLights(const TKlvHighLights& value) { FHighLights.Assign(value); }
    TKlvObjectPosition ObjectPosition() const { return FObjectPosition; }
    void SetObjectPosition(TKlvObjectPosition value) { FObjectPosition = value; }
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor value) { FBackColor = value; }
    TKvPrintWhen& KvPrintWhen() { return FKvPrintWhen; }
    const TKvPrintWhen& KvPrintWhen() const { return FKvPrintWhen; }
    void SetKvPrintWhen(const TKvPrintWhen& value) { FKvPrintWhen.Assign(value); }

    // --- public ------------------------------------------------------------------------------
    bool Selected() const { return FSelected; }
    // Selecting a band first unselects the other bands; a change repaints and tells the designer.
    void SetSelected(bool value);
    TKlvControlState KlvControlState() const { return FKlvControlState; }
    void SetKlvControlState(TKlvControlState value);
    const Variant& PrevValue() const { return FPrevValue; }
    void SetPrevValue(const Variant& value) { FPrevValue = value; }
    const Variant& CurValue() const { return FCurValue; }
    void SetCurValue(const Variant& value) { FCurValue = value; }
    // Result of the print-when test; written by the value tracking of the engine.
    bool CanBePrinted() const { return FCanBePrinted; }
    void SetCanBePrinted(bool value) { FCanBePrinted = value; }
    // Position in the parent band's Objects (for a band: in the report's Bands), -1 if none.
    virtual int Index() const;
    TKlvBand* ParentBand() const { return FParentBand; }
    // Links the control to `band` (and to the band's report); does not touch Objects.
    void SetParentBand(TKlvBand* band);
    TKalvento* Kalvento() const { return FKalvento; }
    void SetKalvento(TKalvento* report) { FKalvento = report; }
    // The language shift of the report's texts (GetString), 0 (English) without a report.
    int LanguageShift() const;

    // Computes CurValue for the current record; nothing in the base class.
    virtual void UpdateCurValue() {}
    // True when CurValue or PrevValue is empty or null, or the two differ.
    virtual bool ValueChanged();
    // Draws into `rect` (screen pixels; may grow its bottom) on a band of `bandHeight` and
    // returns the height used; with DT_CALCRECT in `flags` it only measures. The base paints the
    // background, highlights and frame and shrinks `rect` by the frame width (ControlDrawing.cpp);
    // each class draws its content after it.
    virtual int Draw(TCanvas& canvas, TRect& rect, int bandHeight, unsigned flags);

    // Appends the control to `target`'s Objects, removes it from its old band's and resets the
    // designer state.
    void MoveToBand(TKlvBand* target);
    // The dataset an expression refers to: the report's DataSet when it holds no "."; otherwise
    // the data manager's first dataset whose component name, or else whose caption, equals the
    // text before the first "." (ignoring case); nullptr when none matches.
    TDataSet* GetDatasetByName(const QString& expression) const;
    // Sends `message` to the designer of the control's report (TKalvento::OnDesignerMessage);
    // 0 when no designer listens.
    static intptr_t UpdateDesigner(TKlvControl* control, int message, intptr_t wParam,
                                   intptr_t lParam);
    // Asks the designer to repaint the control.
    void Invalidate();

    void SetParentComponent(TComponent* parent) override;

    // Designer interaction state.
    int32_t StartMouseDownX = 0;
    int32_t StartMouseDownY = 0;
    TKlvControlResize KlvControlResize = TKlvControlResize::scrNone;

protected:
    // Height a new object of the class has; Height stores only when it differs.
    virtual int DefaultHeight() const { return 20; }

private:
    Variant FPrevValue = Variant::Null();
    Variant FCurValue = Variant::Null();
    bool FCanBePrinted = true;
    TKvPrintWhen FKvPrintWhen;
    TKlvHighLights FHighLights{this};
    QString FDisplayName;
    bool FSelected = false;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TKlvFrame FFrame;
    TBrushStyle FBrushStyle = TBrushStyle::bsSolid;
    TStringList FComments;
    TKlvObjectPosition FObjectPosition = TKlvObjectPosition::opDesigned;
    TColor FBackColor = clWhite;
    TKlvBand* FParentBand = nullptr;
    TKlvControlState FKlvControlState = TKlvControlState::scsNothing;
    TKalvento* FKalvento = nullptr;

    int FLeft = 10;
    int FTop = 40;
    int FWidth = 50;
    int FHeight = 20;
    bool FVisible = true;
    bool FTransparent = true;
    QString FHint;
    TFont FFont;
};

// Class table of a control class registered for streaming: the registry checks descent with it.
bool IsKlvControlClass(const TClassInfo* info);

}  // namespace klv
