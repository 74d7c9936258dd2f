/*
 * Keeps a report's band list and its references to a dataset and a data manager. Bands enter
 * FBands through AppendBand, which finds their place by rank, or through AttachBand, which puts
 * them at the end. The band's destructor takes it out again through DetachBand, so deleting a band
 * is enough to unlist it. A band index is just a position in FBands and goes stale with
 * insertions, deletions and sorting. The dataset and manager are not owned: their setters register
 * for free notifications, and Notification clears the pointer when one is destroyed.
 * GetDataManager chooses between the report's own manager and a shared one, and AssignDataSets
 * lists the fields found there.
 */
#include "model/Kalvento.h"

#include "model/DataManager.h"
#include "model/ReportFile.h"
#include "platform/core/Application.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <algorithm>
#include <memory>

namespace klv {

// The object starts with the standard bands at once; ReadState deletes them again before a stored
// report brings its own.
TKalvento::TKalvento(TComponent* owner) : TKvPrintComponent(owner) { NewReport(); }

TKalvento::~TKalvento() {
    // The bands (and anything else the report owns) go while the report is still whole: they
    // unlink themselves from FBands.
    DestroyComponents();
    // Setting null takes back the free notifications, so neither object keeps this report on its
    // list after it is gone.
    SetDataSet(nullptr);
    SetDataManager(nullptr);
}

// The Stored test of FileName looks at FFileName, since FileName() answers "Report.klv" for an
// empty field and would never look empty. The numeric defaults repeat the fields' initial values
// in the header and have to change with them.
const TClassInfo& TKalvento::StaticClassInfo() {
    using K = TKalvento;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<K>(QStringLiteral("TKalvento"), &TKvPrintComponent::StaticClassInfo())
            .Reference("DataSet", "TDataSet", &K::DataSet, &K::SetDataSet)
            .Reference("DataManager", "TKlvDataManager", &K::DataManager, &K::SetDataManager)
            .Integer("BarNumber", &K::BarNumber, &K::SetBarNumber).Default(1)
            .Integer("ColumnSpace", &K::ColumnSpace, &K::SetColumnSpace).Default(0)
            .Integer("ColumnNumber", &K::ColumnNumber, &K::SetColumnNumber).Default(1)
            .String("FileName", &K::FileName, &K::SetFileName)
                .Stored([](const K& k) { return !k.FFileName.isEmpty(); })
            .Integer("PageNoStartAt", &K::PageNoStartAt, &K::SetPageNoStartAt).Default(0)
            .Integer("PageNoCountBy", &K::PageNoCountBy, &K::SetPageNoCountBy).Default(1)
            .Object("Variables", "TKlvVariables", [](const K& k) { return &k.Variables(); })
            .Object("Parameters", "TKlvParameters", [](const K& k) { return &k.Parameters(); })
            .Method("OnBeginColumn", "TColumnEvent")
            .Method("OnEndColumn", "TColumnEvent")
            .Method("BeforeControlPrint", "TGenerateBeforeEvent")
            .Method("AfterControlPrint", "TGenerateAfterEvent")
            .Method("BeforeBandPrint", "TGenerateBeforeEvent")
            .Method("AfterBandPrint", "TGenerateAfterEvent")
            .Boolean("AnimatedStatus", &K::AnimatedStatus, &K::SetAnimatedStatus).Default(true)
            .Object("Frame", "TKlvFrame", [](const K& k) { return &k.Frame(); })
            .Object("PrinterSetting", "TKlvPrinter", [](const K& k) { return &k.PrinterSetting(); })
            .Method("OnGetVariable", "TGetVariableEvent")
            .Set("Options", "TKlvOptions", KlvOptionNames(), &K::Options, &K::SetOptions)
                .Default(TKlvOptions{TKlvOption::roDisableControls})
            .Build();
    // clang-format on
    return info;
}

// --- bands --------------------------------------------------------------------------------------

TKlvBand* TKalvento::GetBand(int index) const {
    // The range check lets callers pass on the -1 of GetIndexBand: GetBandLineNo then sees
    // nullptr, and DeleteBand deletes nullptr, which does nothing.
    return index >= 0 && index < BandCount() ? FBands[static_cast<size_t>(index)] : nullptr;
}

// Only the bands and ReportState are reset; the dataset, parameters, bars and columns keep their
// values.
void TKalvento::NewReport() {
    DeleteAllBands();
    for (TBandType type : {TBandType::btPageHeader, TBandType::btDetail, TBandType::btPageFooter})
        AddBand(type, true);
    ReportState = TKalventoState::rsNone;
}

int TKalvento::AddBand(TBandType type, bool boolAppend) {
    auto band = new TKlvBand(this);
    // The band knows its report from its constructor but is not in FBands yet, so the unique name
    // that SetBandType asks for is checked against the other bands, not against itself.
    band->SetBandType(type);
    band->SetNewPage(type == TBandType::btPageHeader || type == TBandType::btPageFooter);
    return AppendBand(band, boolAppend);
}

int TKalvento::AppendBand(TKlvBand* band, bool boolAppend) {
    if (band->Owner() != this) InsertComponent(band);
    band->SetKalvento(this);
    // A band that is already listed has to leave first, or it would be ranked against itself and
    // stand in the list twice.
    DetachBand(band);
    std::vector<int> ranks;
    ranks.reserve(FBands.size());
    for (const TKlvBand* b : FBands) ranks.push_back(BandRank(b->BandType()));
    // With page header, group header, detail and page footer listed, a second group header goes to
    // index 2 when appended and to index 1 otherwise.
    const int position = BandInsertPosition(ranks, BandRank(band->BandType()), boolAppend);
    FBands.insert(FBands.begin() + position, band);
    return position;
}

void TKalvento::BandReOrder() {
    // The sort must be stable: the order among group bands of equal rank is the nesting of the
    // groups.
    std::stable_sort(FBands.begin(), FBands.end(), [](const TKlvBand* a, const TKlvBand* b) {
        return BandRank(a->BandType()) < BandRank(b->BandType());
    });
}

void TKalvento::DeleteBand(int index) { delete GetBand(index); }

// The loop ends only because each band's destructor calls DetachBand on its report. AppendBand and
// AttachBand therefore set the band's report before listing it.
void TKalvento::DeleteAllBands() {
    while (!FBands.empty()) delete FBands.back();
}

void TKalvento::AddGroup(int& headerIndex, int& footerIndex, bool boolNewPage,
                         bool boolReprintHeader, bool boolNewPageIfNotFit, double flLessThan,
                         const QString& strExpression) {
    auto add = [&](TBandType type, bool boolAppend) {
        auto band = new TKlvBand(this);
        band->SetBandType(type);
        band->SetNewPage(boolNewPage);
        band->SetReprintHeader(boolReprintHeader);
        band->SetLessThan(flLessThan);
        band->SetExpression(strExpression);
        band->SetNewPageIfNotFit(boolNewPageIfNotFit);
        AppendBand(band, boolAppend);
        return band;
    };
    // Appending the header and prepending the footer puts the new group inside the existing ones:
    // headers A, B and footers B, A around the detail when B is added to A.
    TKlvBand* header = add(TBandType::btGroupHeader, true);
    TKlvBand* footer = add(TBandType::btGroupFooter, false);
    // The indexes are looked up after both insertions, so they hold for the finished list.
    headerIndex = header->Index();
    footerIndex = footer->Index();
}

void TKalvento::DeleteGroup(const QString& expression) {
    // Deleting a band erases it from FBands and shifts the later ones down; walking backwards
    // keeps the indexes still to come valid.
    for (int i = BandCount() - 1; i >= 0; --i) {
        TKlvBand* band = FBands[static_cast<size_t>(i)];
        if (band->IsGroup() && band->Expression().compare(expression, Qt::CaseInsensitive) == 0)
            delete band;
    }
}

int TKalvento::GetIndexBand(TBandType type) const {
    auto it = std::find_if(FBands.begin(), FBands.end(),
                           [type](const TKlvBand* b) { return b->BandType() == type; });
    return it == FBands.end() ? -1 : static_cast<int>(it - FBands.begin());
}

int TKalvento::GetBandLineNo(TBandType type) const {
    const TKlvBand* band = GetBand(GetIndexBand(type));
    return band ? band->LineNo() : -1;
}

// The band's rank is not looked at, so bands read from a stream keep their stored order. Attaching
// a listed band again does not duplicate it.
void TKalvento::AttachBand(TKlvBand* band) {
    band->SetKalvento(this);
    if (std::find(FBands.begin(), FBands.end(), band) == FBands.end()) FBands.push_back(band);
}

// This only unlinks; the band is neither freed nor disowned. A band that is not listed is ignored,
// which its destructor relies on.
void TKalvento::DetachBand(TKlvBand* band) {
    auto it = std::find(FBands.begin(), FBands.end(), band);
    if (it != FBands.end()) FBands.erase(it);
}

// --- controls -----------------------------------------------------------------------------------

TKlvControl* TKalvento::GetFirstSelected() const {
    for (const TKlvBand* band : FBands)
        for (TKlvControl* control : band->Objects())
            if (control->Selected()) return control;
    return nullptr;
}

void TKalvento::SelectElements(TKlvSelectMode mode) {
    for (TKlvBand* band : FBands) {
        // Bands are deselected in all modes; kvBandUnSelect does just that and leaves the controls
        // alone.
        band->SetSelected(false);
        for (TKlvControl* control : band->Objects()) {
            switch (mode) {
            case TKlvSelectMode::kvSelect: control->SetSelected(true); break;
            case TKlvSelectMode::kvUnSelect: control->SetSelected(false); break;
            case TKlvSelectMode::kvRevert: control->SetSelected(!control->Selected()); break;
            case TKlvSelectMode::kvBandUnSelect: break;
            }
        }
    }
}

QString TKalvento::GetUniqueName(const QString& baseName) const {
    // Bands count too: their display names ("BandDetail") live in the same name space. The pass
    // repeats until a whole walk finds no control holding the candidate.
    auto inUse = [this](const QString& candidate) {
        for (const TKlvBand* band : FBands) {
            if (band->DisplayName() == candidate) return true;
            for (const TKlvControl* control : band->Objects())
                if (control->DisplayName() == candidate) return true;
        }
        return false;
    };
    // The counter is added to baseName, not to the last candidate: with "Text" and "Text1" taken
    // the result is "Text2". The comparison is case-sensitive.
    QString candidate = baseName;
    for (int counter = 1; inUse(candidate); ++counter)
        candidate = baseName + QString::number(counter);
    return candidate;
}

void TKalvento::AssignGroups(bool clearFirst, QStringList& list) const {
    if (clearFirst) list.clear();
    for (const TKlvBand* band : FBands)
        if (band->BandType() == TBandType::btGroupHeader) list.append(band->Expression());
}

// --- properties ---------------------------------------------------------------------------------

void TKalvento::SetDataSet(TDataSet* value) {
    // Setting the same dataset again returns here, so the bands keep their own datasets.
    if (value == FDataSet) return;
    if (FDataSet) FDataSet->RemoveFreeNotification(this);
    FDataSet = value;
    if (FDataSet) FDataSet->FreeNotification(this);
    // Without a dataset of its own a band falls back to the report's, so a band's own dataset has
    // to be set after this call.
    for (TKlvBand* band : FBands) band->SetDataset(nullptr);
}

void TKalvento::SetDataManager(TKlvDataManager* value) {
    if (value == FDataManager) return;
    if (FDataManager) FDataManager->RemoveFreeNotification(this);
    FDataManager = value;
    if (FDataManager) FDataManager->FreeNotification(this);
}

// The lower limit of 1, here and for the columns, keeps the divisor in TKlvBand::GetColumnWidth
// from being zero.
void TKalvento::SetBarNumber(int value) { FBarNumber = std::max(1, value); }

void TKalvento::SetColumnNumber(int value) { FColumnNumber = std::max(1, value); }

QString TKalvento::FileName() const {
    return FFileName.isEmpty() ? QStringLiteral("Report.klv") : FFileName;
}

void TKalvento::Notification(TComponent* component, TOperation operation) {
    TKvPrintComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // The pointer is cleared directly, not through SetDataSet, so the bands' own datasets survive
    // the loss of the report's.
    if (component == FDataSet) FDataSet = nullptr;
    if (component == FDataManager) FDataManager = nullptr;
}

// One handler is enough to answer false. A new event raised during generation has to be added to
// this test.
bool TKalvento::MayCountFirstPass() const {
    return !GenerationWatched() && !OnBeginColumn && !OnEndColumn && !BeforeControlPrint &&
           !AfterControlPrint && !BeforeBandPrint && !AfterBandPrint;
}

// --- data manager -------------------------------------------------------------------------------

namespace {
std::unique_ptr<TKlvDataManager>& DefaultManagerSlot() {
    // The local static is built on the first call, so it does not depend on the initialisation
    // order of other globals.
    static std::unique_ptr<TKlvDataManager> manager;
    return manager;
}
}  // namespace

TKlvDataManager& TKalvento::DefaultDataManager() {
    auto& slot = DefaultManagerSlot();
    // After FreeDefaultDataManager the next call creates a new manager; references handed out
    // earlier are then dangling.
    if (!slot) slot = std::make_unique<TKlvDataManager>();
    return *slot;
}

void TKalvento::FreeDefaultDataManager() { DefaultManagerSlot().reset(); }

TKlvDataManager* TKalvento::GetDataManager() {
    TKlvDataManager* manager = FDataManager ? FDataManager : &DefaultDataManager();
    if (manager->DatasetCount() > 0) {
        if (manager == FDataManager) return manager;
        // Reports share this manager, so its list may have been filled for another one; it is
        // reused only when it starts with this report's dataset.
        if (manager->DatasetAt(0) == FDataSet) return manager;
    }
    const TComponent* source =
        HasState(TComponentStateFlag::csDesigning) ? Owner() : &Application();
    // An own manager that is still empty is filled here too, and is then returned instead of the
    // shared one.
    manager->FillDatasetList(source, FDataSet);
    return manager;
}

void TKalvento::AssignDataSets(QStringList& list) {
    list.clear();
    try {
        // This stands inside the try because filling the manager may already fail.
        const TKlvDataManager* manager = GetDataManager();
        for (int i = 0; i < manager->DatasetCount(); ++i) {
            const TDataSet* dataset = manager->DatasetAt(i);
            if (!dataset) continue;
            // A caption Orders with a field Total gives "[Orders.Total]". Both texts go into one
            // arg call, so a "%2" inside a caption is not replaced.
            for (const QString& field : dataset->FieldNames())
                list.append(QStringLiteral("[%1.%2]").arg(manager->CaptionAt(i), field));
        }
    } catch (const std::exception&) {
        // An unreadable dataset ends the list; what was collected stays (the explorer's list).
    }
}

// --- streaming ----------------------------------------------------------------------------------

void TKalvento::GetChildren(const std::function<void(TComponent*)>& proc) const {
    // List order matters, since AttachBand rebuilds the list in the order of reading. The callback
    // must not add or remove bands while the loop runs.
    for (TKlvBand* band : FBands) proc(band);
}

void TKalvento::ReadState(TReader& reader) {
    // AttachBand only appends, so bands left here would stay in front of those being read.
    DeleteAllBands();
    TKvPrintComponent::ReadState(reader);
}

}  // namespace klv
