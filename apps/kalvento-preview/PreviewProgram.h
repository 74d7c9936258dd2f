#pragma once
// The window of kalvento-preview: the preview window, free-standing, over a page store of its
// own into which the prepared report opened (at start or by the window's Open button) is read.
// The window's toolbar prints, saves and exports.

#include "model/PrintBaseComponent.h"
#include "preview/PreviewWindow.h"

namespace klv::desktop {

class TPreviewProgram {
public:
    TPreviewProgram();
    // Reads the prepared report and shows its first page; an error leaves the pages as they were.
    void Open(const QString& fileName);
    TKvPrintBaseComponent& Pages() { return FPages; }
    TfrmKvPreview& Window() { return FWindow; }

private:
    TKvPrintBaseComponent FPages;
    TfrmKvPreview FWindow;
};

}  // namespace klv::desktop
