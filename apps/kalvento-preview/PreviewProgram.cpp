#include "apps/kalvento-preview/PreviewProgram.h"

#include "model/PreparedReport.h"

namespace klv::desktop {

TPreviewProgram::TPreviewProgram() {
    FWindow.SetReport(&FPages);
    // A main window: minimize and maximize like any other; closing it ends the program.
    FWindow.setWindowFlag(Qt::WindowMinMaxButtonsHint);
}

void TPreviewProgram::Open(const QString& fileName) { FWindow.OpenPreparedReport(fileName); }

}  // namespace klv::desktop
