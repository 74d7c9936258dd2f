#pragma once
// The open-file dialog as a Qt file dialog.

#include "platform/ui/OpenFileDialog.h"

#include <QStringList>

namespace klv {

// Qt name filters from the platform's filter ("Text (*.txt)|*.txt|All files (*.*)|*.*"): one
// per description, its patterns in parentheses; "*.*" becomes "*", which on this system also
// matches names without a dot.
QStringList QtNameFilters(const QString& filter);

class TWidgetOpenFileDialog : public IOpenFileDialog {
public:
    bool Execute(const TOpenFileRequest& request, QString& fileName) override;
};

}  // namespace klv
