/*
 * Writes small files into a temporary directory, prints them with the text report and checks the
 * recorded pages. A file's bytes are decoded by the chosen code page, split into lines, broken
 * into pages downward and into strips, called bars, across. The file name comes from SetFileName
 * or, when none is set, from the process-wide open-file service, which one test replaces and puts
 * back.
 */
#include "auto/KvPrintText.h"

#include "platform/core/Exception.h"
#include "platform/ui/UiServices.h"
#include "tests/auto/AutoTestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace klv {
namespace {

using test::TextsOf;

class PrintText : public ::testing::Test {
protected:
    // Clearing the header and footer leaves only the file's own lines in the recorded texts.
    PrintText() {
        Report.SetAnimatedStatus(false);
        Report.Header().Clear();
        Report.Footer().Clear();
    }
    // Every call writes the same in.txt, so a second call replaces the first file. The local QFile
    // closes on return, which puts the bytes on disk before the caller prepares the report.
    QString Write(const QByteArray& bytes) {
        const QString name = Dir.filePath(QStringLiteral("in.txt"));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return name;
    }

    // Members are destroyed in reverse order: the report goes first, while its directory and
    // printer still exist.
    test::TScopedPrinter FPrinter{test::SmallPagePrinter()};
    QTemporaryDir Dir;
    TKvPrintText Report;
};

TEST_F(PrintText, WideLinesContinueOnASecondBarRepeatingTheFile) {
    const QString wide = QString(80, u'a') + QStringLiteral("TAIL");
    Report.SetFileName(
        Write((QStringLiteral("short\n") + wide + QStringLiteral("\n\nlast\n")).toLatin1()));
    Report.Prepare();
    ASSERT_EQ(Report.NumBars(), 2);
    const QStringList first = TextsOf(Report, 0);
    const QStringList second = TextsOf(Report, 1);
    // Four lines: short, the wide one, the empty one and last. The final newline ends the fourth
    // and starts no fifth.
    EXPECT_EQ(first.size(), 4);  // an empty line prints as one blank
    EXPECT_EQ(first[0], QStringLiteral("short"));
    EXPECT_EQ(first[2], QStringLiteral(" "));
    // The second bar shows each line from where the first page width ends: blank for the
    // short lines, the rest of the wide one.
    EXPECT_EQ(second.size(), 4);
    EXPECT_TRUE(second[1].endsWith(QStringLiteral("TAIL"))) << second[1].toStdString();
    // Shorter than the whole line, so the second strip continues the text and does not start it
    // again.
    EXPECT_LT(second[1].size(), wide.size());
    EXPECT_EQ(second[3], QStringLiteral(" "));
}

TEST_F(PrintText, StripsEndWhenACharacterIsWiderThanThePage) {
    Report.Font().SetSize(400);  // one W is wider than the 440-pixel page
    Report.SetFileName(Write("WW\n"));
    Report.Prepare();
    EXPECT_GE(Report.NumBars(), 2);
    // The upper limit shows that the strips come to an end: each must move on through the two
    // characters even though neither fits the page.
    EXPECT_LE(Report.NumBars(), 3);
}

TEST_F(PrintText, StripStartIsWhereTheBeginningReachesTheStripsOffset) {
    auto width = [](const QString& text) {
        return int(text.size()) * 10;
    };  // 10 pixels a character
    EXPECT_EQ(TKvPrintText::StripStart(QStringLiteral("abcdefghij"), 0, 40, width), 0);
    EXPECT_EQ(TKvPrintText::StripStart(QStringLiteral("abcdefghij"), 1, 40, width), 4);
    // Strip 2 starts at pixel 2 x 40 = 80, which the first 8 characters reach exactly, so it
    // begins at index 8.
    EXPECT_EQ(TKvPrintText::StripStart(QStringLiteral("abcdefghij"), 2, 40, width), 8);
    // Three characters measure 30 pixels and never reach offset 40; the answer is then the text's
    // length, an empty rest.
    EXPECT_EQ(TKvPrintText::StripStart(QStringLiteral("abc"), 1, 40, width), 3);
    EXPECT_EQ(TKvPrintText::StripStart(QStringLiteral("abc"), 5, 0, width),
              1);  // a page of no width counts 1 pixel
}

TEST_F(PrintText, AmpersandsAndTabsPrintAsTheyAre) {
    Report.SetFileName(Write("Fish & Chips\tnow\n"));
    Report.Prepare();
    // Joined first, because how a line is divided into text items around the tab is not part of
    // this check.
    const QString all = TextsOf(Report, 0).join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("Fish & Chips"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("now")));
}

TEST_F(PrintText, LongFilesBreakIntoPagesWithEveryLineOnce) {
    QByteArray text;
    // The lines end in CR LF. A CR left on a line would keep the pattern below from matching, as
    // its $ has to follow the digits directly.
    for (int i = 0; i < 60; ++i) text += "line " + QByteArray::number(i) + "\r\n";
    Report.SetFileName(Write(text));
    Report.Prepare();
    EXPECT_GE(Report.PageCount(), 2);
    // A line lost at a page break would give fewer than 60 matches, one printed on both pages
    // more.
    EXPECT_EQ(
        test::PageTexts(Report).filter(QRegularExpression(QStringLiteral(" line \\d+$"))).size(),
        60);
}

TEST_F(PrintText, CodePagesDecodeTheBytes) {
    // No code page has been set yet, so this first run uses the report's default.
    Report.SetFileName(Write("\x81\xe9\n"));
    Report.Prepare();
    EXPECT_EQ(TextsOf(Report, 0).at(0),
              QStringLiteral("\ufffd\u00e9"));  // ANSI 1252 leaves 0x81 undefined
    Report.SetCodePage(TCodePage::cpASCII);     // OEM 437: 0x81 is u-umlaut, 0xE9 theta
    Report.Prepare();
    EXPECT_EQ(TextsOf(Report, 0).at(0), QStringLiteral("\u00fc\u0398"));
}

// An open-file service that answers with a given name (empty: cancel) and keeps the request.
class TAnsweringOpenFile : public IOpenFileDialog {
public:
    explicit TAnsweringOpenFile(QString answer) : FAnswer(std::move(answer)) {}
    bool Execute(const TOpenFileRequest& request, QString& fileName) override {
        Asked = request;
        fileName = FAnswer;
        return !FAnswer.isEmpty();
    }
    TOpenFileRequest Asked;

private:
    QString FAnswer;
};

TEST_F(PrintText, WithoutAFileNameTheUserIsAskedAndCancellingGivesNoPages) {
    const QString file = Write("chosen\n");
    auto answering = std::make_shared<TAnsweringOpenFile>(file);
    TUiServices services;
    services.OpenFile = answering;
    // SetUiServices returns the services it replaces. They are kept for the last line, since the
    // setting is global and later tests rely on the headless one.
    const TUiServices previous = SetUiServices(services);
    Report.Prepare();
    EXPECT_EQ(answering->Asked.Title, QStringLiteral("Select a text file"));
    EXPECT_EQ(answering->Asked.Filter, QStringLiteral("All files (*.*)|*.*"));
    EXPECT_EQ(answering->Asked.DefaultExt, QStringLiteral("txt"));
    EXPECT_TRUE(answering->Asked.FileMustExist);
    // The chosen name is stored in the report, so preparing it again would not ask.
    EXPECT_EQ(Report.FileName(), file);
    EXPECT_EQ(TextsOf(Report, 0), (QStringList{"chosen"}));

    services.OpenFile = std::make_shared<TAnsweringOpenFile>(QString());
    SetUiServices(services);
    // A fresh report is needed: the fixture's one has a file name by now and would never reach the
    // dialog.
    TKvPrintText cancelled;
    cancelled.SetAnimatedStatus(false);
    cancelled.Prepare();
    EXPECT_EQ(cancelled.PageCount(), 0);
    SetUiServices(previous);
}

TEST_F(PrintText, NoFileNameGivesNoPagesHeadlessAndAMissingFileFails) {
    Report.Prepare();  // the headless service cancels
    EXPECT_EQ(Report.PageCount(), 0);
    Report.SetFileName(Dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_THROW(Report.Prepare(), EFOpenError);
    // The failed Prepare leaves no pages behind.
    EXPECT_EQ(Report.PageCount(), 0);
}

}  // namespace
}  // namespace klv
