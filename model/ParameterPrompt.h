#pragma once
// The report side of the parameter prompt: which parameters are asked, how a parameter's value
// becomes a prompt row and how the row's answer goes back into the parameter. The prompt itself
// is the user-interface service (UiServices().ParameterPrompt); TKalvento::AskParameters runs it.

#include "platform/ui/ParameterPrompt.h"

namespace klv {

class TKlvParameter;

// pmAskAlways, or pmAskUndefined while the value is unassigned, null or empty text.
bool MustAsk(const TKlvParameter& parameter);

// The row of a parameter. Edit and memo hold the value as text; a check box is ticked when the
// value reads as true (unassigned, null, or text that is no Boolean: clear). A list selects the
// item at the value taken as an index when the value is an integer inside the items, otherwise
// the item equal to the value's text, otherwise the first item; none when there are no items.
TPromptParameter PromptRow(const TKlvParameter& parameter);

// Stores an answered row: edit and memo as text, check box as a Boolean, a list as the text of
// the selected item (empty when none is selected).
void StoreAnswer(const TPromptParameter& row, TKlvParameter& parameter);

}  // namespace klv
