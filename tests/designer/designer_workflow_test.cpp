// A report made from nothing in the designer window, as a user makes one: the wizard builds it
// over a dataset, a toolbar command, the text dialog and the object inspector edit it, the
// preview shows its pages, and the saved file reads back with its bands, controls and edits. Each
// edit is one step of the undo history.
#include "designer/DesignSurface.h"
#include "designer/DesignerToolbars.h"
#include "designer/KlvDesigner.h"
#include "designer/ObjectInspector.h"
#include "designer/PropertyCommands.h"
#include "designer/ReportDesignerWindow.h"
#include "designer/ReportWizard.h"
#include "dialogs/ControlDialog.h"
#include "dialogs/PropertyEditors.h"
#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/KlvBand.h"
#include "model/KlvLabel.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/ui/UiServices.h"
#include "preview/PreviewWindow.h"
#include "tests/controls/ModalAnswer.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace klv {
namespace {

// Closes the next preview window once it is up. Progress dialogs that come before it are left
// to finish.
void CloseNextPreview(bool& shown) {
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [&shown, attempt] {
        auto* window = dynamic_cast<TfrmKvPreview*>(QApplication::activeModalWidget());
        if (!window) {
            QTimer::singleShot(10, *attempt);
            return;
        }
        shown = true;
        window->reject();
    };
    QTimer::singleShot(0, *attempt);
}

TKlvControl* FindLabel(TKalvento& report, const QString& text) {
    for (int b = 0; b < report.BandCount(); ++b) {
        TKlvBand* band = report.GetBand(b);
        for (int i = 0; i < band->ObjectCount(); ++i)
            if (band->Object(i)->DisplayName() == text) return band->Object(i);
    }
    return nullptr;
}

int RowNamed(const TfrmKlvOI& inspector, const QString& name) {
    const TKlvOIRows& rows = inspector.Rows();
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.Row(i).Level == 0 && rows.Row(i).pi->Name == name) return i;
    return -1;
}

TEST(DesignerWorkflow, AWizardReportIsEditedPreviewedAndSavedFromTheDesigner) {
    RegisterReportModelClasses();
    RegisterPropertyEditors();
    TMemoryDataSet items;
    items.SetName("Items");
    items.AddField("Name", TFieldType::ftString, 12);
    items.AddField("Qty", TFieldType::ftInteger);
    for (int i = 0; i < 120; ++i) items.AppendRecord({QStringLiteral("Item %1").arg(i), i});
    TKlvDataManager manager;
    manager.Datasets().Add()->SetDataset(&items);
    TKalvento report;
    report.SetDataManager(&manager);
    report.SetDataSet(&items);
    TKlvDesigner designer;
    designer.SetReport(&report);
    TfrmReportDesigner window(designer);
    window.show();

    // The wizard, from its toolbar button: a tabular report of both fields.
    test::AnswerNextDialog<TfrmKlvWizard>(true, [](TfrmKlvWizard& wizard) {
        wizard.rbReportType[int(TWizardReportType::wtTabular)]->setChecked(true);
        for (int step = 0; step < 4; ++step) wizard.Next();
        wizard.btnCancel->click();  // "&Create" on the last step
    });
    window.Toolbars().btnWizardReport->trigger();
    EXPECT_EQ(window.UndoStack().UndoCount(), 1);
    EXPECT_GE(report.GetBandLineNo(TBandType::btDetail), 0);
    TKlvControl* heading = FindLabel(report, QStringLiteral("Name"));
    ASSERT_NE(heading, nullptr) << "the wizard's column heading";

    // A toolbar command on the selected heading, then its text dialog.
    heading->SetSelected(true);
    TPropertyValues values;
    values.Bold = true;
    window.ApplyProperty(TPropertySet::psFontStyle, values);
    EXPECT_TRUE(heading->Font().Style().Contains(TFontStyle::fsBold));
    test::AnswerNextDialog<TfrmControl>(
        true, [](TfrmControl& dialog) { dialog.edDisplayName->setText(QStringLiteral("Item")); });
    window.EditControl(heading);
    EXPECT_EQ(heading->DisplayName(), QStringLiteral("Item"));

    // The object inspector on the selected heading.
    window.ShowInspector(true);
    TfrmKlvOI& inspector = *window.Inspector();
    ASSERT_EQ(inspector.Inspected(), static_cast<TPersistent*>(heading));
    const int left = RowNamed(inspector, QStringLiteral("Left"));
    ASSERT_GE(left, 0);
    inspector.ApplyText(left, QStringLiteral("33"));
    EXPECT_EQ(heading->Left(), 33);
    EXPECT_EQ(window.UndoStack().UndoCount(), 4) << "wizard, command, dialog, inspector";

    // The preview generates the edited report over the opened dataset.
    items.Open();
    bool shown = false;
    CloseNextPreview(shown);
    window.PreviewReport();
    EXPECT_TRUE(shown);
    EXPECT_GE(report.PageCount(), 2) << "120 rows";

    // Saved and read back: the same report as on the surface.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("made.klv"));
    window.SaveReport(file);
    TKalvento reread;
    reread.LoadReport(file);
    ASSERT_EQ(reread.BandCount(), report.BandCount());
    for (int b = 0; b < report.BandCount(); ++b)
        EXPECT_EQ(reread.GetBand(b)->ObjectCount(), report.GetBand(b)->ObjectCount()) << b;
    TKlvControl* saved = FindLabel(reread, QStringLiteral("Item"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Left(), 33);
    EXPECT_TRUE(saved->Font().Style().Contains(TFontStyle::fsBold));
    UnRegisterPropertyEditors();
}

}  // namespace
}  // namespace klv
