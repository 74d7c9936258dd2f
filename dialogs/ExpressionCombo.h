#pragma once
// A combo of field references whose first item holds any other expression (the band and groups
// dialogs' expression lists).

class QComboBox;
class QString;

namespace klv {

// Selects the item below the first that equals `text` and empties the first; otherwise writes
// `text` into the first item and selects it.
void SelectInExpressionCombo(QComboBox& combo, const QString& text);

}  // namespace klv
