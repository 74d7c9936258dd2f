// The command line of the windowed programs: what each form gives, and the usage errors.
#include "apps/desktop/DesktopCommandLine.h"

#include <gtest/gtest.h>

namespace klv::desktop {
namespace {

// Feeds argument lists to ParseDesktopCommandLine under two program descriptions, then checks the
// parsed fields or the message of the EUsageError thrown. The last flag goes with --data: the
// designer, with true, takes the option, while the preview, with false, must refuse it as unknown.
const TDesktopProgram kDesigner{"kalvento-designer", "", "REPORT.klv", true};
const TDesktopProgram kPreview{"kalvento-preview", "", "REPORT.qdx", false};

// The list is taken by value, so the name is prepended to a copy and the parser sees the program
// first, as in argv.
TDesktopCommandLine Parse(const TDesktopProgram& program, QStringList args) {
    args.prepend(program.Name);
    return ParseDesktopCommandLine(program, args);
}

TEST(DesktopCommandLine, FileSourcesAndExportAreTakenInAnyOrder) {
    const TDesktopCommandLine line = Parse(kDesigner, {"--data", "Sales=csv:s.csv", "r.klv",
                                                       "--export", "r.pdf", "--data", "B=csv:b"});
    EXPECT_EQ(line.Input, "r.klv");
    EXPECT_EQ(line.Export, "r.pdf");
    // Fatal on purpose: the two lines after it index Data and would read past its end if an entry
    // were lost.
    ASSERT_EQ(line.Data.size(), 2);
    EXPECT_EQ(line.Data[0], (cli::TNameValue{"Sales", "csv:s.csv"}));
    EXPECT_EQ(line.Data[1], (cli::TNameValue{"B", "csv:b"}));
    EXPECT_TRUE(Parse(kPreview, {}).Input.isEmpty());  // the window opens empty
    EXPECT_TRUE(Parse(kPreview, {"--help"}).Help);
    EXPECT_TRUE(Parse(kPreview, {"--version"}).Version);
}

TEST(DesktopCommandLine, UsageErrorsNameWhatIsWrong) {
    const struct {
        const TDesktopProgram& Program;
        QStringList Args;
        const char* Message;
    } cases[] = {
        {kDesigner, {"--data", "csv:s.csv", "r.klv"}, "give --data NAME=SOURCE"},
        {kDesigner, {"r.klv", "--data"}, "--data needs a value"},
        {kPreview, {"--data", "A=csv:a", "r.qdx"}, "unknown option --data"},  // no data to bind
        {kPreview, {"a.qdx", "b.qdx"}, "one REPORT.qdx at a time"},
        {kPreview, {"--export", "out.pdf"}, "--export needs a REPORT.qdx"},
        {kPreview, {"--zoom"}, "unknown option --zoom"},
    };
    for (const auto& c : cases) {
        try {
            // Only a Parse that returns reaches ADD_FAILURE. An exception of another type is not
            // caught here, so it fails the test and the remaining cases do not run.
            Parse(c.Program, c.Args);
            ADD_FAILURE() << "accepted: " << c.Args.join(' ').toStdString();
        } catch (const cli::EUsageError& e) {
            EXPECT_TRUE(e.Message().contains(c.Message)) << e.Message().toStdString();
        }
    }
}

}  // namespace
}  // namespace klv::desktop
