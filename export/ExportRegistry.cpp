#include "export/ExportRegistry.h"

#include "export/Export.h"
#include "export/ExportToBMP.h"
#include "export/ExportToCSV.h"
#include "export/ExportToEMF.h"
#include "export/ExportToHTML.h"
#include "export/ExportToPDF.h"
#include "export/ExportToRTF.h"
#include "export/ExportToTIFF.h"
#include "export/ExportToText.h"
#include "export/ExportToWK1.h"
#include "export/ExportToWMF.h"
#include "export/ExportToWQ1.h"
#include "export/ExportToXLS.h"
#include "export/ExportToXML.h"
#include "platform/core/Application.h"

namespace klv {
namespace {

struct TStandardExport {
    const TClassInfo& (*Info)();
    const char* FileExtension;
    int DescriptionIndex;
    int FilterNameIndex;
};

// The thirteen filters in the dialog's order.
const TStandardExport kStandardExports[] = {
    {&TKlvExportToText::StaticClassInfo, "TXT", 2170, 2171},         // "Text export filter", "Text file (*.txt)"
    {&TKlvExportToCSV::StaticClassInfo, "CSV", 2172, 2173},          // "CSV export filter", "CSV file (*.csv)"
    {&TKlvExportToEMF::StaticClassInfo, "EMF", 2174, 2175},          // "EMF export filter", "Enhanced Metafile (*.emf)"
    {&TKlvExportToWMF::StaticClassInfo, "WMF", 2176, 2177},          // "WMF export filter", "Metafile (*.wmf)"
    {&TKlvExportToBMP::StaticClassInfo, "BMP", 2192, 2193},          // "Bitmap export filter", "Windows Bitmap (*.bmp)"
    {&TKlvExportToHTML::StaticClassInfo, "HTML", 2178, 2179},        // "HTML export filter", "HTML file (*.htm)"
    {&TKlvExportToXML::StaticClassInfo, "XML", 2180, 2181},          // "XML export filter", "XML file (*.xml)"
    {&TKlvExportToExcel::StaticClassInfo, "XLS", 2182, 2183},        // "MS Excel export filter", "MS Excel file (*.xls)"
    {&TKlvExportToLotus::StaticClassInfo, "WK1", 2184, 2185},        // "Lotus 1-2-3 export filter", "Lotus 1-2-3 spreadsheet (*.wk1)"
    {&TKlvExportToQuattroPro::StaticClassInfo, "WQ1", 2186, 2187},   // "QuattroPro export filter", "QuattroPro spreadsheet (*.wq1)"
    {&TKlvExportToRTF::StaticClassInfo, "RTF", 2188, 2189},          // "RichText export filter", "Richtext document (*.rtf)"
    {&TKlvExportToPDF::StaticClassInfo, "PDF", 2190, 2191},          // "PDF export filter", "Adobe Acrobat document (*.pdf)"
    {&TKlvExportToTIFF::StaticClassInfo, "TIFF", 2194, 2195},        // "TIFF (fax picture) filter", "TIFF picture files (*.tif)"
};

}  // namespace

void RegisterKlvExports() {
    for (const TStandardExport& e : kStandardExports)
        RegisterKlvExport(&e.Info(), QString::fromLatin1(e.FileExtension), e.DescriptionIndex, QString(),
                          e.FilterNameIndex, QString(), kKlvPackageInstance);
}

void UnRegisterKlvExports() {
    for (const TStandardExport& e : kStandardExports)
        UnRegisterKlvExport(&e.Info());
}

void AddExportModule() {
    if (!Application().HasModule(QStringLiteral("export")))
        Application().AddModule(QStringLiteral("export"), RegisterKlvExports, UnRegisterKlvExports);
}

}  // namespace klv
