/*
 * Keeps a list of member reports and builds one run of pages from them. AddReport refuses members
 * that would close a cycle, which lets Contains recurse without a visited list. PrepareReport
 * prepares the members in list order, copies their page records with shifted numbers and hands the
 * result to the base class between BeginDoc and EndDoc. Free notifications keep the list clear of
 * destroyed members.
 */
#include "model/KlvCompositeReport.h"

#include "platform/core/Exception.h"

#include <algorithm>

namespace klv {

namespace {

QString NameOf(const TComponent& component) {
    return component.Name().isEmpty() ? QStringLiteral("a composite report") : component.Name();
}

}  // namespace

TKlvCompositeReport::TKlvCompositeReport(TComponent* owner) : TKvPrintBaseComponent(owner) {
    SetAnimatedStatus(false);
}

TKlvCompositeReport::~TKlvCompositeReport() = default;

const TClassInfo& TKlvCompositeReport::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvCompositeReport>(QStringLiteral("TKlvCompositeReport"),
                                           &TKvPrintBaseComponent::StaticClassInfo())
            .Build();
    // clang-format on
    return info;
}

// Searches depth first by address, going down only into members that are composites themselves.
bool TKlvCompositeReport::Contains(const TKvPrintBaseComponent* report) const {
    if (report == this) return true;
    return std::any_of(FReports.begin(), FReports.end(),
                       [report](const TKvPrintBaseComponent* member) {
                           const auto* composite = dynamic_cast<const TKlvCompositeReport*>(member);
                           return member == report || (composite && composite->Contains(report));
                       });
}

int TKlvCompositeReport::AddReport(TKvPrintBaseComponent* report) {
    if (!report)
        throw EInvalidOperation(QStringLiteral("A composite report cannot take an empty member"));
    if (report == this)
        throw EInvalidOperation(
            QStringLiteral("The composite report %1 cannot be a member of itself")
                .arg(NameOf(*this)));
    // The new member's own tree is searched for this composite: if B already holds A,
    // A.AddReport(B) throws. The same member may be added twice, since that makes no cycle.
    if (const auto* composite = dynamic_cast<const TKlvCompositeReport*>(report);
        composite && composite->Contains(this))
        throw EInvalidOperation(
            QStringLiteral(
                "The composite report %1 already contains %2: adding it would make a cycle")
                .arg(NameOf(*composite), NameOf(*this)));
    FReports.push_back(report);
    report->FreeNotification(this);
    return static_cast<int>(FReports.size()) - 1;
}

void TKlvCompositeReport::RemoveReport(int index) {
    if (index < 0 || index >= static_cast<int>(FReports.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    TKvPrintBaseComponent* member = FReports[static_cast<size_t>(index)];
    FReports.erase(FReports.begin() + index);
    // A member listed more than once needs its notification until the last entry goes: removing
    // index 0 of [A, B, A] leaves A listed, so it stays registered.
    if (std::find(FReports.begin(), FReports.end(), member) == FReports.end())
        member->RemoveFreeNotification(this);
}

void TKlvCompositeReport::ClearReports() {
    ClearPages();
    while (!FReports.empty()) RemoveReport(static_cast<int>(FReports.size()) - 1);
}

void TKlvCompositeReport::Notification(TComponent* component, TOperation operation) {
    TKvPrintBaseComponent::Notification(component, operation);
    if (operation == TOperation::opRemove)
        std::erase_if(FReports, [component](const TKvPrintBaseComponent* member) {
            // Compared as TComponent addresses, because the derived part of a component may
            // already be gone when its removal is announced. Every entry of that member is erased.
            return static_cast<const TComponent*>(member) == component;
        });
}

void TKlvCompositeReport::PrepareReport() {
    // This throw comes before the guard below exists, so a nested call leaves the flag set for the
    // outer run.
    if (FPreparing)
        throw EInvalidOperation(
            QStringLiteral("The composite report %1 contains itself through its members")
                .arg(NameOf(*this)));
    FPreparing = true;
    // Clears the flag on every way out, including the early return and an exception from a member;
    // otherwise the composite could never be prepared again.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FPreparing};

    TKvPrintBaseComponent::PrepareReport();
    BeginDoc();
    if (FReports.empty()) {
        NewPage(false);
        EndDoc();
        return;
    }
    intCurPage = 0;
    // Records are gathered here and passed to SetPages only after every member has been prepared
    // and copied.
    std::vector<std::unique_ptr<TPageInfo>> pages;
    int offset = 0;
    for (TKvPrintBaseComponent* member : FReports) {
        member->Prepare();
        const int count = member->NumPages();
        for (int i = 0; i < member->PageCount(); ++i) {
            const TPageInfo& source = *member->Pages(i);
            auto page = std::make_unique<TPageInfo>();
            page->SetPageWidth(source.PageWidth());
            page->SetPageHeight(source.PageHeight());
            // Only the copy is renumbered. If the first member's NumPages is 3, page 1 of the
            // second is stored as 4.
            page->intNumPage = source.intNumPage + offset;
            page->intNumBar = source.intNumBar;
            page->OffsetLeft = source.OffsetLeft;
            page->OffsetRight = source.OffsetRight;
            page->OffsetTop = source.OffsetTop;
            page->OffsetBottom = source.OffsetBottom;
            page->Data().Assign(source.Data());  // shares the recorded bytes
            pages.push_back(std::move(page));
        }
        // Grows by the member's NumPages, not by the PageCount records just copied, so numbering
        // does not depend on how many records there are.
        offset += count;
    }
    SetPages(std::move(pages));
    EndDoc();
}

}  // namespace klv
