/*
 * Builds the size controls that text dialogs share and moves their values to and from a label. A
 * dialog calls MakeLabelSizeGroup once, places Box in its own layout, then uses Show before
 * editing and Store afterwards.
 */
#include "dialogs/LabelSizeGroup.h"

#include "controls/WindowHelpers.h"
#include "dialogs/DialogTexts.h"
#include "model/KlvLabel.h"
#include "resources/MessageIds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace klv {

void TLabelSizeGroup::Show(const TKlvLabel& label) const {
    chkStretch->setChecked(label.Stretch());
    chkWordWrap->setChecked(label.WordWrap());
    edAngle->setText(QString::number(label.Angle()));
}

// toInt clears the flag when the text is no number that fits an int: "90" stores 90, an empty edit
// stores 0.
void TLabelSizeGroup::Store(TKlvLabel& label) const {
    bool readable = false;
    const int angle = edAngle->text().toInt(&readable);
    label.SetStretch(chkStretch->isChecked());
    label.SetWordWrap(chkWordWrap->isChecked());
    label.SetAngle(readable ? angle : 0);
}

// The struct is returned by value but holds plain pointers. Box owns the controls and parent owns
// Box, so the group must not be used once parent is destroyed.
TLabelSizeGroup MakeLabelSizeGroup(TDialogTexts& texts, QWidget* parent) {
    TLabelSizeGroup group;
    group.Box = new QGroupBox(parent);
    texts.Add(group.Box, msg::SizeGroup);
    auto* size = new QHBoxLayout(group.Box);
    group.chkStretch = new QCheckBox(group.Box);
    group.chkWordWrap = new QCheckBox(group.Box);
    auto* lblAngle = new QLabel(group.Box);
    group.edAngle = new QLineEdit(group.Box);
    ApplyEditStyle(group.edAngle);
    group.edAngle->setMaximumWidth(60);
    texts.Add(group.chkStretch, msg::Stretch);
    texts.Add(group.chkWordWrap, msg::WordWrap);
    texts.Add(lblAngle, msg::Angle);
    for (QWidget* w : std::initializer_list<QWidget*>{group.chkStretch, group.chkWordWrap, lblAngle,
                                                      group.edAngle})
        size->addWidget(w);
    return group;
}

}  // namespace klv
