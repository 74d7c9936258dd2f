/*
 * Keeps the standard filters in one constant table and runs both registration and unregistration
 * from it, so the two handle the same classes in the same order. AddExportModule hands this pair
 * of functions to the application as the start-up and shutdown of a module. A filter added to or
 * removed from the table needs no change in the functions.
 */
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
#include "resources/MessageIds.h"

namespace klv {
namespace {

struct TStandardExport {
    // Holds the function and not its result, so the table itself asks for no class info; that
    // happens when a loop below calls Info().
    const TClassInfo& (*Info)();
    const char* FileExtension;
    // Both indexes are message numbers, passed on beside empty texts.
    int DescriptionIndex;
    int FilterNameIndex;
};

// The thirteen filters in the dialog's order.
// clang-format off
const TStandardExport kStandardExports[] = {
    {&TKlvExportToText::StaticClassInfo, "TXT", msg::TextExportName, msg::TextExportFilter},
    {&TKlvExportToCSV::StaticClassInfo, "CSV", msg::CsvExportName, msg::CsvExportFilter},
    {&TKlvExportToEMF::StaticClassInfo, "EMF", msg::EmfExportName, msg::EmfExportFilter},
    {&TKlvExportToWMF::StaticClassInfo, "WMF", msg::WmfExportName, msg::WmfExportFilter},
    {&TKlvExportToBMP::StaticClassInfo, "BMP", msg::BmpExportName, msg::BmpExportFilter},
    {&TKlvExportToHTML::StaticClassInfo, "HTML", msg::HtmlExportName, msg::HtmlExportFilter},
    {&TKlvExportToXML::StaticClassInfo, "XML", msg::XmlExportName, msg::XmlExportFilter},
    {&TKlvExportToExcel::StaticClassInfo, "XLS", msg::XlsExportName, msg::XlsExportFilter},
    {&TKlvExportToLotus::StaticClassInfo, "WK1", msg::Wk1ExportName, msg::Wk1ExportFilter},
    {&TKlvExportToQuattroPro::StaticClassInfo, "WQ1", msg::Wq1ExportName, msg::Wq1ExportFilter},
    {&TKlvExportToRTF::StaticClassInfo, "RTF", msg::RtfExportName, msg::RtfExportFilter},
    {&TKlvExportToPDF::StaticClassInfo, "PDF", msg::PdfExportName, msg::PdfExportFilter},
    {&TKlvExportToTIFF::StaticClassInfo, "TIFF", msg::TiffExportName, msg::TiffExportFilter},
};
// clang-format on

}  // namespace

void RegisterKlvExports() {
    for (const TStandardExport& e : kStandardExports)
        RegisterKlvExport(&e.Info(), QString::fromLatin1(e.FileExtension), e.DescriptionIndex,
                          QString(), e.FilterNameIndex, QString(), kKlvPackageInstance);
}

void UnRegisterKlvExports() {
    // The class info's address is what names the entry here, as it did at registration, so Info()
    // has to return the same object on each call.
    for (const TStandardExport& e : kStandardExports) UnRegisterKlvExport(&e.Info());
}

void AddExportModule() {
    // The name check makes a second call do nothing; otherwise the same start-up function would be
    // added twice and the filters registered again.
    if (!Application().HasModule(QStringLiteral("export")))
        Application().AddModule(QStringLiteral("export"), RegisterKlvExports, UnRegisterKlvExports);
}

}  // namespace klv
