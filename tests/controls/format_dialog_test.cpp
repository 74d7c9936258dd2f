// The format dialog: every kind of format string is shown by the controls and written back
// unchanged; the controls a format selects; OK alone stores the edited string.
#include "ModalAnswer.h"
#include "dialogs/FormatDialog.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace klv {
namespace {

// Tests the format dialog as a two-way translator: SetFormat spreads a format string over the
// controls, and GetFormatString builds the string again from their state. Some tests start from a
// string and inspect the controls, others set controls and read the string. Controls of one group
// are addressed by index, such as rbKind for character, number and date or time. The last test
// goes through EditFormat, which runs the dialog modally and writes to the caller's string only on
// OK.
TEST(FormatDialog, EveryKindOfFormatRoundTripsThroughTheControls) {
    // clang-format off
    const char* const formats[] = {
        "@C ",
        "@C @U @T ",
        "@C @P @M(999) 000-0000",
        "@N ",
        "@N @NB @NL @NS ",
        "@N @ND3 @NN2 @NS, @NT. @NR0.01 ",
        "@N @ND0 @NN1 @NS. @NR1000 @CT ",
        "@N @CT @CS€ @CP3 @CN8 ",
        "@N @ND2 @NN3 @NS. @NT, @NR0.0000001 @NB @CT @CSkr @CP1 @CN15 ",
        "@D @DL ",
        "@D @DS @T @TS ",
        "@D @DL @T @TL ",
        "@D @DR- @DO4 @DD0 @DM3 @DY1 @DW1 @DV, ",
        "@T @T12 @TD. @TAam @TPpm @TI0 @TH0 @TM1 @TS2 ",
        "@D @DR. @DO0 @DD1 @DM1 @DY0 @DW2 @DV  @T @T24 @TD: @TAAM @TPPM @TI1 @TH1 @TM1 @TS1 ",
        "@T @TS ",
    };
    // clang-format on
    TfrmFormat dialog;
    // One dialog takes all the formats in turn, so each must clear what the one before it set. The
    // last, "@T @TS ", follows a format with a date part and must not write "@D".
    for (const char* format : formats) {
        dialog.SetFormat(QString::fromUtf8(format));
        EXPECT_EQ(dialog.GetFormatString(), QString::fromUtf8(format));
        EXPECT_EQ(dialog.edFormat->text(), QString::fromUtf8(format))
            << "the read-only field shows it";
    }
}

// In both the date and the time group, button 0 is the long Windows format and button 1 the short
// one.
TEST(FormatDialog, ShortAndLongWindowsFormatsAreSelected) {
    TfrmFormat dialog;
    dialog.SetFormat("@D @DS @T @TS ");
    EXPECT_TRUE(dialog.rbKind[2]->isChecked());
    EXPECT_TRUE(dialog.rbDateType[1]->isChecked());
    EXPECT_TRUE(dialog.rbTimeType[1]->isChecked());
    EXPECT_FALSE(dialog.pnlDate->isEnabled()) << "custom panels only with a custom format";
    dialog.SetFormat("@D @DL @T @TL ");
    EXPECT_TRUE(dialog.rbDateType[0]->isChecked());
    EXPECT_TRUE(dialog.rbTimeType[0]->isChecked());
    // Asks for the tab's own state, which can be read although the dialog is never shown.
    EXPECT_TRUE(dialog.pcPages->isTabVisible(TfrmFormat::kDatePage));
    EXPECT_TRUE(dialog.pcPages->isTabVisible(TfrmFormat::kTimePage));
    EXPECT_FALSE(dialog.pcPages->isTabVisible(TfrmFormat::kNumberPage));
}

TEST(FormatDialog, DateAndTimeBothNoneWriteAnEmptyFormat) {
    TfrmFormat dialog;
    dialog.SetFormat("@D @DS ");
    // Button 3 is "none" in both groups. With neither part left there is no "@D" or "@T" to write,
    // so the result is empty and not a bare prefix.
    dialog.rbDateType[3]->setChecked(true);
    dialog.rbTimeType[3]->setChecked(true);
    EXPECT_EQ(dialog.GetFormatString(), "");
}

TEST(FormatDialog, CustomNumberFormatSelectsItsDecimalsSeparatorsAndRounding) {
    TfrmFormat dialog;
    dialog.rbKind[1]->setChecked(true);
    // Switches from the default number format to the custom settings that follow.
    dialog.chkNumberDefault->setChecked(false);
    dialog.cbDecimals->setCurrentIndex(4);
    dialog.edDecimalSeparator->setText(",");
    dialog.chkThousands->setChecked(true);
    dialog.edThousandSeparator->setText("'");
    dialog.cbRoundBy->setCurrentText("0.001");
    // Decimals index 4 gives @ND4, the separators give @NS, and @NT', and the rounding gives
    // @NR0.001. @NN1 comes from the negatives list, which was left as it was.
    const QString written = dialog.GetFormatString();
    EXPECT_EQ(written, "@N @ND4 @NN1 @NS, @NT' @NR0.001 ");
    // A second dialog reads the string, so nothing can pass merely because the first one still
    // holds the settings.
    TfrmFormat reopened;
    reopened.SetFormat(written);
    EXPECT_FALSE(reopened.chkNumberDefault->isChecked());
    EXPECT_EQ(reopened.cbDecimals->currentText(), "4");
    EXPECT_EQ(reopened.edDecimalSeparator->text(), ",");
    EXPECT_TRUE(reopened.chkThousands->isChecked());
    EXPECT_EQ(reopened.edThousandSeparator->text(), "'");
    EXPECT_EQ(reopened.cbRoundBy->currentText(), "0.001");
    EXPECT_TRUE(reopened.pnlNumber->isEnabled());
}

TEST(FormatDialog, AnEmptyFormatShowsTheLocaleDefaults) {
    TfrmFormat dialog;
    dialog.SetFormat("");
    // An empty format counts as character, yet the number and date controls are filled with
    // defaults too, ready for a change of kind.
    EXPECT_TRUE(dialog.rbKind[0]->isChecked());
    EXPECT_TRUE(dialog.chkNumberDefault->isChecked());
    EXPECT_EQ(dialog.cbDecimals->currentText(), "2");
    EXPECT_EQ(dialog.cbNegatives->currentText(), "-123");
    EXPECT_EQ(dialog.cbRoundBy->currentText(), "1");
    EXPECT_EQ(dialog.edDecimalSeparator->text(), ".");
    EXPECT_TRUE(dialog.rbDateType[1]->isChecked());
    EXPECT_EQ(dialog.cbDay->currentText(), "01");
    EXPECT_EQ(dialog.cbYear->currentText(), "1999");
    EXPECT_TRUE(dialog.rbDayOfWeek[2]->isChecked());
    EXPECT_EQ(dialog.cbAmPmPosition->currentIndex(), 1);
}

TEST(FormatDialog, TheSampleShowsTheFormattedSampleOfTheKind) {
    TfrmFormat dialog;
    dialog.SetFormat("@C @U ");
    EXPECT_EQ(dialog.lblSample->text(), "TEST SAMPLE");
    dialog.SetFormat("@N @ND0 @NN1 @NS. @NT, @NR1 ");
    // @ND0 drops the decimals, @NN1 puts the minus in front and @NT, sets a comma between the
    // thousands.
    EXPECT_EQ(dialog.lblSample->text(), "-19,710,214");
    dialog.SetFormat("@D @DR- @DO4 @DD1 @DM1 @DY1 @DW2 @DV  ");
    // @DO4 orders the parts as year, month, day and @DR- joins them with a hyphen; here the year
    // has four digits, month and day two each.
    EXPECT_EQ(dialog.lblSample->text(), "1971-02-14");
}

TEST(FormatDialog, TextsComeFromTheMessageTablesInTheDialogsLanguage) {
    TfrmFormat dialog;
    EXPECT_EQ(dialog.windowTitle(), "Expression format properties");
    EXPECT_EQ(dialog.chkTrim->text(), "to Trim");
    EXPECT_EQ(dialog.cbDay->itemText(2), "None");
    dialog.LangShift = 3;  // German
    // Setting LangShift alone does not change texts that are already shown; they have to be loaded
    // again. The check asks only for a different, non-empty title, not for a certain translation.
    dialog.FillStringsFromRes();
    EXPECT_NE(dialog.windowTitle(), "Expression format properties");
    EXPECT_FALSE(dialog.windowTitle().isEmpty());
}

TEST(FormatDialog, EditFormatStoresTheStringOnOkOnly) {
    QString format = "@C ";
    // Both runs make the same edit, choosing upper case, so the stored string can differ only
    // through cancel or OK.
    test::AnswerNextDialog<TfrmFormat>(false, [](TfrmFormat& d) { d.rbCase[1]->setChecked(true); });
    EXPECT_FALSE(EditFormat(format, 0));
    EXPECT_EQ(format, "@C ");
    test::AnswerNextDialog<TfrmFormat>(true, [](TfrmFormat& d) { d.rbCase[1]->setChecked(true); });
    EXPECT_TRUE(EditFormat(format, 0));
    EXPECT_EQ(format, "@C @U ");
}

}  // namespace
}  // namespace klv
