// End-to-end runs of the `kalvento` program: exit status, the one-line error messages, and the
// files it writes (or leaves alone).

#include "tests/apps/CliRunner.h"

#include <QDate>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <csignal>
#include <thread>

namespace klv::test {
namespace {

const QString kData = QStringLiteral(KLV_TEST_DATA);

// Gives each test its own empty output folder, while the demo database and the sample reports come
// from one fixture shared by the whole test program. A test can therefore compare the complete
// listing of its folder, but whatever it puts into the fixture's folder stays there for the tests
// that follow.
class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so broken demo tools show up
        // with their own stderr and not as a string of missing files.
        ASSERT_TRUE(Demo().Ready()) << Demo().Problem().toStdString();
        ASSERT_TRUE(FOut.isValid());
    }
    static TDemoFixture& Demo() { return TDemoFixture::Get(); }
    QString Out(const QString& name) const { return FOut.filePath(name); }
    // Every entry of the output folder, hidden ones included.
    QStringList OutEntries() const {
        // Sorted by name, so that tests can compare the result with a fixed list. QDir::System is
        // not among the filters, so FIFOs and device nodes do not appear.
        return QDir(FOut.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The format names `kalvento formats` lists, in order.
    static QStringList FormatNames() {
        QStringList names;
        // The name is what stands before the first blank: "CSV    CSV export filter (*.csv)" gives
        // "CSV".
        for (const QString& line : Kalvento({"formats"}).Out.split('\n', Qt::SkipEmptyParts))
            names << line.section(' ', 0, 0);
        return names;
    }

    // The sales sample as a prepared report, rendered once into the fixture's folder.
    static QString SalesQdx() {
        // The initializer runs at the first call only, and the file goes to the shared folder, so
        // it never shows in OutEntries. The run's status is not looked at here; a failed render
        // surfaces in the tests that convert the file.
        static const QString path = [] {
            const QString qdx = Demo().Dir() + "/sales-prepared.qdx";
            Kalvento({"render", Demo().Report("sales"), "--data", Demo().Data("Sales", "sales"),
                      "-o", qdx});
            return qdx;
        }();
        return path;
    }

    // GoogleTest builds a new fixture object for each test, so this folder starts empty and is
    // removed, with its contents, when the test is over.
    QTemporaryDir FOut;
};

// A failure says one line on stderr, "kalvento: ...", and writes nothing on stdout.
void ExpectOneLineError(const TRun& run, int exit, const QString& text) {
    // These are EXPECTs that each print the whole run, so that one call reports every way in which
    // the run differs.
    EXPECT_EQ(run.Exit, exit) << run;
    EXPECT_TRUE(run.Err.startsWith("kalvento: ")) << run;
    // A second line, such as a warning that a library prints on stderr, fails here.
    EXPECT_EQ(run.Err.count('\n'), 1) << run;
    EXPECT_TRUE(run.Err.contains(text)) << "missing: " << text.toStdString() << "\n" << run;
    EXPECT_TRUE(run.Out.isEmpty()) << run;
}

TEST_F(Cli, HelpAndVersionAnswerOnStdoutWithStatusZero) {
    // Stderr has to stay empty too: asked-for help is an answer, not a complaint.
    for (const QStringList& args :
         {QStringList{"--help"}, QStringList{"render", "--help"}, QStringList{"--version"}}) {
        const TRun run = Kalvento(args);
        EXPECT_EQ(run.Exit, 0) << run;
        EXPECT_FALSE(run.Out.isEmpty()) << run;
        EXPECT_TRUE(run.Err.isEmpty()) << run;
    }
    EXPECT_TRUE(Kalvento({"--version"}).Out.startsWith("kalvento "));
    // How separately saved files are named, with the numbers counted from 0.
    EXPECT_TRUE(
        Kalvento({"render", "--help"}).Out.contains("-o out/rep.v2.qdx writes out/rep.v20_0.qdx"));
}

TEST_F(Cli, FormatsListsThePreparedReportFormatThenTheRegisteredFilters) {
    const TRun run = Kalvento({"formats"});
    ASSERT_EQ(run.Exit, 0) << run;
    // FormatNames starts the program again; the run above is kept for its status and its full
    // text.
    const QStringList names = FormatNames();
    ASSERT_GE(names.size(), 3) << run;
    // Only the first three names and their order are fixed, so a further filter can be registered
    // after them without touching this test.
    EXPECT_EQ(names.mid(0, 3), QStringList({"QDX", "TXT", "CSV"}));
    EXPECT_TRUE(run.Out.contains("CSV    CSV export filter (*.csv)\n")) << run;
}

// Mistakes in the command line itself give status 2, against status 1 for input that cannot be
// read or used. A page beyond the end belongs here as well, although the file must be read to
// notice it: page 7 of a report with 3 pages.
TEST_F(Cli, UsageErrorsExitWithStatusTwo) {
    const QString qdx = kData + "/model/three_pages_two_bars.qdx";
    struct TCase {
        QStringList Args;
        const char* Message;
    };
    // clang-format off
    const TCase cases[] = {
        {{}, "no command given"},
        {{"draw", "x.klv"}, "unknown command 'draw'"},
        {{"convert", qdx, "--to", "doc", "-o", "x.doc"}, "unknown format 'doc'"},
        {{"convert", qdx, "-o", "x.unknown"}, "cannot tell the format from 'x.unknown'"},
        {{"convert", qdx, "--to", "csv", "--pages", "7"}, "page 7 is beyond the last page, 3"},
        {{"convert", qdx, "--to", "qdx", "-o", qdx}, "the output would replace the input"},
        {{"render", Demo().Report("sales"), "--data", "Sales=demo.db"}, "unknown kind"},
        {{"render", Demo().Report("sales"), "--data", Demo().Data("Sales", "sales"), "--lang", "xx"},
         "unknown language 'xx'"},
    };
    // clang-format on
    for (const TCase& c : cases)
        ExpectOneLineError(Kalvento(c.Args, FOut.path()), 2, QString::fromUtf8(c.Message));
    // The commands ran with this folder as their working directory, so a relative output such as
    // x.doc, or a default one, would have landed here.
    EXPECT_TRUE(OutEntries().isEmpty()) << OutEntries().join(' ').toStdString();
}

TEST_F(Cli, BadInputExitsWithStatusOneNamingTheFile) {
    // This path and no.db below are never created; they stand for files that do not exist.
    const QString missing = Out("missing.klv");
    const QString truncated = kData + "/apps/truncated.klv";
    const QString garbage = kData + "/apps/not_a_report.klv";
    const QString noDb = Out("no.db");
    struct TCase {
        QStringList Args;
        // Usually the path or argument at fault, followed by a part of the reason.
        QStringList Texts;  // each must appear in the message
    };
    // clang-format off
    const TCase cases[] = {
        {{"info", missing}, {missing}},
        {{"info", truncated}, {truncated, "exceeds"}},
        {{"info", garbage}, {garbage}},
        {{"info", Out("x.doc")}, {"x.doc", "unknown kind of file"}},
        {{"convert", truncated, "--to", "csv", "-o", Out("x.csv")}, {truncated, "KLVP"}},
        {{"render", missing, "--data", Demo().Data("Sales", "sales")}, {missing}},
        {{"render", truncated, "--data", Demo().Data("Sales", "sales")}, {truncated}},
        {{"render", Demo().Report("sales"), "--data", "Sales=sqlite:" + noDb + "?table=x"}, {"--data Sales=", noDb}},
        {{"render", Demo().Report("sales"), "--data", "Sales=sqlite:" + Demo().Database() + "?table=nope"},
         {"--data Sales=", "nope"}},
        {{"render", Demo().Report("sales"), "--data", "Sales=csv:" + Out("none.csv")}, {Out("none.csv")}},
        {{"render", Demo().Report("orders"), "--data", Demo().Data("Orders", "orders")},
         {Demo().Report("orders"), "parameter 'Heading' needs a value"}},
        {{"render", Demo().Report("orders"), "--data", Demo().Data("Orders", "orders"), "--param", "Year=1"},
         {"the report has no parameter 'Year'"}},
        {{"render", Demo().Report("sales"), "--data", Demo().Data("Sales", "sales"), "-o", Out("no/dir/x.pdf")},
         {Out("no/dir/x.pdf"), "the folder does not exist"}},
        {{"convert", kData + "/model/three_pages_two_bars.qdx", "--to", "pdf", "-o", FOut.path()},
         {FOut.path(), "is a folder"}},
    };
    // clang-format on
    for (const TCase& c : cases) {
        // One run serves all texts of a case, so each of them has to be in the same single line of
        // stderr.
        const TRun run = Kalvento(c.Args, FOut.path());
        for (const QString& text : c.Texts) ExpectOneLineError(run, 1, text);
    }
    // This also shows that the attempt to open the missing database did not create no.db.
    EXPECT_TRUE(OutEntries().isEmpty()) << OutEntries().join(' ').toStdString();
}

TEST_F(Cli, MistakesAreNamedWithWhatWouldBeRight) {
    // A readable text file that is no report; it is passed below in the place of one.
    QFile text(Out("orders.sql"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("SELECT order_id, total FROM order_totals\n");
    text.close();
    // Opening for writing is enough to create a file of no bytes; the temporary QFile closes it at
    // the end of the statement.
    QFile(Out("empty.klv")).open(QIODevice::WriteOnly);
    const QString sales = Demo().Report("sales");
    // The --data argument without its "NAME=" part. The cases use it bare, with the wrong name
    // Orders, or with the right name Sales.
    const QString source = "sqlite:" + Demo().Database() + "?sql=@" + Demo().Dir() + "/sales.sql";
    struct TCase {
        QStringList Args;
        int Exit;
        // Each text is checked in a run of its own, so a case with two texts starts the program
        // twice.
        QStringList Texts;
    };
    // clang-format off
    const TCase cases[] = {
        {{"render", sales, "--data", source}, 2, {"NAME= is missing", "the report reads the datasets Sales"}},
        {{"render", sales, "--data", "Orders=" + source}, 2, {"reads the datasets Sales, but --data gave Orders"}},
        {{"render", Out("orders.sql"), "--data", "Sales=" + source}, 1, {"not a Kalvento report (.klv); it looks like text"}},
        {{"render", kData + "/model/three_pages_two_bars.qdx", "--data", "Sales=" + source}, 1,
         {"not a Kalvento report (.klv)", "prepared report (.qdx)", "kalvento convert"}},
        {{"render", Out("empty.klv"), "--data", "Sales=" + source}, 1, {"not a Kalvento report (.klv); the file is empty"}},
        {{"render", Demo().Report("orders"), "--data", Demo().Data("Orders", "orders"), "--param", "Heading=x", "--param",
          "MinTotal=abc"},
         2, {"parameter 'MinTotal' wants a number"}},
        {{"convert", kData + "/model/three_pages_two_bars.qdx", "--to", "pfd"}, 2, {"unknown format 'pfd' (did you mean pdf?)"}},
        {{"render", sales, "--data", "Sales=" + source, "-o", Out("out.pfd")}, 2, {"'" + Out("out.pfd") + "' (did you mean pdf?)"}},
        {{"render", sales, "--data", "Sales=" + source, "-o", Out("out.unknown")}, 2, {"cannot tell the format"}},
        {{"render", sales, "--data", "Sales=csv:" + Out("empty.klv")}, 1, {Out("empty.klv"), "the CSV file is empty"}},
        // The folder is checked before the source is even opened.
        {{"render", sales, "--data", "Sales=csv:" + Out("none.csv"), "-o", "/sys/sales.pdf"}, 1,
         {"/sys/sales.pdf: cannot write in the folder /sys"}},
        {{"render", sales, "--data", "Sales=" + source, "--locale", "xx_YY"}, 2, {"unknown locale 'xx_YY'"}},
        {{"render", sales, "--data", "Sales=" + source, "-o", "-", "--separate"}, 2, {"--separate writes several files"}},
    };
    // clang-format on
    for (const TCase& c : cases)
        for (const QString& t : c.Texts)
            ExpectOneLineError(Kalvento(c.Args, FOut.path()), c.Exit, t);
    // Just the two files the test wrote itself: no refused output name, such as out.pfd or
    // out.unknown, may have been created.
    EXPECT_EQ(OutEntries(), QStringList({"empty.klv", "orders.sql"}));
}

TEST_F(Cli, DashWritesTheDocumentToStandardOutput) {
    // A prepared report as the common input keeps the two conversions below comparable, since both
    // start from the same pages.
    const QString qdx = SalesQdx();
    for (const char* format : {"txt", "csv", "pdf"}) {
        // The conversion to a file gives the bytes that standard output is measured against.
        const TRun toFile = Kalvento(
            {"convert", qdx, "--to", format, "-o", Out(QStringLiteral("x.%1").arg(format))});
        ASSERT_EQ(toFile.Exit, 0) << toFile;
        const TRun run = Kalvento({"convert", qdx, "--to", format, "-o", "-"});
        EXPECT_EQ(run.Exit, 0) << format << "\n" << run;
        EXPECT_TRUE(run.Err.isEmpty()) << run;
        const QByteArray file = ReadAll(Out(QStringLiteral("x.%1").arg(format)));
        // A PDF can carry its creation time and an identifier, so two runs need not agree byte for
        // byte; the signature and the length are compared instead.
        if (QLatin1String(format) == QLatin1String("pdf")) {
            EXPECT_TRUE(run.OutBytes.startsWith("%PDF-")) << format;
            EXPECT_EQ(run.OutBytes.size(), file.size()) << format;
        } else {
            // Compares the raw bytes and not the decoded Out, in which a difference such as a
            // missing byte-order mark could get lost.
            EXPECT_EQ(run.OutBytes, file) << format;
        }
    }
    // /dev/stdout is standard output too, appending where the shell appends.
    const TRun appended = RunProgram(
        "sh",
        {"-c", QStringLiteral("echo kept > '%1'; '%2' convert '%3' --to csv -o /dev/stdout >> '%1'")
                   .arg(Out("appended.csv"), QStringLiteral(KLV_CLI_EXE), qdx)});
    EXPECT_EQ(appended.Exit, 0) << appended;
    // x.csv comes from the loop above. On Linux, opening /dev/stdout by its path makes a new file
    // description; without append mode it would start at offset 0 and overwrite "kept".
    EXPECT_EQ(ReadAll(Out("appended.csv")), "kept\n" + ReadAll(Out("x.csv")));
    // Rendering without -o extension takes the default format.
    const TRun pdf = Kalvento(
        {"render", Demo().Report("sales"), "--data", Demo().Data("Sales", "sales"), "-o", "-"});
    // With "-" there is no extension to tell the format from, and no --to is given.
    EXPECT_EQ(pdf.Exit, 0) << pdf;
    EXPECT_TRUE(pdf.OutBytes.startsWith("%PDF-"));
}

// A node of the kind `mode` in the test's folder: a FIFO, or as root a copy of a system device,
// so that a program that replaced its target could never replace the system's own. Without the
// right to make a device node the system's is used, which then cannot be replaced either.
QString OwnNode(const QString& path, mode_t mode, dev_t device, const QString& system) {
    // The kind and the permissions travel in one argument, and the umask may still take bits away
    // from 0666. Whatever makes mknod fail, not just a missing right, leads to the system's node.
    return ::mknod(QFile::encodeName(path).constData(), mode | 0666, device) == 0 ? path : system;
}

bool IsNode(const QString& path, mode_t kind) {
    struct stat st {};
    // S_IFMT masks the permission bits off: a character device with mode 0020666 gives 0020000,
    // which is S_IFCHR. stat follows links, and a path that does not exist gives false.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

TEST_F(Cli, DevicesFifosAndLinksAreWrittenThroughNotReplaced) {
    const QString qdx = SalesQdx();
    // On Linux, major 1 with minor 3 is the null device, and with minor 7 the full device, where
    // each write fails with ENOSPC. That is the "No space left on device" expected below.
    const QString null = OwnNode(Out("null"), S_IFCHR, makedev(1, 3), "/dev/null");
    const QString full = OwnNode(Out("full"), S_IFCHR, makedev(1, 7), "/dev/full");
    const TRun toNull = Kalvento({"convert", qdx, "--to", "txt", "-o", null});
    EXPECT_EQ(toNull.Exit, 0) << toNull;
    ExpectOneLineError(Kalvento({"convert", qdx, "--to", "txt", "-o", full}), 1,
                       full + ": No space left on device");
    // A program that wrote a temporary file and renamed it over its target would have left a
    // regular file in place of the node.
    EXPECT_TRUE(IsNode(null, S_IFCHR) && IsNode(full, S_IFCHR));

    const QString fifo = Out("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A writer end of our own keeps the reader from blocking in open and from seeing the end of
    // the data before the program has written; closing it ends the reading.
    const int keeper = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
    // Linux opens a FIFO for O_RDWR without waiting for the other end. O_WRONLY would block here
    // for good, as the reader is started only afterwards.
    ASSERT_GE(keeper, 0);
    QByteArray read;
    // A FIFO buffers a limited amount, so something has to read while the program writes; reading
    // after the run could leave the program blocked in a write.
    std::thread reader([&] {
        QFile pipe(fifo);
        if (pipe.open(QIODevice::ReadOnly)) read = pipe.readAll();
    });
    const TRun toFifo = Kalvento({"convert", qdx, "--to", "csv", "-o", fifo});
    ::close(keeper);
    // The keeper is closed before this, or readAll would wait for the end of the data and the join
    // would hang. After the join, `read` can be used without a lock, since its only writer is
    // gone.
    reader.join();
    EXPECT_EQ(toFifo.Exit, 0) << toFifo;
    EXPECT_TRUE(IsNode(fifo, S_IFIFO));
    EXPECT_TRUE(read.startsWith("\xEF\xBB\xBFSales by customer;"))
        << "UTF-8 after its mark: " << read.left(80).constData();

    // A link, and a link whose file does not exist yet: the file behind it is written.
    ASSERT_TRUE(QFile::link(Out("real.txt"), Out("link.txt")));
    ASSERT_TRUE(QFile::link(Out("later.txt"), Out("dangling.txt")));
    for (const char* link : {"link.txt", "dangling.txt"}) {
        // Without --to, the format follows from the .txt extension of the output name.
        const TRun run = Kalvento({"convert", qdx, "-o", Out(link)});
        EXPECT_EQ(run.Exit, 0) << run;
        // Renaming a finished file onto the output path would replace the link itself. The size
        // below is that of the file behind the link, because QFileInfo follows links there.
        EXPECT_TRUE(QFileInfo(Out(link)).isSymLink()) << link;
        EXPECT_GT(QFileInfo(Out(link)).size(), 0) << link;
    }
    // Links and their files rightly lie in this folder, so only names containing ".kalvento" count
    // as leftovers.
    EXPECT_TRUE(OutEntries().filter(".kalvento").isEmpty()) << OutEntries().join(' ').toStdString();
}

TEST_F(Cli, WriteErrorsGiveTheSystemsReason) {
    // A file size limit below what each format writes: the reason, not "Unknown error".
    const QString qdx = SalesQdx();
    // fontconfig refreshing a stale user cache would hit the limit first: it gets a cache folder
    // it cannot create, so only the output meets the limit.
    const TRunSetup limited{{QStringLiteral("XDG_CACHE_HOME=/dev/null/no-cache")}, [] {
                                // Runs in the child between fork and exec: the limit of 512 bytes
                                // outlives the exec, while the test program keeps its own limits.
                                const rlimit limit{512, 512};
                                ::setrlimit(RLIMIT_FSIZE, &limit);
                            }};
    // Each format is expected to exceed 512 bytes for these pages; a shorter output would never
    // meet the limit.
    for (const char* format : {"txt", "csv", "qdx"}) {
        const TRun run = Kalvento({"convert", qdx, "--to", format, "-o",
                                   Out(QStringLiteral("big.%1").arg(format)), "--pages", "1-3"},
                                  {}, limited);
        // The program has to exit by itself with 128 + SIGXFSZ. Had the signal killed it,
        // RunProgram would report -signal - 1000, which is -1025 where SIGXFSZ is 25. "File too
        // large" is the system's text for EFBIG.
        ExpectOneLineError(run, 128 + SIGXFSZ, "File too large");
    }
    // Not even the part that fitted under the limit may remain.
    EXPECT_TRUE(OutEntries().isEmpty()) << OutEntries().join(' ').toStdString();
}

TEST_F(Cli, DatesFollowTheProcessLocaleOrTheLocaleOption) {
    // The sales footer prints today's date, in the short form of the locale.
    const QDate today = QDate::currentDate();
    struct TCase {
        QStringList Environment;
        QStringList Options;
        QString Date;
    };
    // An entry without '=' removes the variable. LC_ALL has to go in the first two cases because
    // it overrides both LC_TIME and LANG. The third case shows --locale winning over LC_ALL, and
    // the fourth that the date follows --locale and not --lang. For 9 March 2024 the expected
    // forms are 09.03.24, 3/9/2024, 09.03.24 and 09/03/2024.
    const TCase cases[] = {
        {{"LC_ALL", "LANG=C", "LC_TIME=de_DE.UTF-8"}, {}, today.toString("dd.MM.yy")},
        {{"LC_ALL", "LANG=C", "LC_TIME"}, {}, today.toString("M/d/yyyy")},
        {{"LC_ALL=en_US.UTF-8"}, {"--locale", "de_DE"}, today.toString("dd.MM.yy")},
        {{"LC_ALL=de_DE.UTF-8"},
         {"--locale", "en_GB", "--lang", "de"},
         today.toString("dd/MM/yyyy")},
    };
    for (const TCase& c : cases) {
        // Each case writes over the dated.txt of the one before, so the status has to be checked
        // before the file is read, or an old date could be taken for the new one.
        const TRun run = Kalvento(
            QStringList{"render", Demo().Report("sales"), "--data", Demo().Data("Sales", "sales"),
                        "-o", Out("dated.txt"), "--pages", "1"} +
                c.Options,
            {}, {c.Environment, {}});
        ASSERT_EQ(run.Exit, 0) << run;
        const QString shown = QString::fromUtf8(ReadAll(Out("dated.txt")));
        // White space is required on both sides, because 3/9/2024 would otherwise be found inside
        // 13/9/2024. The escape keeps the dots of 09.03.24 from matching any character.
        EXPECT_TRUE(
            shown.contains(QRegularExpression("\\s" + QRegularExpression::escape(c.Date) + "\\s")))
            << c.Environment.join(' ').toStdString() << " " << c.Options.join(' ').toStdString()
            << ": " << c.Date.toStdString();
    }
}

TEST_F(Cli, InfoDescribesEachKindOfFile) {
    const TRun klv = Kalvento({"info", Demo().Report("sales")});
    EXPECT_EQ(klv.Exit, 0) << klv;
    EXPECT_TRUE(klv.Out.contains("report definition\n")) << klv;
    EXPECT_TRUE(klv.Out.contains("Groups: 2\n")) << klv;
    EXPECT_TRUE(klv.Out.contains("Datasets referenced: Sales\n")) << klv;

    const TRun qdx = Kalvento({"info", kData + "/model/three_pages_two_bars.qdx"});
    EXPECT_EQ(qdx.Exit, 0) << qdx;
    // Each page is stored once per bar: 3 pages x 2 bars = 6.
    EXPECT_TRUE(qdx.Out.contains("Pages: 3, bars: 2, stored pages: 6\n")) << qdx;

    // Takes the first metafile by name, so the test depends on no particular one. If there were
    // none, value(0) would be empty and the path would name the folder.
    const TRun emf = Kalvento(
        {"info", kData + "/gfx/emf/" + QDir(kData + "/gfx/emf").entryList({"*.emf"}).value(0)});
    EXPECT_EQ(emf.Exit, 0) << emf;
    EXPECT_TRUE(emf.Out.contains("Records by type:\n  EMR_")) << emf;
}

TEST_F(Cli, ConvertWritesEveryFormatAndPrintsTheFiles) {
    const QString qdx = kData + "/model/three_pages_two_bars.qdx";
    // The list comes from the program itself, so a newly registered filter is covered here without
    // a change.
    for (const QString& format : FormatNames()) {
        const QString out = Out("all." + format.toLower());
        const TRun run = Kalvento({"convert", qdx, "--to", format, "-o", out});
        EXPECT_EQ(run.Exit, 0) << format.toStdString() << "\n" << run;
        // On success, stdout holds the path of the written file and a newline, nothing more, so
        // that scripts can read it.
        EXPECT_EQ(run.Out, out + "\n") << run;
        EXPECT_TRUE(QFile::exists(out)) << out.toStdString();
    }
    // all.qdx was written by the loop above. Reading it back shows that converting a prepared
    // report to its own format keeps its pages and bars.
    const TRun back = Kalvento({"info", Out("all.qdx")});
    EXPECT_TRUE(back.Out.contains("Pages: 3, bars: 2, stored pages: 6\n")) << back;
}

TEST_F(Cli, ConvertChoosesPagesAndSeparateFiles) {
    const QString qdx = kData + "/model/three_pages_two_bars.qdx";
    const TRun run =
        Kalvento({"convert", qdx, "-o", Out("part.qdx"), "--pages", "2-3", "--separate"});
    ASSERT_EQ(run.Exit, 0) << run;
    // Page 2 (index 1) and page 3 (index 2), each in both bars where the report has them.
    const QStringList files = run.Out.split('\n', Qt::SkipEmptyParts);
    // The page index and the bar index are put between base name and extension: "part" + "1" + "_"
    // + "0" + ".qdx". Both bars of a page come before the next page.
    EXPECT_EQ(files, QStringList({Out("part1_0.qdx"), Out("part1_1.qdx"), Out("part2_0.qdx"),
                                  Out("part2_1.qdx")}))
        << run;
    // The name given with -o only serves as a pattern: part.qdx itself must not exist.
    EXPECT_EQ(OutEntries(),
              QStringList({"part1_0.qdx", "part1_1.qdx", "part2_0.qdx", "part2_1.qdx"}));
}

TEST_F(Cli, DefaultOutputIsTheInputNameWithTheFormatsExtensionInTheCurrentFolder) {
    // No -o is given. The input lies in another folder, so a file written beside it would be
    // missing from the listing below.
    const TRun run = Kalvento({"convert", kData + "/model/three_pages_two_bars.qdx", "--to", "txt"},
                              FOut.path());
    ASSERT_EQ(run.Exit, 0) << run;
    EXPECT_EQ(OutEntries(), QStringList({"three_pages_two_bars.txt"}));
}

// Two jobs that fail for different causes are aimed at the same existing file: the render has no
// data source to read, and the convert has an input that breaks off.
TEST_F(Cli, AFailedJobLeavesThePreviousOutputUntouched) {
    const QString out = Out("report.csv");
    QFile previous(out);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous");
    // Closing flushes the text, so the program meets a complete file.
    previous.close();
    const TRun badSource = Kalvento(
        {"render", Demo().Report("sales"), "--data", "Sales=csv:" + Out("none.csv"), "-o", out});
    EXPECT_EQ(badSource.Exit, 1) << badSource;
    const TRun badInput = Kalvento({"convert", kData + "/apps/truncated.klv", "-o", out});
    EXPECT_EQ(badInput.Exit, 1) << badInput;
    EXPECT_EQ(ReadAll(out), "previous");
    EXPECT_EQ(OutEntries(), QStringList({"report.csv"}));  // and no staging folder left behind
}

// Starts rendering the sales sample, from a database big enough that generation is still running
// a second later, over an output file that holds "previous"; returns once that second is over.
void StartLongRender(QProcess& process, const QString& out) {
    // Built at the first call and kept in the shared folder, so the tests that send signals pay
    // for its 20000 lines only once.
    static const QString db = [] {
        const QString path = TDemoFixture::Get().Dir() + "/big.db";
        RunProgram(QStringLiteral(KLV_MAKE_DEMO_DB_EXE), {"--lines", "20000", path});
        return path;
    }();
    QFile previous(out);
    // ASSERT macros need a function returning void, and a failure leaves only this helper, not the
    // test that called it.
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous");
    previous.close();
    process.start(
        QStringLiteral(KLV_CLI_EXE),
        {"render", TDemoFixture::Get().Report("sales"), "--data",
         "Sales=sqlite:" + db + "?sql=@" + TDemoFixture::Get().Dir() + "/sales.sql", "-o", out});
    // The callers send signals to processId(), which has a value only once the process has
    // started.
    ASSERT_TRUE(process.waitForStarted());
    QThread::msleep(1000);
    // Guards the callers: a render that was already over would have replaced "previous", and a
    // signal would prove nothing.
    ASSERT_EQ(process.state(), QProcess::Running) << "finished before the signal";
}

TEST_F(Cli, CtrlCStopsTheJobAndKeepsThePreviousOutput) {
    const QString out = Out("sales.pdf");
    QProcess process;
    StartLongRender(process, out);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(120000));
    // The program has to catch the signal and leave by itself with 130, which is 128 + SIGINT (2).
    // Death by the signal would be a CrashExit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    // Compares all of stderr, so a second message, such as one about the abandoned output, would
    // fail.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              "kalvento: interrupted; no output was written\n");
    EXPECT_EQ(ReadAll(out), "previous");
    EXPECT_EQ(OutEntries(), QStringList({"sales.pdf"}));
}

// Signals that stop the job, as a sequence sent to a running render: each leaves the previous
// output and no staging folder, with status 128 + the signal that ended it.
TEST_F(Cli, StopSignalsLeaveNoStagingFolderBehind) {
    // The pairs stand for an impatient user or a service manager: a second signal arrives while
    // the program may still be clearing up after the first.
    const std::vector<std::vector<int>> sequences = {
        {SIGTERM}, {SIGHUP}, {SIGINT, SIGINT}, {SIGTERM, SIGINT}};
    for (const std::vector<int>& signals : sequences) {
        const QString out = Out("sales.pdf");
        QProcess process;
        // Writes "previous" again and starts a new process, so each sequence begins from the same
        // state.
        StartLongRender(process, out);
        for (int signal : signals) {
            ::kill(static_cast<pid_t>(process.processId()), signal);
            // Ordinary signals do not queue: a second SIGINT sent while the first is still pending
            // would merge with it. The pause gives the first time to be delivered.
            QThread::msleep(5);
        }
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << signals.back();
        const int exit = process.exitCode();
        // Timing decides which signal of a pair ends the program: SIGTERM followed by SIGINT may
        // give 143 (128 + 15) or 130 (128 + 2).
        EXPECT_TRUE(exit == 128 + signals.back() || exit == 128 + signals.front()) << exit;
        EXPECT_EQ(ReadAll(out), "previous");
        EXPECT_EQ(OutEntries(), QStringList({"sales.pdf"})) << signals.back();
    }
}

// What a render writes to a terminal (stdout and stderr both on the terminal `script` makes).
TRun RenderOnATerminal(const QString& database, const QString& out, const QStringList& options) {
    QStringList command{
        QStringLiteral(KLV_CLI_EXE),
        "render",
        TDemoFixture::Get().Report("sales"),
        "--data",
        "Sales=sqlite:" + database + "?sql=@" + TDemoFixture::Get().Dir() + "/sales.sql",
        "-o",
        out};
    command += options;
    // script hands the -c text to a shell, so each word is put in single quotes to keep blanks and
    // the '?' of "?sql=@" as they are. A word that contained a single quote itself would break out
    // of them.
    for (QString& word : command) word = "'" + word + "'";
    // -q drops script's own messages, -e passes on the exit status of the command, and /dev/null
    // takes the recording. The terminal joins both streams, so the program's stderr arrives in
    // Out.
    return RunProgram("script", {"-qec", command.join(' '), "/dev/null"});
}

TEST_F(Cli, OnATerminalWorkOverASecondShowsItsPagesUnlessQuiet) {
    if (QStandardPaths::findExecutable("script").isEmpty())
        GTEST_SKIP() << "script (bsdutils) is not installed";
    const QString db = Out("long.db");
    // 5000 lines against the 300 of the shared demo, to bring the render past a second.
    ASSERT_EQ(RunProgram(QStringLiteral(KLV_MAKE_DEMO_DB_EXE), {"--lines", "5000", db}).Exit, 0);
    // Work under a second shows nothing; a slow machine or a sanitizer build may take longer
    // for the small demo, and then the bar is right to show.
    QElapsedTimer clock;
    clock.start();
    const TRun quick = RenderOnATerminal(Demo().Database(), Out("quick.pdf"), {});
    // The clock also covers the start of script, so less than 900 ms on it means that the program
    // itself stayed under its second, with room to spare.
    if (clock.elapsed() < 900) {
        EXPECT_FALSE(quick.Out.contains("Preparing page")) << quick;
    }
    const TRun quiet = RenderOnATerminal(db, Out("quiet.pdf"), {"--quiet"});
    // A terminal turns each newline into "\r\n"; trimmed removes that, and the path alone must be
    // left.
    EXPECT_EQ(quiet.Out.trimmed(), Out("quiet.pdf")) << quiet;
    // The long render shows its pages once it passes a second, which an optimized build on a
    // fast machine may not reach.
    clock.restart();
    const TRun shown = RenderOnATerminal(db, Out("shown.pdf"), {});
    // Here the start of script counts against the test: the render may have worked a little less
    // than the clock shows, hence 100 ms above the second.
    if (clock.elapsed() > 1100) {
        // The carriage return before the title shows that the progress line is redrawn in place.
        EXPECT_TRUE(
            shown.Out.contains(QRegularExpression("\\rSales by customer: .*Preparing page \\d+")))
            << shown;
    }
}

TEST_F(Cli, SampleReportsPrintsCommandsThatWorkFromAnyFolder) {
    // Asking for help must not be taken for the name of a folder to create, so the listing is
    // checked after it.
    const TRun help = RunProgram(QStringLiteral(KLV_SAMPLE_REPORTS_EXE), {"--help"}, FOut.path());
    EXPECT_EQ(help.Exit, 0) << help;
    EXPECT_TRUE(help.Out.startsWith("Usage: kalvento-sample-reports")) << help;
    EXPECT_TRUE(OutEntries().isEmpty()) << OutEntries().join(' ').toStdString();

    // Relative arguments, run from the output folder; the printed command then runs from another.
    const TRun samples = RunProgram(QStringLiteral(KLV_SAMPLE_REPORTS_EXE),
                                    {"--database", Demo().Database(), "samples"}, FOut.path());
    ASSERT_EQ(samples.Exit, 0) << samples;
    // The command is the second line of the output. If there is none, value gives an empty string,
    // which the next check refuses.
    const QString command = samples.Out.split('\n').value(1).trimmed();
    // The folder was given as the relative "samples", yet the command has to hold the absolute
    // path, in quotes.
    ASSERT_TRUE(command.startsWith("kalvento render '" + Out("samples/sales.klv") + "'"))
        << samples;
    EXPECT_TRUE(
        command.contains("sqlite:" + Demo().Database() + "?sql=@" + Out("samples/sales.sql")))
        << samples;
    // Cuts the leading word "kalvento" off and puts the built program in its place, since an
    // installed one may be missing or another. The rest goes to the shell as printed. From "/", a
    // relative path left in the command would not be found.
    const TRun run = RunProgram(
        "sh", {"-c", command.mid(QStringLiteral("kalvento").size()).prepend(KLV_CLI_EXE)}, "/");
    EXPECT_EQ(run.Exit, 0) << run;
    // The PDF belongs beside the sample report, although the command ran in "/".
    EXPECT_TRUE(ReadAll(Out("samples/sales.pdf")).startsWith("%PDF-"));
}

TEST_F(Cli, CtrlCStopsARunningQuery) {
    // A statement of some minutes, interrupted while SQLite runs it.
    const QString sql = Out("slow.sql");
    QFile file(sql);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // count(*) gives its row only after the recursion has run to its end, so the program is still
    // waiting for the first row when the signal comes.
    file.write(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 4000000000) "
        "SELECT count(*) AS amount, 'x' AS company FROM c");
    file.close();
    QProcess process;
    process.start(QStringLiteral(KLV_CLI_EXE),
                  {"render", Demo().Report("sales"), "--data",
                   "Sales=sqlite:" + Demo().Database() + "?sql=@" + sql, "-o", Out("x.pdf")});
    ASSERT_TRUE(process.waitForStarted());
    // Half a second brings the program past its start and into the query.
    QThread::msleep(500);
    ASSERT_EQ(process.state(), QProcess::Running) << "finished before Ctrl-C";
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    // Ten seconds are far less than the statement needs, so finishing in time means that the query
    // itself was cut short and not just noticed afterwards.
    ASSERT_TRUE(process.waitForFinished(10000)) << "the query ran on past Ctrl-C";
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              "kalvento: interrupted; no output was written\n");
}

TEST_F(Cli, ReadmeApiExampleWritesAPdf) {
    // The example takes the database and the output path as its arguments, so it can run on the
    // shared demo data.
    const TRun run =
        RunProgram(QStringLiteral(KLV_HELLO_EXE), {Demo().Database(), Out("hello.pdf")});
    EXPECT_EQ(run.Exit, 0) << run;
    EXPECT_TRUE(ReadAll(Out("hello.pdf")).startsWith("%PDF-"));
}

// The samples with the --data and --param arguments they need.
struct TSample {
    // Base name of the sample's .klv and .sql files and of its outputs. It also becomes part of
    // the test's name, where GoogleTest allows only letters, digits and underscores.
    const char* Name;
    // The name the report reads its data under, put before the '=' of --data.
    const char* Dataset;
    QStringList Extra;
    // The number of bars that `info` must report for the rendered sample.
    int Bars;
};

// GoogleTest prints the parameter of a failed test through this; without it, the output would be a
// dump of bytes.
std::ostream& operator<<(std::ostream& os, const TSample& s) { return os << s.Name; }

// Cli already derives from testing::Test, so only the parameter interface is added; GetParam tells
// which sample the current test is for.
class CliRender : public Cli, public ::testing::WithParamInterface<TSample> {
protected:
    QStringList RenderArgs(const QString& out) const {
        const TSample& s = GetParam();
        return QStringList{"render", Demo().Report(s.Name),
                           "--data", Demo().Data(s.Dataset, s.Name),
                           "-o",     out} +
               s.Extra;
    }
};

TEST_P(CliRender, SampleRendersIntoEveryFormat) {
    for (const QString& format : FormatNames()) {
        // The lower-case format name serves as the extension, and the program picks the filter
        // from it, as RenderArgs passes no --to.
        const QString out =
            Out(QStringLiteral("%1.%2").arg(QLatin1String(GetParam().Name), format.toLower()));
        const TRun run = Kalvento(RenderArgs(out));
        EXPECT_EQ(run.Exit, 0) << format.toStdString() << "\n" << run;
        EXPECT_EQ(run.Out, out + "\n") << run;
        EXPECT_GT(QFileInfo(out).size(), 0) << out.toStdString();
    }
    // Reads the .qdx that the loop above has just written, as QDX is one of the listed formats.
    const TRun info =
        Kalvento({"info", Out(QStringLiteral("%1.qdx").arg(QLatin1String(GetParam().Name)))});
    // The comma after the number is part of the text, so 1 bar does not match a count such as 12.
    EXPECT_TRUE(info.Out.contains(QStringLiteral(", bars: %1,").arg(GetParam().Bars))) << info;
}

// The last argument names the tests after their samples, such as
// Samples/CliRender.SampleRendersIntoEveryFormat/sales, in place of bare indexes. The orders
// sample passes Heading because its report refuses to run without a value for it.
INSTANTIATE_TEST_SUITE_P(
    Samples, CliRender,
    ::testing::Values(TSample{"sales", "Sales", {}, 1}, TSample{"products", "Products", {}, 1},
                      TSample{"customers", "Customers", {}, 2},
                      TSample{"orders",
                              "Orders",
                              {"--param", "Heading=Large orders", "--param", "MinTotal=1500"},
                              1}),
    [](const ::testing::TestParamInfo<TSample>& info) { return std::string(info.param.Name); });

TEST_F(Cli, RenderChoosesPagesLanguageAndSeparateFiles) {
    const QString args = Demo().Data("Sales", "sales");
    const TRun all =
        Kalvento({"render", Demo().Report("sales"), "--data", args, "-o", Out("all.qdx")});
    ASSERT_EQ(all.Exit, 0) << all;
    const TRun some = Kalvento({"render", Demo().Report("sales"), "--data", args, "-o",
                                Out("some.txt"), "--pages", "2,3", "--separate", "--lang", "de"});
    ASSERT_EQ(some.Exit, 0) << some;
    // Pages 2 and 3 have the indexes 1 and 2, and the sales sample has one bar, index 0. The "2,3"
    // also covers the list form of --pages beside the range form "2-3".
    EXPECT_EQ(some.Out.split('\n', Qt::SkipEmptyParts),
              QStringList({Out("some1_0.txt"), Out("some2_0.txt")}));
    const TRun info = Kalvento({"info", Out("all.qdx")});
    EXPECT_TRUE(info.Out.contains("Title: Sales by customer\n")) << info;
}

// The first column of a statement on the demo database, as texts.
QStringList Column(const QString& database, const char* sql) {
    QStringList values;
    sqlite3* db = nullptr;
    // Opened read-only, so a query cannot alter the database the other tests share. A failed open
    // or prepare gives an empty list.
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // The pointer from sqlite3_column_text holds only until the next step, so each value is
        // turned into a QString at once.
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                values << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // Also reached when the prepare failed; finalizing a null statement does nothing.
        sqlite3_finalize(statement);
    }
    // Stands outside the if because SQLite can hand out a handle even when opening fails, and that
    // one has to be closed too.
    sqlite3_close(db);
    return values;
}

TEST_F(Cli, SalesSampleCountsCustomersByIdAndEndsNoPageWithAGroupHeader) {
    // --separate writes one file per page, so the last line of a file is the last line of a page.
    const TRun run =
        Kalvento({"render", Demo().Report("sales"), "--data", Demo().Data("Sales", "sales"), "-o",
                  Out("sales.txt"), "--separate"});
    ASSERT_EQ(run.Exit, 0) << run;
    const QStringList companies = Column(Demo().Database(), "SELECT company FROM customers");
    // Counts ids and not names, so two customers with the same company name count as two. The join
    // leaves out customers without any order line.
    const QStringList customers = Column(Demo().Database(),
                                         "SELECT COUNT(DISTINCT o.customer_id) FROM orders o "
                                         "JOIN order_lines l ON l.order_id = o.order_id");
    ASSERT_FALSE(companies.isEmpty());
    static const QRegularExpression orderHeader(QStringLiteral("^Order\\s+\\d"));
    QString summary;
    for (const QString& page : run.Out.split('\n', Qt::SkipEmptyParts)) {
        QStringList body;
        // Blank lines and lines containing "Page" are dropped, so the last entry of body is the
        // last line of content and not the page number.
        for (const QString& line :
             QString::fromLatin1(ReadAll(page)).split(QRegularExpression("\r?\n")))
            if (!line.trimmed().isEmpty() && !line.contains("Page")) body << line.trimmed();
        // last() below needs at least one line.
        if (body.isEmpty()) continue;
        const QString& last = body.last();
        EXPECT_FALSE(orderHeader.match(last).hasMatch())
            << page.toStdString() << " ends with " << last.toStdString();
        // A customer's group header starts with the company name; as the last line of a page it
        // would be cut off from its orders.
        for (const QString& company : companies)
            EXPECT_FALSE(last.startsWith(company))
                << page.toStdString() << " ends with " << last.toStdString();
        for (const QString& line : body)
            if (line.startsWith("Customers")) summary = line.simplified();
    }
    // simplified reduces each run of blanks to one, so the second word is the count: "Customers
    // 12" gives "12".
    EXPECT_EQ(summary.section(' ', 1, 1), customers.value(0)) << summary.toStdString();
}

// Qt's SQLite driver reports the date column of a view as text, so its dates show as stored
// (and the text filter's columns move with their width).
QString WithoutDates(const QByteArray& text) {
    // Matches both ways a date can be shown: "7  1/2/2024   Acme" and "7 2024-01-02 Acme" both
    // become "7 DATE Acme". Line breaks are left alone, so the texts still have to agree line by
    // line.
    static const QRegularExpression date(QStringLiteral("\\d+/\\d+/\\d{4}|\\d{4}-\\d\\d-\\d\\d"));
    static const QRegularExpression blanks(QStringLiteral("[ ]+"));
    return QString::fromUtf8(text)
        .replace(date, QStringLiteral("DATE"))
        .replace(blanks, QStringLiteral(" "));
}

TEST_F(Cli, SourcesOfEveryKindFeedTheReport) {
    // The same orders through a statement file, a table source and Qt's SQLite driver.
    const TRun first =
        Kalvento({"render", Demo().Report("orders"), "--data", Demo().Data("Orders", "orders"),
                  "--param", "Heading=All", "--param", "MinTotal=0", "-o", Out("orders.txt")});
    ASSERT_EQ(first.Exit, 0) << first;
    // The columns are named one by one, so this source offers the report the fields it reads. The
    // blanks need no quoting, as the argument reaches the program without a shell.
    const QString sql =
        "?sql=SELECT order_id, order_date, company, country, total FROM order_totals";
    for (const QString& source : {"sqlite:" + Demo().Database() + "?table=order_totals",
                                  "qtsql:QSQLITE:" + Demo().Database() + sql}) {
        const TRun run =
            Kalvento({"render", Demo().Report("orders"), "--data", "Orders=" + source, "--param",
                      "Heading=All", "--param", "MinTotal=0", "-o", Out("again.txt")});
        EXPECT_EQ(run.Exit, 0) << source.toStdString() << "\n" << run;
        EXPECT_EQ(WithoutDates(ReadAll(Out("again.txt"))), WithoutDates(ReadAll(Out("orders.txt"))))
            << source.toStdString();
    }
    // A CSV file with the same columns.
    QFile csv(Out("orders.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(
        "order_id,order_date,company,country,total\n7,2024-01-02,Acme Foods,France,1234.50\n");
    // Until the file is closed, the row may still sit in QFile's buffer, unseen by the program.
    csv.close();
    const TRun fromCsv =
        Kalvento({"render", Demo().Report("orders"), "--data", "Orders=csv:" + csv.fileName(),
                  "--param", "Heading=From CSV", "--param", "MinTotal=0", "-o", Out("csv.txt")});
    ASSERT_EQ(fromCsv.Exit, 0) << fromCsv;
    const QByteArray text = ReadAll(Out("csv.txt"));
    // One value from a parameter, one from a text column and one from a number column, which has
    // to keep its two decimals.
    for (const char* shown : {"From CSV", "Acme Foods", "1234.50"})
        EXPECT_TRUE(text.contains(shown)) << shown;
}

TEST_F(Cli, TextAndCsvAreUtf8UnlessAnsiIsAskedForWhichSaysWhatItLost) {
    QFile csv(Out("orders.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The literal is split before the 'd' because a hex escape takes all hex digits that follow:
    // "\xB3d" would be read as one escape.
    csv.write(
        "order_id,order_date,company,country,total\n7,2024-01-02,\xC5\x81\xC3\xB3"
        "d\xC5\xBA Foods,Polska,12.50\n");
    csv.close();
    // The arguments common to all runs below; each adds its own output and, where needed, an
    // encoding.
    const QStringList render{
        "render",  Demo().Report("orders"), "--data",  "Orders=csv:" + csv.fileName(),
        "--param", "Heading=All",           "--param", "MinTotal=0"};
    const QByteArray lodz =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA Foods";
    const TRun utf8 = Kalvento(render + QStringList{"-o", Out("utf8.txt")});
    ASSERT_EQ(utf8.Exit, 0) << utf8;
    // Nothing was lost in UTF-8, so there must be no warning.
    EXPECT_TRUE(utf8.Err.isEmpty()) << utf8;
    EXPECT_TRUE(ReadAll(Out("utf8.txt")).contains(lodz));
    const TRun sheet = Kalvento(render + QStringList{"-o", Out("utf8.csv")});
    ASSERT_EQ(sheet.Exit, 0) << sheet;
    EXPECT_TRUE(ReadAll(Out("utf8.csv")).startsWith("\xEF\xBB\xBF")) << "a byte-order mark";
    const TRun ansi = Kalvento(render + QStringList{"-o", Out("ansi.txt"), "--encoding", "ansi"});
    // Lost characters are a warning only: the status stays 0 and the file is written.
    EXPECT_EQ(ansi.Exit, 0) << ansi;
    // Of the three non-ASCII letters in the name, only the middle one exists in Windows-1252, as
    // the single byte \xF3. The other two are written as '?', which makes the 2 in the message.
    EXPECT_EQ(ansi.Err,
              "kalvento: 2 characters could not be written in Windows-1252; use --encoding utf8\n")
        << ansi;
    EXPECT_TRUE(ReadAll(Out("ansi.txt"))
                    .contains("?\xF3"
                              "d? Foods"));
    // An unknown encoding is a mistake in the command line, hence status 2, and the message lists
    // the two accepted values.
    ExpectOneLineError(Kalvento(render + QStringList{"-o", Out("x.txt"), "--encoding", "latin1"}),
                       2, "--encoding takes ansi or utf8, not 'latin1'");
}

}  // namespace
}  // namespace klv::test
