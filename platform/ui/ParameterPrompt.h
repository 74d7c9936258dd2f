#pragma once
// The prompt for report parameters before a generation: one row per parameter, each with an
// editor of the kind the parameter asks for. The caller fills the rows from its parameters and
// stores the results back when the prompt returns true (OK); false (Cancel) leaves the rows as
// they were given.

#include <QString>
#include <QStringList>
#include <vector>

namespace klv {

enum class TPromptEditor { peEdit, peMemo, peCheckBox, peCombobox, peListBox };

struct TPromptParameter {
    QString Name;
    QString DisplayLabel;  // the row's label
    TPromptEditor Editor = TPromptEditor::peEdit;
    QStringList Items;  // choices of peCombobox and peListBox
    // The value: Text for edit and memo, Checked for the check box, ItemIndex (-1: none) for the
    // lists. On OK the lists also set Text to the chosen item's text (empty when none is chosen).
    QString Text;
    bool Checked = false;
    int ItemIndex = -1;
};

struct TPromptRequest {
    int LangShift = 0;  // language of the prompt's own texts
    std::vector<TPromptParameter> Parameters;
};

class IParameterPrompt {
public:
    virtual ~IParameterPrompt() = default;
    // Asks for request.Parameters; on OK writes the answers into them and returns true.
    virtual bool Execute(TPromptRequest& request) = 0;
};

}  // namespace klv
