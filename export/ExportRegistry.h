#pragma once
// The standard filters of the registry, registered at start-up in the order the export dialog
// lists them: TXT, CSV, EMF, WMF, BMP, HTML, XML, XLS, WK1, WQ1, RTF, PDF, TIFF. Each entry has
// empty Description and FilterName texts (its messages give them) and the package's module
// handle.

namespace klv {

// Registers the standard filters (appending them to KlvExports in their order).
void RegisterKlvExports();
// Unregisters them, in the same order.
void UnRegisterKlvExports();
// Adds the export module's start-up and shutdown to the application (Application.h).
void AddExportModule();

// The module handle the standard filters register with.
constexpr int kKlvPackageInstance = 0;

}  // namespace klv
