// The band dialog: type, outline, group expression, sub-detail dataset and stretch.
#include "PropertyDialogFixture.h"
#include "dialogs/BandDialog.h"
#include "dialogs/ExpressionBuilder.h"
#include "dialogs/ShapeDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace klv {
namespace {

// Drives the band dialog through EditKlvControl and then reads the band back. An answer is queued
// before the call that opens the dialog; its callback checks what was loaded and enters new
// values, and its first argument says whether the dialog ends with OK or Cancel. The fixture hooks
// the report's designer message and collects the band-changed notices in Changed, so a test can
// tell whether the designer was told and which index it got. Two tests build the form directly,
// because they need no modal run.
struct BandDialog : test::PropertyDialogTest {
    BandDialog() {
        Report.OnDesignerMessage = [this](TKlvControl* control, int message, intptr_t wParam,
                                          intptr_t) -> intptr_t {
            // The band's new index arrives in wParam. Other messages are dropped, and the hook
            // returns 0 either way.
            if (message == WMBandChanged) Changed.push_back({control, int(wParam)});
            return 0;
        };
    }
    // One notice as it arrived. The index is copied from the message, so it can be held against
    // the band's index after the edit.
    struct TNotice {
        TKlvControl* Band;
        int Index;
    };
    std::vector<TNotice> Changed;
};

TEST_F(BandDialog, OkStoresTheFieldsReordersAfterANewTypeAndTellsTheDesigner) {
    AddOrders();
    TKlvBand* band = Detail();  // page header, detail, page footer
    // The detail must start between header and footer, or the move to index 2 checked below would
    // prove nothing.
    ASSERT_EQ(band->Index(), 1);
    test::AnswerNextDialog<TfrmKlvBand>(true, [](TfrmKlvBand& d) {
        EXPECT_EQ(d.windowTitle(), "Band properties");
        EXPECT_EQ(d.TypeControl, TfrmTypeControl::tcBand);
        EXPECT_FALSE(d.rgPosition->isVisibleTo(&d)) << "bands have no vertical position";
        EXPECT_EQ(d.cbBandType->count(), 10);
        EXPECT_EQ(d.cbBandType->currentText(), "Detail");
        EXPECT_FALSE(d.cbExpression->isVisibleTo(&d));
        EXPECT_FALSE(d.cbDataset->isVisibleTo(&d));
        d.edOutline->setText("[Orders.Customer]");
        d.chkStretch->setChecked(true);
        // Rows count from 0 while the listed band types start at ordinal 1, so a type's row is its
        // ordinal minus one.
        d.cbBandType->setCurrentIndex(int(TBandType::btReportSummary) - 1);
    });
    ASSERT_TRUE(EditKlvControl(band));
    EXPECT_EQ(band->BandType(), TBandType::btReportSummary);
    EXPECT_EQ(band->OutlineExpression(), "[Orders.Customer]");
    EXPECT_TRUE(band->Stretch());
    EXPECT_EQ(band->DisplayName(), "BandReportSummary") << "a new type renames the band";
    EXPECT_EQ(band->Index(), 2) << "a summary goes last";
    // Four fields are stored and the band moves, yet one notice is expected. The assert also
    // guards the indexing below.
    ASSERT_EQ(Changed.size(), 1u);
    EXPECT_EQ(Changed[0].Band, band);
    EXPECT_EQ(Changed[0].Index, 2);
}

// Edits one band twice. The first OK touches nothing and must not rename the band; the second
// changes type and name together, and the typed name must beat the one a new type brings with it.
TEST_F(BandDialog, TheSameTypeKeepsTheDisplayNameAndANameTypedWithANewTypeWins) {
    TKlvBand* band = Detail();
    const QString name = band->DisplayName();
    test::AnswerNextDialog<TfrmKlvBand>(true);
    ASSERT_TRUE(EditKlvControl(band));
    EXPECT_EQ(band->DisplayName(), name) << "not numbered by setting its own type again";
    test::AnswerNextDialog<TfrmKlvBand>(true, [](TfrmKlvBand& d) {
        d.cbBandType->setCurrentIndex(int(TBandType::btReportTitle) - 1);
        d.edDisplayName->setText("Cover");
    });
    ASSERT_TRUE(EditKlvControl(band));
    EXPECT_EQ(band->BandType(), TBandType::btReportTitle);
    EXPECT_EQ(band->DisplayName(), "Cover");
    // A report title goes in front of the page header, so the detail's index drops from 1 to 0.
    EXPECT_EQ(band->Index(), 0);
}

// Walks one dialog through the types in turn. Detail comes last, so the dataset list shown for the
// sub-detail has to be hidden again.
TEST_F(BandDialog, ANewTypeShowsTheGroupExpressionOrTheDatasetList) {
    const struct {
        TBandType Type;
        bool Expression;
        bool Dataset;
    } cases[] = {
        {TBandType::btGroupHeader, true, false},
        {TBandType::btGroupFooter, true, false},
        {TBandType::btSubDetail, false, true},
        {TBandType::btDetail, false, false},
    };
    // The form is never shown. isVisibleTo tells whether a child would appear if its parent did,
    // so it works here where isVisible would be false throughout.
    TfrmKlvBand dialog;
    for (const auto& c : cases) {
        dialog.cbBandType->setCurrentIndex(int(c.Type) - 1);
        EXPECT_EQ(dialog.cbExpression->isVisibleTo(&dialog), c.Expression) << int(c.Type);
        EXPECT_EQ(dialog.btnExpression->isVisibleTo(&dialog), c.Expression) << int(c.Type);
        EXPECT_EQ(dialog.cbDataset->isVisibleTo(&dialog), c.Dataset) << int(c.Type);
    }
}

TEST_F(BandDialog, AGroupExpressionIsListedOrHeldByTheTopEntry) {
    AddOrders();
    int header = 0, footer = 0;
    // AddGroup hands back the indices of the two new bands through header and footer.
    Report.AddGroup(header, footer, false, false, false, 0, "[Orders.Customer]");
    TKlvBand* group = Report.GetBand(header);
    test::AnswerNextDialog<TfrmKlvBand>(true, [](TfrmKlvBand& d) {
        EXPECT_EQ(d.cbExpression->count(), 4) << "the three references and the top entry";
        EXPECT_EQ(d.cbExpression->itemText(0), "") << "listed: the top entry stays empty";
        EXPECT_EQ(d.cbExpression->currentText(), "[Orders.Customer]");
        // The builder opens inside the click, so its answer is queued first, from within the band
        // dialog's own answer.
        test::AnswerNextDialog<TfrmExpBuilder>(true, [](TfrmExpBuilder& builder) {
            builder.SetExpression("Upper([Orders.Customer])");
        });
        d.btnExpression->click();
        EXPECT_EQ(d.cbExpression->currentIndex(), 0) << "not listed: the top entry takes it";
        EXPECT_EQ(d.cbExpression->itemText(0), "Upper([Orders.Customer])");
        test::AnswerNextDialog<TfrmExpBuilder>(
            true, [](TfrmExpBuilder& builder) { builder.SetExpression("[Orders.Amount]"); });
        d.btnExpression->click();
        EXPECT_EQ(d.cbExpression->currentText(), "[Orders.Amount]");
        EXPECT_EQ(d.cbExpression->itemText(0), "") << "found below the top: the top empties";
    });
    ASSERT_TRUE(EditKlvControl(group));
    EXPECT_EQ(group->Expression(), "[Orders.Amount]");

    // The same rule on loading: a function call matches none of the listed references, so the top
    // entry has to carry it. The dialog is cancelled because just the loaded state matters.
    group->SetExpression("Year([Orders.Date])");
    test::AnswerNextDialog<TfrmKlvBand>(false, [](TfrmKlvBand& d) {
        EXPECT_EQ(d.cbExpression->currentIndex(), 0);
        EXPECT_EQ(d.cbExpression->currentText(), "Year([Orders.Date])");
    });
    EditKlvControl(group);
}

TEST_F(BandDialog, ASubDetailTakesTheChosenDatasetAndDeleteChoosesNone) {
    TMemoryDataSet& orders = AddOrders();
    const int index = Report.AddBand(TBandType::btSubDetail, true);
    TKlvBand* band = Report.GetBand(index);
    test::AnswerNextDialog<TfrmKlvBand>(true, [](TfrmKlvBand& d) {
        EXPECT_TRUE(d.cbDataset->isVisibleTo(&d));
        EXPECT_EQ(d.lblDataset->text(), "Data sources");
        // A failed assert leaves this callback alone; the test itself goes on after the dialog.
        ASSERT_EQ(d.cbDataset->count(), 1);
        EXPECT_EQ(d.cbDataset->itemText(0), "Orders");
        // A new sub-detail has no dataset, shown as no row chosen rather than as the first one.
        EXPECT_EQ(d.cbDataset->currentIndex(), -1);
        d.cbDataset->setCurrentIndex(0);
    });
    ASSERT_TRUE(EditKlvControl(band));
    EXPECT_EQ(band->OwnDataset(), &orders);

    test::AnswerNextDialog<TfrmKlvBand>(true, [](TfrmKlvBand& d) {
        EXPECT_EQ(d.cbDataset->currentText(), "Orders");
        // Delete is the way back to no dataset, since the list has no row for it. sendEvent
        // delivers at once and does not take the event over, so a local event works and the index
        // can be checked on the next line.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(d.cbDataset, &del);
        EXPECT_EQ(d.cbDataset->currentIndex(), -1);
    });
    ASSERT_TRUE(EditKlvControl(band));
    EXPECT_EQ(band->OwnDataset(), nullptr);
}

TEST_F(BandDialog, CancelChangesNothingAndSendsNoNotice) {
    AddOrders();
    // The whole report is compared, so a change to another band or to the band order would show as
    // well.
    const QByteArray before = Stream();
    test::AnswerNextDialog<TfrmKlvBand>(false, [](TfrmKlvBand& d) {
        d.cbBandType->setCurrentIndex(int(TBandType::btGroupHeader) - 1);
        d.cbExpression->setCurrentIndex(2);
        d.edOutline->setText("x");
        d.chkStretch->setChecked(true);
        d.memDescription->setPlainText("note");
    });
    EXPECT_FALSE(EditKlvControl(Detail()));
    EXPECT_EQ(Stream(), before);
    EXPECT_TRUE(Changed.empty());
}

// Execute takes the show flag and then the object. The shape dialog may show but does not accept a
// band; the band dialog accepts it but may not show. Both return false.
TEST_F(BandDialog, AnEditorOfControlsRefusesABandWithoutShowing) {
    TfrmShape shapes;
    EXPECT_FALSE(shapes.Execute(true, Detail()));
    EXPECT_FALSE(shapes.isVisible());
    TfrmKlvBand bands;
    EXPECT_FALSE(bands.Execute(false, Detail())) << "nothing to show without ShowPrevForm";
}

}  // namespace
}  // namespace klv
