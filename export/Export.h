#pragma once
// TKlvExport: the base of every export filter, and the filter registry KlvExports.
//
// A filter turns recorded pages into a file of its format. ExportTo (ExportTo.h) or
// SaveMetafileToFile drives it through one protocol, in this order:
//
//   StartExport
//   for every exported page and bar:  NewPage -> ExportEMFRecord per record -> PageProcessed
//                                     [-> SaveToFile, separate-page mode]
//   SaveToFile (single-file mode)
//   EndExport
//
// NewPage runs before the driver sets that page's offsets, so OnNewPage still sees those of
// the previous page. Overrides call the inherited operation first; EndExport overrides free
// their own resources first and then call the inherited one.
//
// Coordinates are the logical units of the recordings (screen pixels); intOffsetX/intOffsetY
// place the page being walked on the output surface.

#include "model/KvProperty.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/gfx/EmfRecord.h"
#include "platform/gfx/ReferenceDevice.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QImage;

namespace klv {

class TMetafile;

using TNotifyEvent = std::function<void(TComponent* Sender)>;
// Accept starts true. A handler that sets it to false makes the filters skip the record.
using TKlvMFEBeforeRecordEvent =
    std::function<void(TComponent* Sender, const TEmfRecord& EMFRecord, bool& Accept)>;

class TKlvExport : public TComponent {
public:
    explicit TKlvExport(TComponent* owner = nullptr);
    ~TKlvExport() override;

    // Published: OffsetX, OffsetY, Properties and the four events.
    KLV_CLASSINFO()

    // The generator name the XML, RTF and PDF writers put into their output.
    static QString ProductKey();

    int32_t OffsetX() const { return intOffsetX; }
    void SetOffsetX(int32_t value) { intOffsetX = value; }
    int32_t OffsetY() const { return intOffsetY; }
    void SetOffsetY(int32_t value) { intOffsetY = value; }
    TKvProperty& Properties() { return FProperties; }
    const TKvProperty& Properties() const { return FProperties; }
    void SetProperties(const TKvProperty& value) { FProperties.Assign(value); }
    const QString& DestinationFileName() const { return FDestinationFileName; }

    // --- the filter protocol -------------------------------------------------------------
    virtual void StartExport();  // fires OnStartExecute
    virtual void EndExport();    // fires OnEndExecute
    // APage, ABar: 0-based page within its bar and bar. Fires OnNewPage.
    virtual void NewPage(int APage, int ABar);
    // Not called by the drivers; kept as the filters' hook for a whole-metafile export.
    virtual void ExportEMF();
    // One record of the page being walked. DC is the reference device, which the enumerator has
    // already brought up to date with the record's object and state changes; nObj is the size of
    // the handle table. Fires OnRecord and returns its Accept: overrides call this first and
    // ignore the record when it answers false.
    virtual bool ExportEMFRecord(TReferenceDevice& DC, THandleTable& HandleTable,
                                 const TEmfRecord& EMFRecord, int nObj);
    // Stores FileName as the destination and resets both offsets to 0; overrides then write.
    virtual void SaveToFile(const QString& FileName);
    // After the last record of a page.
    virtual void PageProcessed(const TMetafile& mf);
    // Characters the files written since StartExport could not hold (an 8-bit code page
    // without them); 0 for a filter that loses none.
    virtual std::int64_t LostCharacters() const { return 0; }

    // Runs the whole protocol once over one metafile, as page 0 of bar 0; nothing happens for
    // a null metafile.
    void SaveMetafileToFile(const TMetafile* mf, const QString& FileName);

    TNotifyEvent OnStartExecute;
    TNotifyEvent OnEndExecute;
    TNotifyEvent OnNewPage;
    TKlvMFEBeforeRecordEvent OnRecord;

    // Public state of the export (logical units, screen pixels).
    int32_t intOffsetX = 0;    // added to every x of the page being walked
    int32_t intOffsetY = 0;    // added to every y of the page being walked
    int32_t intPageWidth = 0;  // one page
    int32_t intPageHeight = 0;
    int32_t intTotalWidth = 0;  // the whole output surface
    int32_t intTotalHeight = 0;

protected:
    QString FDestinationFileName;

private:
    TKvProperty FProperties;
};

// A filter class, as the registry and ExportTo take it: the published-property table of a class
// derived from TKlvExport (its factory creates the filter).
using TKlvExportClass = const TClassInfo*;

// Enumerates the records of `mf` against `device`, handing each to `filter` through
// KlvEnumEMFRecordsProc. A malformed metafile raises EMetafileError once its good records have
// been handed over.
void EnumerateIntoFilter(const TMetafile& mf, TReferenceDevice& device, TKlvExport& filter);

// The record callback of the enumeration: passes the record to Data's ExportEMFRecord when
// Data is given, and always answers "continue" (true).
bool KlvEnumEMFRecordsProc(TReferenceDevice& DC, THandleTable& HandleTable,
                           const TEmfRecord& EMFRecord, int nObj, TKlvExport* Data);

// --- the registry ------------------------------------------------------------------------

struct TKlvRegisterExport {
    QString ExportClassName;
    QString FileExtension;     // without the dot, e.g. "PDF"
    int32_t DescriptionIndex;  // message number of the description; < 1: use Description
    QString Description;
    int32_t FilterNameIndex;  // message number of the save-dialog file type; <= 0: use FilterName
    QString FilterName;
    int32_t hInstance;  // module handle given at registration
    uint32_t hIcon;     // small icon of the extension (resources/FileIcons.h), 0 for none
};
using PKlvRegisterExport = TKlvRegisterExport*;

// The registered filters in registration order. Process-wide and unguarded: registration
// happens at start-up, on the user-interface thread.
const std::vector<std::unique_ptr<TKlvRegisterExport>>& KlvExports();

// Replaces any entry of the class, appends a new one (hIcon: the icon of files named
// "klv_ico.<FileExtension>") and registers the class with the class registry; nothing happens
// for a null class or one with an empty name.
void RegisterKlvExport(TKlvExportClass AClass, const QString& FileExtension,
                       int32_t DescriptionIndex, const QString& Description,
                       int32_t FilterNameIndex, const QString& FilterName, int32_t hInstance);
// Removes every entry of the class and unregisters it from the class registry.
void UnRegisterKlvExport(TKlvExportClass AClass);

// The description and the file-type name of an entry, in the language of langShift.
QString ExportDescription(const TKlvRegisterExport& entry, int langShift);
QString ExportFilterName(const TKlvRegisterExport& entry, int langShift);
// The entry's small icon (hIcon), a null image when it has none.
QImage ExportIcon(const TKlvRegisterExport& entry);

// The class registered under `name` when it derives from TKlvExport, else nullptr.
TKlvExportClass FindExportClass(const QString& name);

}  // namespace klv
