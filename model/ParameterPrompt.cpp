/*
 * Carries report parameters to the prompt and back. AskParameters picks the parameters with
 * MustAsk, turns each into a row with PromptRow, runs the prompt once for all of them and, if it
 * is accepted, writes the rows back with StoreAnswer. The parameter's editor kind decides both how
 * its value is shown and how the answer is stored.
 */
#include "model/ParameterPrompt.h"

#include "model/Kalvento.h"
#include "model/KlvParameter.h"
#include "platform/core/Exception.h"
#include "platform/ui/UiServices.h"

namespace klv {

namespace {

bool ReadsTrue(const Variant& value) {
    if (value.IsEmptyOrNull()) return false;
    try {
        return value.AsBoolean();
    } catch (const Exception&) {
        return false;  // text that is no Boolean leaves the box clear
    }
}

int ListIndex(const Variant& value, const QStringList& items) {
    if (items.isEmpty()) return -1;
    if (value.IsEmptyOrNull()) return 0;
    // Only these two integer types count as an index; the text "1" is matched against the items
    // instead. With three items, integer 1 selects the second, while 7 is out of range and is then
    // looked up as the text "7".
    if (value.VarType() == TVarType::varSmallint || value.VarType() == TVarType::varInteger) {
        const int index = value.AsInteger();
        if (index >= 0 && index < items.size()) return index;
    }
    const int match = items.indexOf(value.AsString());
    return match >= 0 ? match : 0;
}

}  // namespace

bool MustAsk(const TKlvParameter& parameter) {
    if (parameter.ParameterMode() == TKlvParameterMode::pmAskAlways) return true;
    const Variant& value = parameter.Value();
    // The string test comes first, so only text values are converted here.
    return value.IsEmptyOrNull() || (value.IsString() && value.AsString().isEmpty());
}

TPromptParameter PromptRow(const TKlvParameter& parameter) {
    TPromptParameter row;
    row.Name = parameter.Name();
    row.DisplayLabel = parameter.DisplayLabel();
    // The cast relies on both enumerations giving the same editor the same number.
    row.Editor = static_cast<TPromptEditor>(parameter.ParameterEditor());
    const Variant& value = parameter.Value();
    switch (parameter.ParameterEditor()) {
    case TKlvParameterEditor::peEdit:
    case TKlvParameterEditor::peMemo: row.Text = value.AsString(); break;
    case TKlvParameterEditor::peCheckBox: row.Checked = ReadsTrue(value); break;
    case TKlvParameterEditor::peCombobox:
    case TKlvParameterEditor::peListBox:
        for (int i = 0; i < parameter.ParamPromptValues().Count(); ++i)
            row.Items.append(parameter.ParamPromptValues().Strings(i));
        // Needs the items filled in above, since the index is checked against them.
        row.ItemIndex = ListIndex(value, row.Items);
        row.Text = row.ItemIndex >= 0 ? row.Items.at(row.ItemIndex) : QString();
        break;
    }
    return row;
}

void StoreAnswer(const TPromptParameter& row, TKlvParameter& parameter) {
    switch (parameter.ParameterEditor()) {
    case TKlvParameterEditor::peEdit:
    case TKlvParameterEditor::peMemo: parameter.SetValue(Variant(row.Text)); break;
    case TKlvParameterEditor::peCheckBox: parameter.SetValue(Variant(row.Checked)); break;
    case TKlvParameterEditor::peCombobox:
    case TKlvParameterEditor::peListBox:
        // The index comes back from the prompt, so it is checked again; -1 stores empty text.
        parameter.SetValue(Variant(row.ItemIndex >= 0 && row.ItemIndex < row.Items.size()
                                       ? row.Items.at(row.ItemIndex)
                                       : QString()));
        break;
    }
}

bool TKalvento::AskParameters() {
    TPromptRequest request;
    request.LangShift = GetLanguageShift();
    // Runs parallel to request.Parameters: entry i of both belongs to the same parameter, so the
    // prompt must keep the rows' number and order.
    std::vector<TKlvParameter*> asked;
    for (int i = 0; i < FParameters.Count(); ++i) {
        TKlvParameter* parameter = FParameters.Items(i);
        if (!MustAsk(*parameter)) continue;
        asked.push_back(parameter);
        request.Parameters.push_back(PromptRow(*parameter));
    }
    // With nothing to ask, no prompt appears and the caller goes on.
    if (asked.empty()) return true;
    // Answers are stored only after this, so a refused prompt leaves every parameter as it was.
    if (!UiServices().ParameterPrompt->Execute(request)) return false;
    for (size_t i = 0; i < asked.size(); ++i) StoreAnswer(request.Parameters[i], *asked[i]);
    return true;
}

}  // namespace klv
