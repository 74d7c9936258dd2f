// The context-menu commands of the preview widgets as Qt Designer reaches them, through its
// extension manager: which widgets carry them, and what each opens on the file picked.
#include "apps/desktop/DesktopScope.h"
#include "designer/KvRuler.h"
#include "model/Kalvento.h"
#include "model/PreparedReport.h"
#include "plugins/designer/DesignTimeVerbs.h"
#include "plugins/designer/TaskMenu.h"
#include "preview/Preview.h"
#include "preview/PreviewWindow.h"
#include "tests/preview/PreviewTestReport.h"
#include "tests/support/ModalCloser.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QTemporaryDir>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>

namespace klv::designtime {
namespace {

class DesignerTaskMenu : public ::testing::Test {
protected:
    DesignerTaskMenu() {
        FManager.registerExtensions(new TKlvTaskMenuFactory(&FManager),
                                    Q_TYPEID(QDesignerTaskMenuExtension));
    }
    ~DesignerTaskMenu() override { ChooseFile() = FChooser; }
    QDesignerTaskMenuExtension* Menu(QWidget& widget) {
        return qt_extension<QDesignerTaskMenuExtension*>(&FManager, &widget);
    }
    // Runs `verb` on a preview widget with `file` picked, closing the modal window it opens
    // (`inspect` sees it first); true when one opened.
    bool RunVerb(const char* verb, const QString& file,
                 const std::function<void(QWidget*)>& inspect = {}) {
        ChooseFile() = [file](QWidget*, const QString&) { return file; };
        TKlvPreview preview;
        return test::RunClosingModals(
            [&] {
                for (QAction* action : Menu(preview)->taskActions())
                    if (action->text() == QLatin1String(verb)) action->trigger();
            },
            inspect);
    }

    desktop::TDesktopScope FScope;
    QExtensionManager FManager;
    TChooseFile FChooser = ChooseFile();
    QTemporaryDir FDir;
};

TEST_F(DesignerTaskMenu, PreviewWidgetsCarryTheThreeCommandsAndOthersNone) {
    TKlvPreview preview;
    TKlvPagePreview page;
    for (QWidget* widget : {static_cast<QWidget*>(&preview), static_cast<QWidget*>(&page)}) {
        QDesignerTaskMenuExtension* menu = Menu(*widget);
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        for (QAction* action : menu->taskActions()) texts << action->text();
        EXPECT_EQ(texts, (QStringList{"Preview...", "Print...", "Design report..."}));
        // Double-clicking the widget in a form runs "Preview...".
        EXPECT_EQ(menu->preferredEditAction()->text(), "Preview...");
    }
    TKvRuler ruler;
    EXPECT_EQ(Menu(ruler), nullptr);
}

TEST_F(DesignerTaskMenu, PreviewShowsThePreparedReportPicked) {
    test::TLabelledReport report({3});
    report.Prepare();
    const QString qdx = FDir.filePath("three.qdx");
    SavePreparedReport(report, qdx);
    int pages = 0;
    EXPECT_TRUE(RunVerb(kPreviewVerb, qdx, [&](QWidget* modal) {
        if (auto* window = dynamic_cast<TfrmKvPreview*>(modal))
            pages = window->Report()->PageCount();
    }));
    EXPECT_EQ(pages, 3);
    EXPECT_FALSE(RunVerb(kPreviewVerb, QString()));  // cancelled: nothing opens
}

TEST_F(DesignerTaskMenu, DesignReportOpensTheDesignerOnTheDefinitionPicked) {
    TKalvento report;
    const QString klv = FDir.filePath("new.klv");
    report.SaveReport(klv);
    bool designer = false;
    EXPECT_TRUE(RunVerb(kDesignVerb, klv, [&](QWidget* modal) {
        designer = dynamic_cast<TfrmKvPreview*>(modal) == nullptr;
    }));
    EXPECT_TRUE(designer);
    // A file that cannot be read is reported in a message box, and nothing else opens.
    bool boxOnly = false;
    EXPECT_TRUE(RunVerb(kDesignVerb, FDir.filePath("missing.klv"),
                        [&](QWidget* modal) { boxOnly = modal->inherits("QMessageBox"); }));
    EXPECT_TRUE(boxOnly);
}

}  // namespace
}  // namespace klv::designtime
