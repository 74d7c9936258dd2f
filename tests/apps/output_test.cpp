/*
 * Checks how a job's result reaches its place: finding the output format, writing through a
 * staging folder, and stopping on Ctrl+C. An export writes to StagedPath, and Commit then moves
 * what lies in that folder to the target's folder; without Commit the previous file stays as it
 * was. Devices and standard output go through the same class but count as streams.
 * TInterruptibleProgress is called with progress states and answers whether to go on; its
 * interrupt and export flags are static, so they reach across objects and tests.
 */
#include "apps/kalvento/Interrupt.h"
#include "apps/kalvento/OutputFormat.h"
#include "apps/kalvento/StagedOutput.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace klv::cli {
namespace {

// The "<missing>" text lets a test tell an absent file from an empty one.
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns void because ASSERT_TRUE needs that; a failure leaves only this helper, not the calling
// test. The file is closed, and its bytes written out, when f goes out of scope.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(OutputFormats, PreparedReportComesFirstThenTheRegistryInItsOrder) {
    const std::vector<TOutputFormat> formats = OutputFormats();
    ASSERT_GE(formats.size(), 3u);
    EXPECT_EQ(formats[0].Name, "QDX");
    EXPECT_TRUE(formats[0].IsPrepared());
    EXPECT_EQ(formats[1].Name, "TXT");  // the first two filters of the standard table
    EXPECT_EQ(formats[2].Name, "CSV");
    // Entry 0 is the prepared report, which the registry does not hold, so the comparison starts
    // at 1. at() throws if the registry turns out longer than the list.
    size_t i = 1;
    for (const auto& entry : KlvExports())
        EXPECT_EQ(formats.at(i++).Name, entry->FileExtension.toUpper());
}

TEST(OutputFormats, NamesAndExtensionsFindTheirFormatIgnoringCase) {
    struct TCase {
        const char* Name;
        const char* Format;  // nullptr: none
    };
    const TCase cases[] = {{"qdx", "QDX"},   {"TXT", "TXT"},   {"csv", "CSV"},
                           {" Csv ", "CSV"}, {"doc", nullptr}, {"", nullptr}};
    for (const TCase& c : cases) {
        const auto found = FindOutputFormat(QString::fromUtf8(c.Name));
        if (c.Format) {
            // Ends the test before found is dereferenced without a value.
            ASSERT_TRUE(found.has_value()) << c.Name;
            EXPECT_EQ(found->Name, QString::fromUtf8(c.Format)) << c.Name;
        } else {
            EXPECT_FALSE(found.has_value()) << c.Name;
        }
    }
    EXPECT_EQ(FormatOfFileName("out/report.CSV")->Name, "CSV");
    EXPECT_FALSE(FormatOfFileName("out/report").has_value());
}

TEST(StagedOutput, CommitMovesEveryFileIntoPlaceReplacingTheOldOnes) {
    QTemporaryDir dir;
    const QString target = dir.filePath("report.txt");
    Write(target, "old");
    TStagedOutput staged(target);
    EXPECT_NE(staged.StagedPath(), target);
    Write(staged.StagedPath(), "new");
    // Stands for the further files an export writes beside its document. Commit is not told about
    // it and has to find it in the staging folder.
    Write(QFileInfo(staged.StagedPath()).absolutePath() + "/report0_0.txt", "page");
    EXPECT_EQ(Read(target), "old");  // nothing is in place before Commit
    const QStringList written = staged.Commit();
    EXPECT_EQ(written, QStringList({dir.filePath("report.txt"), dir.filePath("report0_0.txt")}));
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(Read(dir.filePath("report0_0.txt")), "page");
}

// Only the document may replace an existing file. A further file whose name is already taken in
// the target folder makes Commit throw, and the clash has to be found before anything is moved.
TEST(StagedOutput, AFileWrittenBesideTheDocumentNeverReplacesAUsersFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("report.html");
    Write(dir.filePath("KLV1.bmp"), "user's picture");
    TStagedOutput staged(target);
    const QString stagedFolder = QFileInfo(staged.StagedPath()).absolutePath();
    Write(staged.StagedPath(), "<html>");
    Write(stagedFolder + "/KLV1.bmp", "export's picture");
    EXPECT_THROW(staged.Commit(), EWriteError);
    // All or nothing: neither the document nor the picture moved, the user's file is intact.
    EXPECT_EQ(Read(dir.filePath("KLV1.bmp")), "user's picture");
    EXPECT_EQ(Read(target), "<missing>");

    // The failed output still exists at this point. The new one must not pick up its KLV1.bmp, or
    // this Commit would throw as well.
    TStagedOutput fresh(target);
    Write(fresh.StagedPath(), "<html>");
    Write(QFileInfo(fresh.StagedPath()).absolutePath() + "/KLV2.bmp", "picture");
    fresh.Commit();
    EXPECT_EQ(Read(dir.filePath("KLV2.bmp")), "picture");
    EXPECT_EQ(Read(target), "<html>");
}

TEST(StagedOutput, AnUncommittedOutputLeavesThePreviousFileAndNoTrace) {
    QTemporaryDir dir;
    const QString target = dir.filePath("report.txt");
    Write(target, "old");
    {
        // Lives only to the end of the block, so its destructor has to clear the staging folder
        // away.
        TStagedOutput staged(target);
        Write(staged.StagedPath(), "half");
        // Puts the target in place of the staging path, so that a message names the file the user
        // asked for.
        EXPECT_EQ(staged.Unstaged("cannot write " + staged.StagedPath()), "cannot write " + target);
    }
    EXPECT_EQ(Read(target), "old");
    // Hidden entries are listed too, so a staging folder left behind under a dotted name would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"report.txt"}));
}

TEST(StagedOutput, AFolderThatCannotBeWrittenIsNamed) {
    try {
        // The constructor itself has to throw, so the bad folder is reported before an export does
        // any work.
        TStagedOutput staged("/nonexistent-folder/report.pdf");
        ADD_FAILURE() << "accepted";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.Message().contains("/nonexistent-folder/report.pdf")) << e.what();
    }
}

TEST(StagedOutput, ALinkIsWrittenThroughAndStays) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    Write(dir.filePath("real/report.txt"), "old");
    ASSERT_TRUE(QFile::link(dir.filePath("real/report.txt"), dir.filePath("link.txt")));
    TStagedOutput staged(dir.filePath("link.txt"));
    EXPECT_FALSE(staged.IsStream());
    // The staging folder lies directly in real, next to the file the link points to; cutting the
    // last section off its path gives real. Commit then replaces that file and leaves the link
    // alone.
    EXPECT_EQ(QFileInfo(staged.StagedPath()).absolutePath().section('/', 0, -2),
              dir.filePath("real"));
    Write(staged.StagedPath(), "new");
    EXPECT_EQ(staged.Commit(), QStringList({dir.filePath("real/report.txt")}));
    EXPECT_TRUE(QFileInfo(dir.filePath("link.txt")).isSymLink());
    EXPECT_EQ(Read(dir.filePath("link.txt")), "new");
}

TEST(StagedOutput, DevicesAndStandardOutputAreStreams) {
    // The path has no extension to go by, so the second argument supplies it and the staged file
    // is called output.txt.
    TStagedOutput device("/dev/null", "txt");
    EXPECT_TRUE(device.IsStream());
    EXPECT_FALSE(device.IsDescriptor());
    EXPECT_TRUE(device.StagedPath().endsWith("/output.txt")) << device.StagedPath().toStdString();
    Write(device.StagedPath(), "gone");
    EXPECT_EQ(device.Commit(), QStringList({"/dev/null"}));
    EXPECT_EQ(device.Unstaged("cannot write " + device.StagedPath()), "cannot write /dev/null");
    // Different ways to name the program's standard output; each must be recognised as a
    // descriptor, which /dev/null is not.
    for (const char* descriptor : {"-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        const TStagedOutput output{QString::fromUtf8(descriptor)};
        EXPECT_TRUE(output.IsStream() && output.IsDescriptor()) << descriptor;
    }
    EXPECT_EQ(TStagedOutput("-").Name(), "standard output");
}

class InterruptibleProgress : public ::testing::Test {
protected:
    // The flags outlive the test that sets them; an interrupt left on would cancel whatever asks
    // next.
    void TearDown() override {
        TInterruptibleProgress::SetInterruptedForTest(false);
        TInterruptibleProgress::SetExportPhase(false);
    }
    TProgressState Shown() const {
        TProgressState s;
        s.Visible = true;
        return s;
    }
};

// The callback's result means "go on", so an interrupt turns it to false. CheckInterrupted reports
// the same flag by throwing.
TEST_F(InterruptibleProgress, CtrlCPressesCancelDuringGeneration) {
    TInterruptibleProgress progress(false);
    EXPECT_TRUE(progress(Shown()));
    TInterruptibleProgress::SetInterruptedForTest(true);
    EXPECT_FALSE(progress(Shown()));
    EXPECT_THROW(CheckInterrupted(), EAbort);
}

// During an export the interrupt is raised as an exception, and just once. The order of the calls
// matters: the closing call must neither throw nor use up the exception, which the next visible
// call still has to raise.
TEST_F(InterruptibleProgress, CtrlCRaisesOnceOutOfAnExportButNeverWhileTheDialogCloses) {
    TInterruptibleProgress progress(false);
    TInterruptibleProgress::SetExportPhase(true);
    TInterruptibleProgress::SetInterruptedForTest(true);
    TProgressState closing = Shown();
    closing.Visible = false;
    EXPECT_TRUE(progress(closing));
    EXPECT_THROW(progress(Shown()), EAbort);
    EXPECT_FALSE(progress(Shown()));  // unwinding: no second exception
}

TEST_F(InterruptibleProgress, DrawsTheBarOnlyWhenAsked) {
    QByteArray drawn;
    TProgressState state = Shown();
    state.Caption = "Sales";
    state.Max = 10;
    state.Position = 5;
    state.BarVisible = true;
    TInterruptibleProgress quiet(false, [&](const QByteArray& b) { drawn += b; });
    quiet(state);
    EXPECT_TRUE(drawn.isEmpty());
    // The final 0 removes the delay before the bar first appears. Position 5 of 10 is drawn as
    // 50%.
    TInterruptibleProgress bar(
        true, [&](const QByteArray& b) { drawn += b; }, 0);
    bar(state);
    EXPECT_TRUE(drawn.contains("50%")) << drawn.constData();
}

TEST_F(InterruptibleProgress, QuickWorkDrawsNoBar) {
    QByteArray drawn;
    TProgressState state = Shown();
    state.BarVisible = true;
    state.Max = 10;
    TInterruptibleProgress bar(true, [&](const QByteArray& b) { drawn += b; });  // one second
    // These calls take far less than the default delay of one second, so even the state at 10 of
    // 10 draws nothing, and the closing call finds no bar to wipe.
    for (int i = 0; i <= 10; ++i) {
        state.Position = i;
        bar(state);
    }
    state.Visible = false;
    bar(state);
    EXPECT_TRUE(drawn.isEmpty()) << drawn.constData();
}

}  // namespace
}  // namespace klv::cli
