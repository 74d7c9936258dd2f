/*
 * Exercises dialogs that answer without a screen: message box, parameter prompt, print setup and
 * export setup. Each takes a request and answers from values given at construction, or from
 * defaults when none were given. The prompt and the setups return true when accepted and false
 * when cancelled, and an answer that does not fit raises EConvertError. The tests also check that
 * a cancelled or failed call leaves the caller's data as it was.
 */
#include "platform/ui/HeadlessMessageBox.h"
#include "platform/ui/HeadlessParameterPrompt.h"
#include "platform/ui/HeadlessSetup.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using B = TMsgDlgBtn;
using R = TModalResult;

TEST(HeadlessMessageBox, AnswersWithTheDefaultButtonAndShowsTheMessageToItsSink) {
    struct Case {
        std::vector<B> buttons;
        // An index into buttons, not a button value: 1 in Yes, No picks No.
        int defaultButton;
        R answer;
    };
    // clang-format off
    const Case cases[] = {
        {{B::mbOK}, 0, R::mrOk},
        {{B::mbYes, B::mbNo}, 1, R::mrNo},
        {{B::mbYes, B::mbNo}, 0, R::mrYes},
        {{B::mbAbort, B::mbRetry, B::mbIgnore}, 7, R::mrAbort},  // default outside: first button
        {{}, 0, R::mrOk},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<QString> shown;
        // The sink captures shown by reference, so the list is declared first and outlives the
        // box; both are new for each case.
        THeadlessMessageBox box([&](const TMessageRequest& r) { shown.push_back(r.Text); });
        TMessageRequest request;
        request.Text = QStringLiteral("Do you really want to delete a selected item?");
        request.Type = TMsgDlgType::mtConfirmation;
        request.Buttons = c.buttons;
        request.DefaultButton = c.defaultButton;
        // An index outside the list, such as 7 for three buttons, falls back to the first one, and
        // an empty list still answers mrOk.
        EXPECT_EQ(box.MessageDlg(request), c.answer);
        EXPECT_EQ(shown, std::vector<QString>{request.Text});
    }
}

TPromptParameter Row(const char* name, TPromptEditor editor, QStringList items = {}) {
    TPromptParameter row;
    row.Name = QString::fromLatin1(name);
    // The label differs from the name, so a test can show that an answer matches by either one:
    // Notes is labelled "Notes label".
    row.DisplayLabel = row.Name + QStringLiteral(" label");
    row.Editor = editor;
    row.Items = std::move(items);
    return row;
}

// One row for each of five editor kinds. Tests address the rows by position, 0 to 4, so their
// order matters. City starts with a text and Region with a chosen item.
TPromptRequest Rows() {
    TPromptRequest request;
    // clang-format off
    request.Parameters = {
        Row("City", TPromptEditor::peEdit),
        Row("Notes", TPromptEditor::peMemo),
        Row("Active", TPromptEditor::peCheckBox),
        Row("Region", TPromptEditor::peCombobox, {QStringLiteral("North"), QStringLiteral("South")}),
        Row("Level", TPromptEditor::peListBox, {QStringLiteral("1"), QStringLiteral("2")}),
    };
    // clang-format on
    request.Parameters[0].Text = QStringLiteral("Oslo");
    // Only the index is preset; Text stays empty until an accepted Execute copies the chosen item,
    // South, into it.
    request.Parameters[3].ItemIndex = 1;
    return request;
}

TEST(HeadlessParameterPrompt, KeepsTheValuesItHasAndListsStoreTheChosenItemText) {
    TPromptRequest request = Rows();
    // A prompt built without answers accepts the rows as they stand.
    ASSERT_TRUE(THeadlessParameterPrompt().Execute(request));
    EXPECT_EQ(request.Parameters[0].Text, QStringLiteral("Oslo"));
    EXPECT_FALSE(request.Parameters[2].Checked);
    EXPECT_EQ(request.Parameters[3].Text, QStringLiteral("South"));
    EXPECT_EQ(request.Parameters[4].Text, QString());  // nothing chosen: empty text
}

TEST(HeadlessParameterPrompt, AnswersMatchNameOrLabelIgnoringCase) {
    TPromptRequest request = Rows();
    // Most keys differ from the row names in case, and NOTES LABEL matches a label instead of a
    // name.
    THeadlessParameterPrompt prompt({{QStringLiteral("city"), QStringLiteral("Bergen")},
                                     {QStringLiteral("NOTES LABEL"), QStringLiteral("two\nlines")},
                                     {QStringLiteral("Active"), QStringLiteral("Yes")},
                                     {QStringLiteral("region"), QStringLiteral("north")},
                                     {QStringLiteral("Level"), QStringLiteral("2")}});
    ASSERT_TRUE(prompt.Execute(request));
    EXPECT_EQ(request.Parameters[0].Text, QStringLiteral("Bergen"));
    EXPECT_EQ(request.Parameters[1].Text, QStringLiteral("two\nlines"));
    EXPECT_TRUE(request.Parameters[2].Checked);
    EXPECT_EQ(request.Parameters[3].ItemIndex, 0);
    // The stored text is the item's own spelling, North, not the answer's north.
    EXPECT_EQ(request.Parameters[3].Text, QStringLiteral("North"));
    // For a list the answer is an item's text, not its position: "2" names the second item, whose
    // index is 1.
    EXPECT_EQ(request.Parameters[4].Text, QStringLiteral("2"));
}

TEST(HeadlessParameterPrompt, AnswerThatDoesNotFitItsRowIsRejectedAndNothingChanges) {
    struct Case {
        const char* name;
        const char* answer;
    };
    // "maybe" does not fit a check box, and East is not among the items North and South.
    for (const Case& c : {Case{"Active", "maybe"}, Case{"Region", "East"}}) {
        TPromptRequest request = Rows();
        // The answer for City fits, and City is row 0, ahead of both bad rows. Storing answers row
        // by row would already have written Bergen, so all of them must be checked before the
        // request changes.
        THeadlessParameterPrompt prompt({{QLatin1String(c.name), QLatin1String(c.answer)},
                                         {QStringLiteral("City"), QStringLiteral("Bergen")}});
        try {
            prompt.Execute(request);
            ADD_FAILURE() << c.answer << " accepted";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.name))) << e.what();
        }
        EXPECT_EQ(request.Parameters[0].Text, QStringLiteral("Oslo"));
    }
}

TEST(HeadlessParameterPrompt, CancelLeavesTheRowsAsGiven) {
    TPromptRequest request = Rows();
    // The second argument, false, makes the prompt act as cancelled, so even an answer that fits
    // is dropped.
    EXPECT_FALSE(
        THeadlessParameterPrompt({{QStringLiteral("City"), QStringLiteral("Bergen")}}, false)
            .Execute(request));
    EXPECT_EQ(request.Parameters[0].Text, QStringLiteral("Oslo"));
    // Region has South preselected, but its text is filled in only on acceptance.
    EXPECT_EQ(request.Parameters[3].Text, QString());
}

TEST(HeadlessSetup, PrintSetupReturnsTheGivenChoicesOrThePreselection) {
    TPrintSetupRequest request;
    request.Printers = {QStringLiteral("Office"), QStringLiteral("Kalvento Virtual Printer")};
    request.PrinterIndex = 1;

    TPrintSetupChoices choices;
    // With no choices given, the printer index comes from the request, with one copy and all
    // pages.
    ASSERT_TRUE(THeadlessPrintSetup().Execute(request, choices));
    EXPECT_EQ(choices.PrinterIndex, 1);
    EXPECT_EQ(choices.CopiesText, QStringLiteral("1"));
    EXPECT_EQ(choices.Range.Kind, TPageRangeKind::prAll);

    TPrintSetupChoices given;
    given.PrinterIndex = 0;
    given.CopiesText = QStringLiteral("2");
    given.Collate = true;
    given.Range = {TPageRangeKind::prPages, QStringLiteral("1,3,5-7")};
    // choices still holds the first answer here, and the given values must replace it.
    ASSERT_TRUE(THeadlessPrintSetup(given).Execute(request, choices));
    EXPECT_EQ(choices.CopiesText, QStringLiteral("2"));
    EXPECT_TRUE(choices.Collate);
    EXPECT_EQ(choices.Range.Pages, QStringLiteral("1,3,5-7"));

    TPrintSetupChoices untouched;
    untouched.CopiesText = QStringLiteral("9");
    // Cancelled: the 9 set beforehand shows that choices are not written, although valid ones were
    // given.
    EXPECT_FALSE(THeadlessPrintSetup(given, false).Execute(request, untouched));
    EXPECT_EQ(untouched.CopiesText, QStringLiteral("9"));
}

TEST(HeadlessSetup, ExportSetupReturnsTheGivenChoicesWithinTheOfferedFormats) {
    TExportSetupRequest request;
    request.Formats = {{QStringLiteral("Prepared report"), QStringLiteral("QDX")},
                       {QStringLiteral("PDF file"), QStringLiteral("PDF")}};

    TExportSetupChoices choices;
    ASSERT_TRUE(THeadlessExportSetup().Execute(request, choices));
    // Without given choices the first offered format is taken, with REPORT as the file name.
    EXPECT_EQ(choices.FormatIndex, 0);
    EXPECT_EQ(choices.FileName, QStringLiteral("REPORT"));

    TExportSetupChoices given;
    given.FormatIndex = 1;
    given.FileName = QStringLiteral("out.pdf");
    given.SeparateFiles = true;
    given.Options.insert(QStringLiteral("EmbedFonts"), true);
    ASSERT_TRUE(THeadlessExportSetup(given).Execute(request, choices));
    EXPECT_EQ(choices.FileName, QStringLiteral("out.pdf"));
    EXPECT_TRUE(choices.Options.value(QStringLiteral("EmbedFonts")).toBool());

    // Two formats are offered, so index 2 is one past the last.
    given.FormatIndex = 2;
    EXPECT_THROW(THeadlessExportSetup(given).Execute(request, choices), EConvertError);
    // choices keeps index 1 from the accepted call above; the rejected 2 was not stored.
    EXPECT_EQ(choices.FormatIndex, 1);
}

}  // namespace
}  // namespace klv
