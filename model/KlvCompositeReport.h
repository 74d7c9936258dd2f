#pragma once
// TKlvCompositeReport: one document made of the pages of several printable components (banded
// reports, automatic reports, other composites), previewed, printed, exported and saved as one.
//
// Preparing it prepares every member in turn and lists their pages one after the other,
// renumbered so that page numbers run on across members; bars keep their numbers. The composite
// stores page records of its own that share the members' recorded drawings (metafile bytes are
// implicitly shared), so the members' own page numbers stay as they are, and a member prepared
// again or destroyed leaves the composite's pages intact. Members are referenced, not owned; a
// destroyed member leaves the list.

#include "model/PrintBaseComponent.h"

#include <vector>

namespace klv {

class TKlvCompositeReport : public TKvPrintBaseComponent {
public:
    // A new composite has no members and AnimatedStatus off.
    explicit TKlvCompositeReport(TComponent* owner = nullptr);
    ~TKlvCompositeReport() override;
    KLV_CLASSINFO()

    const std::vector<TKvPrintBaseComponent*>& Reports() const { return FReports; }
    // Appends a member and returns its index. EInvalidOperation for none, for the composite
    // itself and for a composite that already contains this one (which would make a cycle).
    int AddReport(TKvPrintBaseComponent* report);
    void RemoveReport(int index);  // EListError outside the list
    // Forgets the members and the pages.
    void ClearReports();

    // Prepares every member (Prepare: its own passes, parameters and printer handling) and
    // stores a renumbered copy of each of its page records; one empty page without members.
    // EInvalidOperation when a composite is reached again through its members.
    void PrepareReport() override;

    // True when `report` is this composite or is reached through its members.
    bool Contains(const TKvPrintBaseComponent* report) const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::vector<TKvPrintBaseComponent*> FReports;
    bool FPreparing = false;  // PrepareReport is running: reaching it again is a cycle
};

}  // namespace klv
