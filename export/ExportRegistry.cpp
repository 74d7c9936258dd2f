#include "export/ExportRegistry.h"

#include "export/Export.h"
#include "export/ExportToCSV.h"
#include "export/ExportToHTML.h"
#include "export/ExportToPDF.h"
#include "export/ExportToRTF.h"
#include "export/ExportToText.h"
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

// In the dialog's order; a filter built later takes its place in this order.
const TStandardExport kStandardExports[] = {
    {&TKlvExportToText::StaticClassInfo, "TXT", 2170, 2171},  // "Text export filter", "Text file (*.txt)"
    {&TKlvExportToCSV::StaticClassInfo, "CSV", 2172, 2173},   // "CSV export filter", "CSV file (*.csv)"
    {&TKlvExportToHTML::StaticClassInfo, "HTML", 2178, 2179},  // "HTML export filter", "HTML file (*.htm)"
    {&TKlvExportToXML::StaticClassInfo, "XML", 2180, 2181},    // "XML export filter", "XML file (*.xml)"
    {&TKlvExportToRTF::StaticClassInfo, "RTF", 2188, 2189},    // "RichText export filter", "Richtext document (*.rtf)"
    {&TKlvExportToPDF::StaticClassInfo, "PDF", 2190, 2191},   // "PDF export filter", "Adobe Acrobat document (*.pdf)"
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
