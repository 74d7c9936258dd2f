/*
 * Item 0 is a reusable slot for free text, so repeated calls never lengthen the list.
 */
#include "dialogs/ExpressionCombo.h"

#include <QComboBox>

namespace klv {

void SelectInExpressionCombo(QComboBox& combo, const QString& text) {
    const int below = combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // No match (-1) and a match at item 0 both take the else branch.
    if (below > 0) {
        combo.setItemText(0, QString());
        combo.setCurrentIndex(below);
    } else {
        combo.setItemText(0, text);
        combo.setCurrentIndex(0);
    }
}

}  // namespace klv
