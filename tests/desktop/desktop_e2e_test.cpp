// kalvento-designer and kalvento-preview run as programs: the scripted open and export of the
// samples, their errors (one line on stderr, exit 1 for a file, 2 for usage), and a window that
// starts and keeps running until it is closed.
#include "tests/desktop/DesktopFixture.h"

#include <QThread>

namespace klv::test {
namespace {

// Runs both executables as child processes and judges them by exit status, output streams and the
// files they write. Output goes to a temporary folder owned by the fixture. The prepared sales
// report comes from SalesQdx, which renders it on first use and then returns the same path, so the
// tests of one process share that file. The last test handles QProcess itself, because it has to
// watch a program that does not end.
TRun Designer(const QStringList& args) { return RunProgram(KLV_DESIGNER_EXE, args); }
TRun Preview(const QStringList& args) { return RunProgram(KLV_PREVIEW_EXE, args); }

class DesktopPrograms : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so missing demo data shows up as
    // its own message and not as failed exports.
    void SetUp() override { ASSERT_TRUE(Demo().Ready()) << Demo().Problem().toStdString(); }
    QString Out(const QString& name) const { return FOut.filePath(name); }
    // GoogleTest builds a new fixture object for each test, so files of the same name from two
    // tests cannot meet; the folder is deleted with the object.
    QTemporaryDir FOut;
};

TEST_F(DesktopPrograms, DesignerExportsTheSalesSampleOverItsSource) {
    const TRun run = Designer(
        {Demo().Report("sales"), "--data", "Sales=" + SalesSource(), "--export", Out("sales.pdf")});
    ASSERT_EQ(run.Exit, 0) << run;
    EXPECT_EQ(ReadAll(Out("sales.pdf")).left(5), "%PDF-");
}

TEST_F(DesktopPrograms, PreviewExportsThePreparedSalesReport) {
    for (const QString& name : {QStringLiteral("sales.txt"), QStringLiteral("copy.qdx")}) {
        const TRun run = Preview({SalesQdx(), "--export", Out(name)});
        ASSERT_EQ(run.Exit, 0) << run;
        EXPECT_FALSE(ReadAll(Out(name)).isEmpty()) << name.toStdString();
    }
    // Just the first 16 bytes are compared, so a difference further into the copy would not fail
    // the test.
    EXPECT_EQ(ReadAll(Out("copy.qdx")).left(16), ReadAll(SalesQdx()).left(16));
}

TEST_F(DesktopPrograms, FailuresSayOneLineWithTheExitStatus) {
    // Exit is 1 where the input cannot be opened and 2 where the arguments are wrong. No test here
    // makes r.klv, yet its row expects 2, so the malformed --data has to be reported before the
    // report is opened.
    const struct {
        bool OfDesigner;
        QStringList Args;
        int Exit;
        const char* Text;
    } cases[] = {
        {false, {"missing.qdx", "--export", "x.pdf"}, 1, "missing.qdx"},
        {false, {"--export", "x.pdf"}, 2, "--export needs a REPORT.qdx"},
        {true, {"r.klv", "--data", "nonsense"}, 2, "give --data NAME=SOURCE"},
        {true, {"missing.klv", "--export", "x.pdf"}, 1, "missing.klv"},
    };
    for (const auto& c : cases) {
        const TRun run = c.OfDesigner ? Designer(c.Args) : Preview(c.Args);
        const QString program = c.OfDesigner ? "kalvento-designer: " : "kalvento-preview: ";
        EXPECT_EQ(run.Exit, c.Exit) << run;
        EXPECT_TRUE(run.Err.startsWith(program)) << run;
        // Exactly one newline: a second line of output fails this, and so does a message without a
        // line end.
        EXPECT_EQ(run.Err.count('\n'), 1) << run;
        EXPECT_TRUE(run.Err.contains(c.Text)) << run;
    }
    // The export path is checked before any generation.
    const TRun unknown = Preview({SalesQdx(), "--export", Out("sales.xyz")});
    EXPECT_EQ(unknown.Exit, 2) << unknown;
    EXPECT_FALSE(QFile::exists(Out("sales.xyz")));
}

TEST_F(DesktopPrograms, HelpAndVersionAnswerOnStdout) {
    for (bool designer : {true, false}) {
        const TRun help = designer ? Designer({"--help"}) : Preview({"--help"});
        EXPECT_EQ(help.Exit, 0) << help;
        EXPECT_TRUE(help.Out.contains("--export OUT")) << help;
        // Comparing with designer checks both directions: the designer's help must list --data and
        // the preview's must not.
        EXPECT_EQ(help.Out.contains("--data NAME=SOURCE"), designer) << help;
        const TRun version = designer ? Designer({"--version"}) : Preview({"--version"});
        EXPECT_TRUE(version.Out.startsWith(designer ? "kalvento-designer " : "kalvento-preview "));
    }
}

// Without --export the programs open their window on the sample and wait for the user.
TEST_F(DesktopPrograms, TheWindowsStartOnTheSamplesAndStayOpen) {
    const QList<QPair<QString, QStringList>> starts = {
        {KLV_DESIGNER_EXE, {Demo().Report("sales"), "--data", "Sales=" + SalesSource()}},
        {KLV_PREVIEW_EXE, {SalesQdx()}}};
    for (const auto& [program, args] : starts) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Added to a copy of the system environment, so the child keeps its other variables and
        // needs no display. It has to be in place before start.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(program, args);
        ASSERT_TRUE(process.waitForStarted());
        // Running out of time is the success here: waitForFinished returns false when the program
        // is still alive after 3000 ms. The two programs therefore cost at least six seconds, and
        // an early exit prints its stderr.
        EXPECT_FALSE(process.waitForFinished(3000))
            << program.toStdString() << " ended: " << process.readAllStandardError().toStdString();
        // The child is ended and waited for before process leaves scope, since destroying a
        // QProcess that still runs kills the child.
        process.terminate();
        process.waitForFinished();
    }
}

}  // namespace
}  // namespace klv::test
