#pragma once
// TfrmReportDesigner: the designer window a TKlvDesigner opens: the horizontal ruler over the
// design surface in a scrolling area, and the status panels for the control and the pointer.
// Toolbars, inspector and explorer are not part of this window yet; the surface's
// notifications are where they attach.

#include "designer/DesignerOptions.h"

#include <QDialog>

class QLabel;
class QScrollArea;

namespace klv {

class TKlvDesigner;
class TKlvDesignSurface;
class TKvRuler;

class TfrmReportDesigner : public QDialog {
public:
    explicit TfrmReportDesigner(TKlvDesigner& designer, QWidget* parent = nullptr);
    ~TfrmReportDesigner() override;

    TKlvDesignSurface* Surface() const { return FSurface; }
    TKvRuler* KvRulerUp() const { return FRulerUp; }
    QLabel* ControlPanel() const { return FControlPanel; }
    QLabel* MousePanel() const { return FMousePanel; }

    // The options and toolbar places from the settings store, and back.
    void LoadLayout();
    void SaveLayout() const;
    // Applies the designer's options to the surface and rulers.
    void ApplyOptions();

    // The file commands: open rebuilds the surface; save keeps a backup when the options ask.
    // The dialog forms (Ctrl+O, Ctrl+S) ask for the name first.
    void OpenReport(const QString& fileName);
    void SaveReport(const QString& fileName);
    void OpenReportDialog();
    void SaveReportDialog();
    // The options dialog (Ctrl+L); OK applies the options and the rulers' measure.
    void EditOptions();

private:
    void BuildRuler();

    TKlvDesigner& FDesigner;
    TKvRuler* FRulerUp = nullptr;
    QScrollArea* FScroll = nullptr;
    TKlvDesignSurface* FSurface = nullptr;
    QLabel* FControlPanel = nullptr;
    QLabel* FMousePanel = nullptr;
    TPanelLayout FPanels;
};

}  // namespace klv
