#pragma once
// Asking the user for a file to open. The filter is the platform's: pairs of a description and
// its patterns separated by "|" ("All files (*.*)|*.*"). Headless nobody can be asked, so the
// request counts as cancelled.

#include <QString>

namespace klv {

struct TOpenFileRequest {
    QString Title;
    QString Filter;
    QString DefaultExt;  // without the dot; added to a typed name without an extension
    bool FileMustExist = true;
    bool HideReadOnly = true;  // no read-only check box
    bool ForSave = false;      // asks for a file to write: a new name is fine
};

class IOpenFileDialog {
public:
    virtual ~IOpenFileDialog() = default;
    // True and the chosen name in `fileName` on OK; false when cancelled.
    virtual bool Execute(const TOpenFileRequest& request, QString& fileName) = 0;
};

class THeadlessOpenFileDialog : public IOpenFileDialog {
public:
    bool Execute(const TOpenFileRequest&, QString&) override { return false; }
};

}  // namespace klv
