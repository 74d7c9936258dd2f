#pragma once
// The commands our preview widgets offer on Qt Designer's context menu, as a developer uses them
// while laying out a form: look at a prepared report, print it, or design a report definition.
// Each asks for its file first and does nothing when the dialog is cancelled; errors are shown in
// a message box.

#include <QString>
#include <functional>

class QWidget;

namespace klv::designtime {

inline constexpr const char* kPreviewVerb = "Preview...";
inline constexpr const char* kPrintVerb = "Print...";
inline constexpr const char* kDesignVerb = "Design report...";

// The file chooser (replaceable in tests): the file picked, empty when cancelled.
using TChooseFile = std::function<QString(QWidget* parent, const QString& filter)>;
TChooseFile& ChooseFile();

// Opens a prepared report (.qdx) in the preview window.
void PreviewPreparedFile(QWidget* parent);
// Prints a prepared report through the print setup dialog.
void PrintPreparedFile(QWidget* parent);
// Opens the designer on a report definition (.klv); it is saved from the designer's window.
void DesignReportFile(QWidget* parent);

}  // namespace klv::designtime
