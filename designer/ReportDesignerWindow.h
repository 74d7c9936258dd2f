#pragma once
// TfrmReportDesigner: the designer window a TKlvDesigner opens: the menus, the four toolbars
// and the element palette around the horizontal ruler and the design surface, and the status
// bar with the long hint under the pointer, the control and pointer panels and the logo.
//
// Every edit goes through BeforeChange first, which pushes the report's stream on the undo
// history; the inspector and the explorer call it through their OnBeforeChange hooks and
// Changed through their OnChanged hooks.

#include "designer/DesignerOptions.h"
#include "designer/PropertyCommands.h"
#include "designer/UndoStack.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QMainWindow;
class QMenuBar;
class QScrollArea;

namespace klv {

class TDesignerToolbars;
class TfrmKlvExplorer;
class TfrmKlvOI;
class TKlvDesigner;
class TKlvDesignSurface;
class TKlvPopupMenu;
class TKvRuler;

class TfrmReportDesigner : public QDialog {
public:
    explicit TfrmReportDesigner(TKlvDesigner& designer, QWidget* parent = nullptr);
    ~TfrmReportDesigner() override;

    TKlvDesignSurface* Surface() const { return FSurface; }
    TKvRuler* KvRulerUp() const { return FRulerUp; }
    QLabel* ControlPanel() const { return FControlPanel; }
    QLabel* MousePanel() const { return FMousePanel; }
    TDesignerToolbars& Toolbars() const { return *FToolbars; }
    TKlvPopupMenu* PopupMenu() const { return FPopup; }
    QMenuBar* MenuBar() const { return FMenuBar; }
    const TDesignUndoStack& UndoStack() const { return FUndo; }
    TfrmKlvOI* Inspector() const { return frmKlvOI; }
    TfrmKlvExplorer* Explorer() const { return frmKlvExplorer; }

    // The options and toolbar places from the settings store, and back.
    void LoadLayout();
    void SaveLayout() const;
    // Applies the designer's options to the surface, rulers, toolbars and undo depth.
    void ApplyOptions();

    // The file commands: new and open rebuild the surface and clear the undo history; save keeps
    // a backup when the options ask. The dialog forms ask for the name first.
    void NewReport();
    void OpenReport(const QString& fileName);
    void SaveReport(const QString& fileName);
    void OpenReportDialog();
    void SaveReportDialog();
    void PrintReport();
    void PreviewReport();
    // The options dialog; OK applies the options and the rulers' measure.
    void EditOptions();

    // A toolbar command on the selection, with the toolbars' values or with given ones.
    void ApplyProperty(TPropertySet kind);
    void ApplyProperty(TPropertySet kind, const TPropertyValues& values);
    // The line-type dialog, then the frame pen on the selection.
    void EditLineType();
    // The groups dialog; a change rebuilds the surface.
    void EditGroups();
    // The property dialog of a control or band, and its sizes dialog; OK is one undoable edit.
    void EditControl(TKlvControl* control);
    void EditSizes(TKlvControl* control);
    // The object inspector and the report explorer (tool windows); the inspector follows the
    // first selected control.
    void ShowInspector(bool visible);
    void ShowExplorer(bool visible);
    // A dialog that edits the whole report in place and returns true when it changed it (the
    // wizard, the report settings): one undoable edit, then the surface is rebuilt.
    void RunReportDialog(const std::function<bool(TKalvento& report, QWidget* parent)>& dialog);
    // A palette button: the arrow, the band (a new report title through its dialog) or a class.
    void ChoosePalette(int tag);

    // Undo history. BeforeChange takes the report's stream as it stands before an edit; calls
    // with the same non-empty key in a row are one edit.
    void BeforeChange(const QString& mergeKey = {});
    void Undo();
    void Redo();
    // After an edit made from outside the window: repaint and refresh the toolbars.
    void Changed();

private:
    void BuildToolWindows();
    void RunControlDialog(TKlvControl* control,
                          const std::function<bool(TKlvControl& control)>& dialog);
    void BuildMenus();
    void BuildStatusBar();
    void ConnectCommands();
    void BuildRuler();
    void SelectionChanged();
    void ReportReplaced();
    void Restore(const QByteArray& state);
    void UpdateUndoActions();

    TKlvDesigner& FDesigner;
    QMainWindow* FFrame = nullptr;  // holds the toolbars around the surface, and the status bar
    QMenuBar* FMenuBar = nullptr;
    std::unique_ptr<TDesignerToolbars> FToolbars;
    TKlvPopupMenu* FPopup = nullptr;
    TfrmKlvOI* frmKlvOI = nullptr;
    TfrmKlvExplorer* frmKlvExplorer = nullptr;
    TKvRuler* FRulerUp = nullptr;
    QScrollArea* FScroll = nullptr;
    TKlvDesignSurface* FSurface = nullptr;
    QLabel* FControlPanel = nullptr;
    QLabel* FMousePanel = nullptr;
    TPanelLayout FPanels;
    TDesignUndoStack FUndo;
};

}  // namespace klv
