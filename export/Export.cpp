/*
 * Plays a metafile record by record into an export filter and keeps the list of filters on offer.
 * SaveMetafileToFile takes one metafile through the filter's steps in a fixed order: start, new
 * page, records, page processed, save, end. The steps defined here mostly raise events or note
 * state and write no output themselves. Registering a filter puts its class in the general class
 * registry and its texts and icon in the list here; the two are added and removed together, and
 * lookup by name goes through the class registry.
 */
#include "export/Export.h"

#include "platform/core/ClassRegistry.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileEnumerator.h"
#include "resources/FileIcons.h"
#include "resources/Messages.h"

#include <QImage>
#include <algorithm>

namespace klv {

TKlvExport::TKlvExport(TComponent* owner) : TComponent(owner) {}

TKlvExport::~TKlvExport() = default;

const TClassInfo& TKlvExport::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvExport>(QStringLiteral("TKlvExport"), &TComponent::StaticClassInfo())
            .Integer("OffsetX", &TKlvExport::OffsetX, &TKlvExport::SetOffsetX)
            .Default(0)
            .Integer("OffsetY", &TKlvExport::OffsetY, &TKlvExport::SetOffsetY)
            .Default(0)
            .Object("Properties", "TKvProperty", [](const TKlvExport& e) { return &e.Properties(); })
            .Method("OnStartExecute")
            .Method("OnEndExecute")
            .Method("OnNewPage")
            .Method("OnRecord", QStringLiteral("TKlvMFEBeforeRecordEvent"))
            .Build();
    // clang-format on
    return info;
}

QString TKlvExport::ProductKey() { return QStringLiteral("Dulcarin Metafile export engine 1.96"); }

void TKlvExport::StartExport() {
    if (OnStartExecute) OnStartExecute(this);
}

void TKlvExport::EndExport() {
    if (OnEndExecute) OnEndExecute(this);
}

void TKlvExport::NewPage(int, int) {
    if (OnNewPage) OnNewPage(this);
}

void TKlvExport::ExportEMF() {}

// A record counts as accepted unless the OnRecord handler changes `accept`; without a handler the
// answer is true.
bool TKlvExport::ExportEMFRecord(TReferenceDevice&, THandleTable&, const TEmfRecord& EMFRecord,
                                 int) {
    bool accept = true;
    if (OnRecord) OnRecord(this, EMFRecord, accept);
    return accept;
}

// Only notes the destination and clears the offsets, so that the next export starts from zero.
void TKlvExport::SaveToFile(const QString& FileName) {
    FDestinationFileName = FileName;
    intOffsetX = 0;
    intOffsetY = 0;
}

void TKlvExport::PageProcessed(const TMetafile&) {}

void TKlvExport::SaveMetafileToFile(const TMetafile* mf, const QString& FileName) {
    // Leaves before StartExport, so a null metafile raises no events and the destination name
    // stays as it was.
    if (!mf) return;
    // One metafile is the whole document here, so page and total sizes are equal. They are set
    // before StartExport so that the steps and event handlers can read them.
    intPageWidth = intTotalWidth = mf->Width();
    intPageHeight = intTotalHeight = mf->Height();
    TReferenceDevice device;  // a memory device of its own; released when this returns or fails
    StartExport();
    NewPage(0, 0);
    // Cleared after NewPage and before the first record, so an offset set by the start or new-page
    // step doesn't shift this page.
    intOffsetX = 0;
    intOffsetY = 0;
    EnumerateIntoFilter(*mf, device, *this);
    PageProcessed(*mf);
    SaveToFile(FileName);
    EndExport();
}

void EnumerateIntoFilter(const TMetafile& mf, TReferenceDevice& device, TKlvExport& filter) {
    EnumerateMetafile(
        mf, device, [&filter](const TEmfRecord& record, THandleTable& table, TReferenceDevice& dc) {
            // Reorders the arguments for the callback and reads the handle count anew for each
            // record.
            return KlvEnumEMFRecordsProc(dc, table, record, static_cast<int>(table.Count()),
                                         &filter);
        });
}

bool KlvEnumEMFRecordsProc(TReferenceDevice& DC, THandleTable& HandleTable,
                           const TEmfRecord& EMFRecord, int nObj, TKlvExport* Data) {
    // The filter's answer is dropped: true is returned even for a record it refused, so a refusal
    // concerns that record alone. With null Data the records pass without effect.
    if (Data) Data->ExportEMFRecord(DC, HandleTable, EMFRecord, nObj);
    return true;
}

// --- registry ----------------------------------------------------------------------------

namespace {

// Built on first use, so a registration made during static initialization finds the list ready.
// Entries are held by pointer and keep their address when the list grows.
std::vector<std::unique_ptr<TKlvRegisterExport>>& Registry() {
    static std::vector<std::unique_ptr<TKlvRegisterExport>> list;
    return list;
}

// Message indexes start at 1; an index of 0 or less means the entry brings its own text. Index 0
// with "PDF file" gives "PDF file".
QString MessageOr(int shift, int index, const QString& text) {
    return index >= 1 ? GetString(shift, index) : text;
}

}  // namespace

const std::vector<std::unique_ptr<TKlvRegisterExport>>& KlvExports() { return Registry(); }

void RegisterKlvExport(TKlvExportClass AClass, const QString& FileExtension,
                       int32_t DescriptionIndex, const QString& Description,
                       int32_t FilterNameIndex, const QString& FilterName, int32_t hInstance) {
    if (!AClass || AClass->ClassName().isEmpty()) return;
    // Drops an earlier entry of the same class name, which keeps names unique; a class registered
    // again moves to the end of the list. This must come before RegisterClass, since it also takes
    // the class out of the class registry.
    UnRegisterKlvExport(AClass);
    auto entry = std::make_unique<TKlvRegisterExport>(TKlvRegisterExport{
        AClass->ClassName(), FileExtension, DescriptionIndex, Description, FilterNameIndex,
        FilterName, hInstance, FileTypeIcon(QStringLiteral("klv_ico.") + FileExtension)});
    RegisterClass(*AClass);
    Registry().push_back(std::move(entry));
}

void UnRegisterKlvExport(TKlvExportClass AClass) {
    if (!AClass || AClass->ClassName().isEmpty()) return;
    auto& list = Registry();
    const QString& name = AClass->ClassName();
    const auto removed = std::remove_if(list.begin(), list.end(), [&name](const auto& entry) {
        return entry->ExportClassName == name;
    });
    list.erase(removed, list.end());
    // Runs even when the list held no entry for the class.
    UnRegisterClass(*AClass);
}

QString ExportDescription(const TKlvRegisterExport& entry, int langShift) {
    return MessageOr(langShift, entry.DescriptionIndex, entry.Description);
}

QString ExportFilterName(const TKlvRegisterExport& entry, int langShift) {
    return MessageOr(langShift, entry.FilterNameIndex, entry.FilterName);
}

// Gives a null image when there is no icon for the entry, so callers should check isNull.
QImage ExportIcon(const TKlvRegisterExport& entry) {
    const char* const* xpm = FileIconXpm(entry.hIcon);
    return xpm ? QImage(xpm) : QImage();
}

// Asks the class registry, not the list above. The ancestry test turns away registered classes
// that aren't export filters, so they give nullptr just as an unknown name does.
TKlvExportClass FindExportClass(const QString& name) {
    const TClassInfo* info = GetClass(name);
    return info && info->InheritsFrom(&TKlvExport::StaticClassInfo()) ? info : nullptr;
}

}  // namespace klv
