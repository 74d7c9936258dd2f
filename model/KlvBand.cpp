/*
 * Holds the controls of one band, its link to the report and an optional dataset of its own.
 * FObjects lists the controls, which the band owns as components; AddElement creates and lists
 * them, and RemoveObject only unlinks them. A band can exist without a report, and the methods
 * that need one then answer with a neutral value such as -1, 0 or nullptr. The link to the report
 * alone does not list the band there: that takes TKalvento::AppendBand or AttachBand, the latter
 * reached through SetParentComponent.
 */
#include "model/KlvBand.h"

#include "model/Kalvento.h"
#include "platform/core/ClassRegistry.h"
#include "platform/data/DataSet.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <algorithm>

namespace klv {

TKlvBand::TKlvBand(TComponent* owner) : TKlvControl(owner) {
    // The cast gives null for an owner that is not a report, and the band then starts without one.
    SetKalvento(dynamic_cast<TKalvento*>(owner));
    SetHeight(DefaultHeight());
}

TKlvBand::~TKlvBand() {
    // The controls (also any not yet in Objects) go first, while the band they unlink from is
    // still whole.
    DestroyComponents();
    // Takes back the free notification, so the dataset does not go on to notify a destroyed band.
    SetDataset(nullptr);
    if (Kalvento()) Kalvento()->DetachBand(this);
}

void TKlvBand::SetHeight(int value) {
    // A negative height is refused before anything changes; zero is allowed.
    if (value < 0) throw ERangeError(QStringLiteral("%1 is not a valid band height").arg(value));
    TKlvControl::SetHeight(value);
}

// Dataset is published through OwnDataset, not Dataset(), so the fallback to the report's dataset
// is not taken for a dataset of the band's own.
const TClassInfo& TKlvBand::StaticClassInfo() {
    using B = TKlvBand;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<B>(QStringLiteral("TKlvBand"), &TKlvControl::StaticClassInfo())
            .Reference("Dataset", "TDataSet", &B::OwnDataset, &B::SetDataset)
            .Integer("LinkedBand", &B::LinkedBand, &B::SetLinkedBand).NoDefault()
            .Enum("BandType", "TBandType", BandTypeNames(), &B::BandType, &B::SetBandType)
                .Default(TBandType::btNone)
            .Boolean("Stretch", &B::Stretch, &B::SetStretch).Default(false)
            .Boolean("NewPage", &B::NewPage, &B::SetNewPage).Default(false)
            .Boolean("ReprintHeader", &B::ReprintHeader, &B::SetReprintHeader).Default(false)
            .Float("LessThan", &B::LessThan, &B::SetLessThan).Default(0.0)
            .Boolean("NewPageIfNotFit", &B::NewPageIfNotFit, &B::SetNewPageIfNotFit).Default(false)
            .String("Expression", &B::Expression, &B::SetExpression)
            .String("OutlineExpression", &B::OutlineExpression, &B::SetOutlineExpression)
            .Build();
    // clang-format on
    return info;
}

// The result can change without a call on this band, because the fallback is looked up on the
// report each time.
TDataSet* TKlvBand::Dataset() const {
    if (FDataset) return FDataset;
    return Kalvento() ? Kalvento()->DataSet() : nullptr;
}

void TKlvBand::SetDataset(TDataSet* value) {
    if (value == FDataset) return;
    if (FDataset) FDataset->RemoveFreeNotification(this);
    FDataset = value;
    if (FDataset) FDataset->FreeNotification(this);
}

void TKlvBand::Notification(TComponent* component, TOperation operation) {
    TKlvControl::Notification(component, operation);
    // The dataset is already being destroyed, so the pointer is just dropped, and Dataset()
    // answers with the report's from then on.
    if (operation == TOperation::opRemove && component == FDataset) FDataset = nullptr;
}

void TKlvBand::SetBandType(TBandType value) {
    // A listed band stays where it is when its type changes; TKalvento::BandReOrder has to follow
    // to restore the rank order.
    FBandType = value;
    if (HasState(TComponentStateFlag::csReading)) return;  // the stored display name stands
    const int shift = LanguageShift();
    const QString base = GetString(shift, msg::BandNamePrefix) + GetBandTypeName(shift, value);
    SetDisplayName(Kalvento() ? Kalvento()->GetUniqueName(base) : base);
}

TKlvControl* TKlvBand::Object(int index) const {
    return index >= 0 && index < ObjectCount() ? FObjects[static_cast<size_t>(index)] : nullptr;
}

int TKlvBand::AddElement(const TClassInfo& controlClass) {
    // Failures, a wrong class as well as a standard exception further down, are reported as -1.
    if (!IsKlvControlClass(&controlClass)) return -1;
    try {
        auto control = dynamic_cast<TKlvControl*>(controlClass.Create(this));
        if (!control) return -1;
        if (Kalvento()) control->SetDisplayName(Kalvento()->GetUniqueName(control->DisplayName()));
        AppendObject(control);
        // The designer is told once the control is listed, so it can already find it by index.
        UpdateDesigner(control, WMInsertedControl, 0, 0);
        return control->Index();
    } catch (const std::exception&) {
        return -1;
    }
}

int TKlvBand::GetElement(const TKlvControl* control) const {
    auto it = std::find(FObjects.begin(), FObjects.end(), control);
    return it == FObjects.end() ? -1 : static_cast<int>(it - FObjects.begin());
}

void TKlvBand::DeleteAllElements() {
    while (!FObjects.empty()) delete FObjects.back();  // the destructor unlinks it
}

void TKlvBand::ChangeOrder(bool BringToFront) {
    // A stable partition keeps the relative order of the moved controls and of the others.
    auto selected = [](const TKlvControl* c) { return c->Selected(); };
    if (BringToFront)
        std::stable_partition(FObjects.begin(), FObjects.end(),
                              [&](const TKlvControl* c) { return !selected(c); });
    else
        std::stable_partition(FObjects.begin(), FObjects.end(), selected);
    Invalidate();
}

QString TKlvBand::GetBandName() const { return GetBandTypeName(LanguageShift(), FBandType); }

int TKlvBand::GetColumnWidth() const {
    TKalvento* report = Kalvento();
    if (!report) return 0;
    const TKlvPrinter& page = report->PrinterSetting();
    // The sums run in 64 bits because the product with the bar count could overflow an int.
    const int64_t printable =
        int64_t(page.PageWidthPixels()) - page.GetPageOffsetLeft() - page.GetPageOffsetRight();
    const int64_t bars = report->BarNumber();
    const int64_t columns = report->ColumnNumber();
    // This is (printable - (columns - 1) * space / bars) / columns, brought to a single division
    // so that rounding happens once. With 1000 printable pixels, 2 columns and a space of 20, one
    // bar gives 980 / 2 = 490 and two bars give 1980 / 4 = 495.
    const int64_t width =
        (printable * bars - (columns - 1) * report->ColumnSpace()) / (columns * bars);
    // Column spaces wider than the page give 0 instead of a negative width.
    return width > 0 ? static_cast<int>(width) : 0;
}

const TClassInfo* TKlvBand::GetClassByName(const QString& className) {
    const TClassInfo* info = GetClass(className);
    // A registered class that is not a control class is answered with nullptr.
    return IsKlvControlClass(info) ? info : nullptr;
}

// The index is searched for on each call instead of being stored, so it stays right when other
// bands come and go.
int TKlvBand::Index() const {
    if (!Kalvento()) return -1;
    const auto& bands = Kalvento()->Bands();
    auto it = std::find(bands.begin(), bands.end(), this);
    return it == bands.end() ? -1 : static_cast<int>(it - bands.begin());
}

void TKlvBand::AppendObject(TKlvControl* control) {
    // Null and controls already listed are ignored, so FObjects holds each control once; new ones
    // go to the front end of the order.
    if (control && GetElement(control) < 0) FObjects.push_back(control);
}

// The control is not freed here, and one that is not listed is ignored.
void TKlvBand::RemoveObject(TKlvControl* control) {
    auto it = std::find(FObjects.begin(), FObjects.end(), control);
    if (it != FObjects.end()) FObjects.erase(it);
}

void TKlvBand::GetChildren(const std::function<void(TComponent*)>& proc) const {
    for (TKlvControl* control : FObjects) proc(control);
}

void TKlvBand::SetParentComponent(TComponent* parent) {
    // A parent that is not a report is ignored and leaves the band unlisted.
    if (auto report = dynamic_cast<TKalvento*>(parent)) report->AttachBand(this);
}

}  // namespace klv
