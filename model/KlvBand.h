#pragma once
// TKlvBand: one horizontal section of a report (title, headers, detail, footers, summary) and
// the controls placed on it. The band owns its controls; Objects is their drawing order.

#include "model/BandRank.h"
#include "model/KlvControl.h"

#include <functional>
#include <vector>

namespace klv {

class TDataSet;

// Grid painting of the design surface over rectangle R (screen pixels).
using TDrawGridEvent = std::function<void(TComponent* Sender, const TRect& R)>;

class TKlvBand : public TKlvControl {
public:
    // With a report as owner the band links itself to it (but is not put into Bands: AddBand
    // and the reader do that).
    explicit TKlvBand(TComponent* owner = nullptr);
    ~TKlvBand() override;

    // Published after the control's: Dataset, LinkedBand (always stored), BandType (btNone),
    // Stretch, NewPage, ReprintHeader (false), LessThan (0), NewPageIfNotFit (false),
    // Expression, OutlineExpression (empty). Height defaults to 100.
    KLV_CLASSINFO()

    // ERangeError for a negative height: the bands after it would overlap it.
    void SetHeight(int value) override;

    // The band's own dataset, or the report's DataSet when none is set.
    TDataSet* Dataset() const;
    void SetDataset(TDataSet* value);
    TDataSet* OwnDataset() const { return FDataset; }
    bool IsGroup() const {
        return FBandType == TBandType::btGroupHeader || FBandType == TBandType::btGroupFooter;
    }
    int LinkedBand() const { return FLinkedBand; }
    void SetLinkedBand(int value) { FLinkedBand = value; }
    TBandType BandType() const { return FBandType; }
    // Also renames the band: "Band" + the type's name, made unique in the report.
    void SetBandType(TBandType value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value) { FStretch = value; }
    bool NewPage() const { return FNewPage; }
    void SetNewPage(bool value) { FNewPage = value; }
    bool ReprintHeader() const { return FReprintHeader; }
    void SetReprintHeader(bool value) { FReprintHeader = value; }
    double LessThan() const { return FLessThan; }  // screen pixels
    void SetLessThan(double value) { FLessThan = value; }
    bool NewPageIfNotFit() const { return FNewPageIfNotFit; }
    void SetNewPageIfNotFit(bool value) { FNewPageIfNotFit = value; }
    const QString& Expression() const { return FExpression; }
    void SetExpression(const QString& value) { FExpression = value; }
    int LineNo() const { return FLineNo; }
    void SetLineNo(int value) { FLineNo = value; }  // the engine counts prints
    const QString& OutlineExpression() const { return FOutlineExpression; }
    void SetOutlineExpression(const QString& value) { FOutlineExpression = value; }

    // Owned controls in drawing order.
    const std::vector<TKlvControl*>& Objects() const { return FObjects; }
    int ObjectCount() const { return static_cast<int>(FObjects.size()); }
    TKlvControl* Object(int index) const;  // nullptr outside the list

    // Creates a control of `controlClass` (a registered TKlvControl class) owned by the band,
    // gives it a unique display name, appends it and tells the designer; -1 on any error.
    int AddElement(const TClassInfo& controlClass);
    int GetElement(const TKlvControl* control) const;  // index in Objects, -1 if absent
    void DeleteAllElements();
    // Moves every selected control to the end (true) or the start (false) of Objects.
    void ChangeOrder(bool BringToFront);
    QString GetBandName() const;  // the type's name, in the report's language
    // Width of one column in screen pixels, from the report's page, bars, columns and spacing;
    // 0 when the page leaves no printable width.
    int GetColumnWidth() const;
    // The registered control class of that name, nullptr when none or not a control class.
    static const TClassInfo* GetClassByName(const QString& className);

    int Index() const override;

    // --- value tracking (ValueTracking.cpp) ------------------------------------------------------
    // A group band's CurValue := its Expression for the current record; a group header also
    // hands it to its linked footer's PrevValue.
    void UpdateGroupValue();
    // The control rule; a group footer also reports the change of the group band right after it.
    bool ValueChanged() override;
    // A header's first following footer of the same Expression, a footer's nearest preceding
    // header of the same Expression; -1 otherwise.
    int GetLinkedFooterIndex() const;
    // The height (pixels) a group header's whole group needs from the current record, measured
    // by a dry run between top and bottom; 0 for other bands and groups without a footer.
    // Values, line numbers and the dataset position are left as they were.
    int GetFullGroupHeight(int top, int bottom);

    // List maintenance used by the controls (construction, reading, MoveToBand, destruction).
    void AppendObject(TKlvControl* control);
    void RemoveObject(TKlvControl* control);

    void GetChildren(const std::function<void(TComponent*)>& proc) const override;
    void SetParentComponent(TComponent* parent) override;

    TDrawGridEvent OnDrawGrid;

protected:
    int DefaultHeight() const override { return 100; }
    void Notification(TComponent* component, TOperation operation) override;

private:
    int32_t FLinkedBand = 0;
    TBandType FBandType = TBandType::btNone;
    bool FStretch = false;
    bool FNewPage = false;
    bool FReprintHeader = false;
    double FLessThan = 0;
    bool FNewPageIfNotFit = false;
    QString FExpression;
    int32_t FLineNo = 0;
    QString FOutlineExpression;
    TDataSet* FDataset = nullptr;
    std::vector<TKlvControl*> FObjects;
};

}  // namespace klv
