/*
 * Implements what all controls share: links to band and report, change notices to the designer,
 * value comparison and dataset lookup. The band link leads to the report, which supplies the font,
 * the language and the designer callbacks. Setters that affect the picture end in Invalidate,
 * which does nothing when no report or listener is attached. Membership in a band has three parts,
 * namely ownership, the Objects list and the parent link, and MoveToBand changes all of them
 * together.
 */
#include "model/KlvControl.h"

#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/KlvBand.h"
#include "platform/data/DataSet.h"
#include "platform/gfx/Rect.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

namespace klv {

const QStringList& AlignmentNames() {
    static const QStringList names = {QStringLiteral("taLeftJustify"),
                                      QStringLiteral("taRightJustify"), QStringLiteral("taCenter")};
    return names;
}

// Listed in the order of TKlvObjectPosition, so opCenterBand is at index 3.
const QStringList& KlvObjectPositionNames() {
    static const QStringList names = {QStringLiteral("opDesigned"), QStringLiteral("opTopBand"),
                                      QStringLiteral("opBottomBand"),
                                      QStringLiteral("opCenterBand")};
    return names;
}

// The band is linked first because that sets FKalvento, which both the font and the language of
// the default name depend on. Without a band the control keeps its own default font and the name
// comes from shift 0.
TKlvControl::TKlvControl(TComponent* owner) : TComponent(owner) {
    FFrame.SetParent(this);
    FFrame.OnChange = [this](TKlvFrame&) { Invalidate(); };
    if (auto band = dynamic_cast<TKlvBand*>(owner)) {
        SetParentBand(band);
        if (FKalvento) FFont.Assign(FKalvento->Font());
    }
    SetDisplayName(GetString(LanguageShift(), msg::NewControlName));
}

int TKlvControl::LanguageShift() const { return FKalvento ? FKalvento->GetLanguageShift() : 0; }

TKlvControl::~TKlvControl() {
    // Takes the control out of the band's list so that Objects keeps no pointer to a destroyed
    // control.
    if (FParentBand) FParentBand->RemoveObject(this);
}

// Height has no fixed default because it varies by class: a height of 100 is stored for a plain
// control, whose default is 20, but not for a band.
const TClassInfo& TKlvControl::StaticClassInfo() {
    using C = TKlvControl;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<C>(QStringLiteral("TKlvControl"), &TComponent::StaticClassInfo())
            .Integer("Left", &C::Left, &C::SetLeft).Default(10)
            .Integer("Top", &C::Top, &C::SetTop).Default(40)
            .Integer("Width", &C::Width, &C::SetWidth).Default(50)
            .Integer("Height", &C::Height, &C::SetHeight).NoDefault()
                .Stored([](const C& c) { return c.Height() != c.DefaultHeight(); })
            .Boolean("Visible", &C::Visible, &C::SetVisible).Default(true)
            .String("Hint", &C::Hint, &C::SetHint)
            .String("DisplayName", &C::DisplayName, &C::SetDisplayName)
            .Object("Frame", "TKlvFrame", [](const C& c) { return &c.Frame(); })
            .Enum("Alignment", "TAlignment", AlignmentNames(), &C::Alignment, &C::SetAlignment)
                .Default(TAlignment::taLeftJustify)
            .Boolean("Transparent", &C::Transparent, &C::SetTransparent).Default(true)
            .Enum("BrushStyle", "TBrushStyle", BrushStyleNames(), &C::BrushStyle, &C::SetBrushStyle)
                .Default(TBrushStyle::bsSolid)
            .Object("Comments", "TStrings", [](const C& c) { return &c.Comments(); })
            .Object("HighLights", "TKlvHighLights", [](const C& c) { return &c.HighLights(); })
            .Enum("ObjectPosition", "TKlvObjectPosition", KlvObjectPositionNames(), &C::ObjectPosition,
                  &C::SetObjectPosition)
                .Default(TKlvObjectPosition::opDesigned)
            .Integer("BackColor", &C::BackColor, &C::SetBackColor).Type(QStringLiteral("TColor")).Default(clWhite)
            .Object("KvPrintWhen", "TKvPrintWhen", [](const C& c) { return &c.KvPrintWhen(); })
            .Object("Font", "TFont", [](const C& c) { return &c.Font(); })
            .Build();
    // clang-format on
    return info;
}

bool IsKlvControlClass(const TClassInfo* info) {
    return info && info->InheritsFrom(&TKlvControl::StaticClassInfo());
}

void TKlvControl::SetDisplayName(const QString& value) {
    // The hint is tested against the old name, so this must run before FDisplayName changes. With
    // name and hint both "Total", renaming to "Sum" changes both; a hint of "Click here" stays.
    if (FHint.isEmpty() || FHint == FDisplayName) FHint = value;
    FDisplayName = value;
}

void TKlvControl::SetAlignment(TAlignment value) {
    FAlignment = value;
    Invalidate();
}

void TKlvControl::SetTransparent(bool value) {
    FTransparent = value;
    Invalidate();
}

void TKlvControl::SetKlvControlState(TKlvControlState value) {
    FKlvControlState = value;
    Invalidate();
}

void TKlvControl::SetSelected(bool value) {
    // Done before the equality test below, so selecting a band that is already selected still
    // unselects the others.
    if (value && dynamic_cast<TKlvBand*>(this) && FKalvento)
        FKalvento->SelectElements(TKlvSelectMode::kvBandUnSelect);
    // An unchanged state causes no repaint and no designer message.
    if (FSelected == value) return;
    FSelected = value;
    Invalidate();
    UpdateDesigner(this, WMChangeSelected, 0, 0);
}

int TKlvControl::Index() const { return FParentBand ? FParentBand->GetElement(this) : -1; }

// A null band clears only the parent link; FKalvento keeps its value.
void TKlvControl::SetParentBand(TKlvBand* band) {
    FParentBand = band;
    if (band) FKalvento = band->Kalvento();
}

bool TKlvControl::ValueChanged() {
    // Both values start as Null, so the first comparison reports a change, and two nulls count as
    // changed too.
    if (FCurValue.IsEmptyOrNull() || FPrevValue.IsEmptyOrNull()) return true;
    return FCurValue.Compare(FPrevValue) != TVariantRelationship::vrEqual;
}

void TKlvControl::MoveToBand(TKlvBand* target) {
    // Within the same band, the append and removal below would work on one and the same list, so
    // the call ends here.
    if (!target || target == FParentBand) return;
    TKlvBand* old = FParentBand;
    // The target becomes the owner and lists the control before the old band drops it. The parent
    // link follows last and also brings in the target's report; the destructor relies on it to
    // find the right Objects list.
    target->InsertComponent(this);
    target->AppendObject(this);
    if (old) old->RemoveObject(this);
    SetParentBand(target);
    FKlvControlState = TKlvControlState::scsNothing;
    KlvControlResize = TKlvControlResize::scrNone;
}

TDataSet* TKlvControl::GetDatasetByName(const QString& expression) const {
    if (!FKalvento) return nullptr;
    // "Orders.Total" looks up "Orders", while "Total" has no dot and gives the report's DataSet.
    // Only the first dot counts, so "A.B.C" looks up "A".
    const qsizetype dot = expression.indexOf(QLatin1Char('.'));
    if (dot < 0) return FKalvento->DataSet();
    const QString name = expression.left(dot);
    try {
        return FKalvento->GetDataManager()->FindDataset(name);
    } catch (const std::exception&) {
        // A data manager that cannot be walked finds nothing.
    }
    return nullptr;
}

intptr_t TKlvControl::UpdateDesigner(TKlvControl* control, int message, intptr_t wParam,
                                     intptr_t lParam) {
    TKalvento* report = control ? control->Kalvento() : nullptr;
    // A null control, a control without a report and a report without a listener all give 0, so
    // callers need no check of their own.
    if (!report || !report->OnDesignerMessage) return 0;
    return report->OnDesignerMessage(control, message, wParam, lParam);
}

void TKlvControl::Invalidate() {
    if (FKalvento && FKalvento->OnRepaintControl) FKalvento->OnRepaintControl(*this);
}

// Unlike the constructor, this also appends to Objects. A parent that is not a band is ignored and
// the existing links stay.
void TKlvControl::SetParentComponent(TComponent* parent) {
    if (auto band = dynamic_cast<TKlvBand*>(parent)) {
        SetParentBand(band);
        band->AppendObject(this);
    }
}

}  // namespace klv
