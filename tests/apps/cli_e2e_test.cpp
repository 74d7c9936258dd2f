// End-to-end runs of the `kalvento` program: exit status, the one-line error messages, and the
// files it writes (or leaves alone).

#include "tests/apps/CliRunner.h"

#include <QRegularExpression>
#include <QThread>

#include <csignal>

namespace klv::test {
namespace {

const QString kData = QStringLiteral(KLV_TEST_DATA);

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Demo().Ready()) << Demo().Problem().toStdString();
        ASSERT_TRUE(FOut.isValid());
    }
    static TDemoFixture& Demo() { return TDemoFixture::Get(); }
    QString Out(const QString& name) const { return FOut.filePath(name); }
    // Every entry of the output folder, hidden ones included.
    QStringList OutEntries() const {
        return QDir(FOut.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The format names `kalvento formats` lists, in order.
    static QStringList FormatNames() {
        QStringList names;
        for (const QString& line : Kalvento({"formats"}).Out.split('\n', Qt::SkipEmptyParts))
            names << line.section(' ', 0, 0);
        return names;
    }

    QTemporaryDir FOut;
};

// A failure says one line on stderr, "kalvento: ...", and writes nothing on stdout.
void ExpectOneLineError(const TRun& run, int exit, const QString& text) {
    EXPECT_EQ(run.Exit, exit) << run;
    EXPECT_TRUE(run.Err.startsWith("kalvento: ")) << run;
    EXPECT_EQ(run.Err.count('\n'), 1) << run;
    EXPECT_TRUE(run.Err.contains(text)) << "missing: " << text.toStdString() << "\n" << run;
    EXPECT_TRUE(run.Out.isEmpty()) << run;
}

TEST_F(Cli, HelpAndVersionAnswerOnStdoutWithStatusZero) {
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"render", "--help"}, QStringList{"--version"}}) {
        const TRun run = Kalvento(args);
        EXPECT_EQ(run.Exit, 0) << run;
        EXPECT_FALSE(run.Out.isEmpty()) << run;
        EXPECT_TRUE(run.Err.isEmpty()) << run;
    }
    EXPECT_TRUE(Kalvento({"--version"}).Out.startsWith("kalvento "));
}

TEST_F(Cli, FormatsListsThePreparedReportFormatThenTheRegisteredFilters) {
    const TRun run = Kalvento({"formats"});
    ASSERT_EQ(run.Exit, 0) << run;
    const QStringList names = FormatNames();
    ASSERT_GE(names.size(), 3) << run;
    EXPECT_EQ(names.mid(0, 3), QStringList({"QDX", "TXT", "CSV"}));
    EXPECT_TRUE(run.Out.contains("CSV    CSV export filter (*.csv)\n")) << run;
}

TEST_F(Cli, UsageErrorsExitWithStatusTwo) {
    const QString qdx = kData + "/model/three_pages_two_bars.qdx";
    struct TCase {
        QStringList Args;
        const char* Message;
    };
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
    for (const TCase& c : cases) ExpectOneLineError(Kalvento(c.Args, FOut.path()), 2, QString::fromUtf8(c.Message));
    EXPECT_TRUE(OutEntries().isEmpty()) << OutEntries().join(' ').toStdString();
}

TEST_F(Cli, BadInputExitsWithStatusOneNamingTheFile) {
    const QString missing = Out("missing.klv");
    const QString truncated = kData + "/apps/truncated.klv";
    const QString garbage = kData + "/apps/not_a_report.klv";
    const QString noDb = Out("no.db");
    struct TCase {
        QStringList Args;
        QStringList Texts;  // each must appear in the message
    };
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
    for (const TCase& c : cases) {
        const TRun run = Kalvento(c.Args, FOut.path());
        for (const QString& text : c.Texts) ExpectOneLineError(run, 1, text);
    }
    EXPECT_TRUE(OutEntries().isEmpty()) << OutEntries().join(' ').toStdString();
}

TEST_F(Cli, InfoDescribesEachKindOfFile) {
    const TRun klv = Kalvento({"info", Demo().Report("sales")});
    EXPECT_EQ(klv.Exit, 0) << klv;
    EXPECT_TRUE(klv.Out.contains("report definition\n")) << klv;
    EXPECT_TRUE(klv.Out.contains("Groups: 2\n")) << klv;
    EXPECT_TRUE(klv.Out.contains("Datasets referenced: Sales\n")) << klv;

    const TRun qdx = Kalvento({"info", kData + "/model/three_pages_two_bars.qdx"});
    EXPECT_EQ(qdx.Exit, 0) << qdx;
    EXPECT_TRUE(qdx.Out.contains("Pages: 3, bars: 2, stored pages: 6\n")) << qdx;

    const TRun emf = Kalvento({"info", kData + "/gfx/emf/" + QDir(kData + "/gfx/emf").entryList({"*.emf"}).value(0)});
    EXPECT_EQ(emf.Exit, 0) << emf;
    EXPECT_TRUE(emf.Out.contains("Records by type:\n  EMR_")) << emf;
}

TEST_F(Cli, ConvertWritesEveryFormatAndPrintsTheFiles) {
    const QString qdx = kData + "/model/three_pages_two_bars.qdx";
    for (const QString& format : FormatNames()) {
        const QString out = Out("all." + format.toLower());
        const TRun run = Kalvento({"convert", qdx, "--to", format, "-o", out});
        EXPECT_EQ(run.Exit, 0) << format.toStdString() << "\n" << run;
        EXPECT_EQ(run.Out, out + "\n") << run;
        EXPECT_TRUE(QFile::exists(out)) << out.toStdString();
    }
    const TRun back = Kalvento({"info", Out("all.qdx")});
    EXPECT_TRUE(back.Out.contains("Pages: 3, bars: 2, stored pages: 6\n")) << back;
}

TEST_F(Cli, ConvertChoosesPagesAndSeparateFiles) {
    const QString qdx = kData + "/model/three_pages_two_bars.qdx";
    const TRun run = Kalvento({"convert", qdx, "-o", Out("part.qdx"), "--pages", "2-3", "--separate"});
    ASSERT_EQ(run.Exit, 0) << run;
    // Page 2 (index 1) and page 3 (index 2), each in both bars where the report has them.
    const QStringList files = run.Out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(files, QStringList({Out("part1_0.qdx"), Out("part1_1.qdx"), Out("part2_0.qdx"), Out("part2_1.qdx")}))
        << run;
    EXPECT_EQ(OutEntries(), QStringList({"part1_0.qdx", "part1_1.qdx", "part2_0.qdx", "part2_1.qdx"}));
}

TEST_F(Cli, DefaultOutputIsTheInputNameWithTheFormatsExtensionInTheCurrentFolder) {
    const TRun run = Kalvento({"convert", kData + "/model/three_pages_two_bars.qdx", "--to", "txt"}, FOut.path());
    ASSERT_EQ(run.Exit, 0) << run;
    EXPECT_EQ(OutEntries(), QStringList({"three_pages_two_bars.txt"}));
}

TEST_F(Cli, AFailedJobLeavesThePreviousOutputUntouched) {
    const QString out = Out("report.csv");
    QFile previous(out);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous");
    previous.close();
    const TRun badSource = Kalvento({"render", Demo().Report("sales"), "--data", "Sales=csv:" + Out("none.csv"), "-o", out});
    EXPECT_EQ(badSource.Exit, 1) << badSource;
    const TRun badInput = Kalvento({"convert", kData + "/apps/truncated.klv", "-o", out});
    EXPECT_EQ(badInput.Exit, 1) << badInput;
    EXPECT_EQ(ReadAll(out), "previous");
    EXPECT_EQ(OutEntries(), QStringList({"report.csv"}));  // and no staging folder left behind
}


TEST_F(Cli, CtrlCStopsTheJobAndKeepsThePreviousOutput) {
    // A database big enough that generation is still running when Ctrl-C comes.
    const QString db = Out("big.db");
    ASSERT_EQ(RunProgram(QStringLiteral(KLV_MAKE_DEMO_DB_EXE), {"--lines", "20000", db}).Exit, 0);
    const QString out = Out("sales.pdf");
    QFile previous(out);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous");
    previous.close();

    QProcess process;
    process.start(QStringLiteral(KLV_CLI_EXE),
                  {"render", Demo().Report("sales"), "--data",
                   "Sales=sqlite:" + db + "?sql=@" + Demo().Dir() + "/sales.sql", "-o", out});
    ASSERT_TRUE(process.waitForStarted());
    QThread::msleep(1000);
    ASSERT_EQ(process.state(), QProcess::Running) << "finished before Ctrl-C";
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), "kalvento: interrupted; no output was written\n");
    EXPECT_EQ(ReadAll(out), "previous");
    EXPECT_EQ(OutEntries(), QStringList({"big.db", "sales.pdf"}));
}

TEST_F(Cli, CtrlCStopsARunningQuery) {
    // A statement of some minutes, interrupted while SQLite runs it.
    const QString sql = Out("slow.sql");
    QFile file(sql);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 4000000000) "
               "SELECT count(*) AS amount, 'x' AS company FROM c");
    file.close();
    QProcess process;
    process.start(QStringLiteral(KLV_CLI_EXE), {"render", Demo().Report("sales"), "--data",
                                                "Sales=sqlite:" + Demo().Database() + "?sql=@" + sql, "-o", Out("x.pdf")});
    ASSERT_TRUE(process.waitForStarted());
    QThread::msleep(500);
    ASSERT_EQ(process.state(), QProcess::Running) << "finished before Ctrl-C";
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(10000)) << "the query ran on past Ctrl-C";
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), "kalvento: interrupted; no output was written\n");
}

TEST_F(Cli, ReadmeApiExampleWritesAPdf) {
    const TRun run = RunProgram(QStringLiteral(KLV_HELLO_EXE), {Demo().Database(), Out("hello.pdf")});
    EXPECT_EQ(run.Exit, 0) << run;
    EXPECT_TRUE(ReadAll(Out("hello.pdf")).startsWith("%PDF-"));
}

// The samples with the --data and --param arguments they need.
struct TSample {
    const char* Name;
    const char* Dataset;
    QStringList Extra;
    int Bars;
};

std::ostream& operator<<(std::ostream& os, const TSample& s) { return os << s.Name; }

class CliRender : public Cli, public ::testing::WithParamInterface<TSample> {
protected:
    QStringList RenderArgs(const QString& out) const {
        const TSample& s = GetParam();
        return QStringList{"render", Demo().Report(s.Name), "--data", Demo().Data(s.Dataset, s.Name), "-o", out} + s.Extra;
    }
};

TEST_P(CliRender, SampleRendersIntoEveryFormat) {
    for (const QString& format : FormatNames()) {
        const QString out = Out(QStringLiteral("%1.%2").arg(QLatin1String(GetParam().Name), format.toLower()));
        const TRun run = Kalvento(RenderArgs(out));
        EXPECT_EQ(run.Exit, 0) << format.toStdString() << "\n" << run;
        EXPECT_EQ(run.Out, out + "\n") << run;
        EXPECT_GT(QFileInfo(out).size(), 0) << out.toStdString();
    }
    const TRun info = Kalvento({"info", Out(QStringLiteral("%1.qdx").arg(QLatin1String(GetParam().Name)))});
    EXPECT_TRUE(info.Out.contains(QStringLiteral(", bars: %1,").arg(GetParam().Bars))) << info;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, CliRender,
    ::testing::Values(TSample{"sales", "Sales", {}, 1}, TSample{"products", "Products", {}, 1},
                      TSample{"customers", "Customers", {}, 2},
                      TSample{"orders", "Orders", {"--param", "Heading=Large orders", "--param", "MinTotal=1500"}, 1}),
    [](const ::testing::TestParamInfo<TSample>& info) { return std::string(info.param.Name); });

TEST_F(Cli, RenderChoosesPagesLanguageAndSeparateFiles) {
    const QString args = Demo().Data("Sales", "sales");
    const TRun all = Kalvento({"render", Demo().Report("sales"), "--data", args, "-o", Out("all.qdx")});
    ASSERT_EQ(all.Exit, 0) << all;
    const TRun some = Kalvento({"render", Demo().Report("sales"), "--data", args, "-o", Out("some.txt"), "--pages",
                                "2,3", "--separate", "--lang", "de"});
    ASSERT_EQ(some.Exit, 0) << some;
    EXPECT_EQ(some.Out.split('\n', Qt::SkipEmptyParts), QStringList({Out("some1_0.txt"), Out("some2_0.txt")}));
    const TRun info = Kalvento({"info", Out("all.qdx")});
    EXPECT_TRUE(info.Out.contains("Title: Sales by customer\n")) << info;
}

// Qt's SQLite driver reports the date column of a view as text, so its dates show as stored
// (and the text filter's columns move with their width).
QString WithoutDates(const QByteArray& text) {
    static const QRegularExpression date(QStringLiteral("\\d+/\\d+/\\d{4}|\\d{4}-\\d\\d-\\d\\d"));
    static const QRegularExpression blanks(QStringLiteral("[ ]+"));
    return QString::fromUtf8(text).replace(date, QStringLiteral("DATE")).replace(blanks, QStringLiteral(" "));
}

TEST_F(Cli, SourcesOfEveryKindFeedTheReport) {
    // The same orders through a statement file, a table source and Qt's SQLite driver.
    const TRun first = Kalvento({"render", Demo().Report("orders"), "--data", Demo().Data("Orders", "orders"),
                                 "--param", "Heading=All", "--param", "MinTotal=0", "-o", Out("orders.txt")});
    ASSERT_EQ(first.Exit, 0) << first;
    const QString sql = "?sql=SELECT order_id, order_date, company, country, total FROM order_totals";
    for (const QString& source : {"sqlite:" + Demo().Database() + "?table=order_totals",
                                  "qtsql:QSQLITE:" + Demo().Database() + sql}) {
        const TRun run = Kalvento({"render", Demo().Report("orders"), "--data", "Orders=" + source, "--param",
                                   "Heading=All", "--param", "MinTotal=0", "-o", Out("again.txt")});
        EXPECT_EQ(run.Exit, 0) << source.toStdString() << "\n" << run;
        EXPECT_EQ(WithoutDates(ReadAll(Out("again.txt"))), WithoutDates(ReadAll(Out("orders.txt")))) << source.toStdString();
    }
    // A CSV file with the same columns.
    QFile csv(Out("orders.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("order_id,order_date,company,country,total\n7,2024-01-02,Acme Foods,France,1234.50\n");
    csv.close();
    const TRun fromCsv = Kalvento({"render", Demo().Report("orders"), "--data", "Orders=csv:" + csv.fileName(),
                                   "--param", "Heading=From CSV", "--param", "MinTotal=0", "-o", Out("csv.txt")});
    ASSERT_EQ(fromCsv.Exit, 0) << fromCsv;
    const QByteArray text = ReadAll(Out("csv.txt"));
    for (const char* shown : {"From CSV", "Acme Foods", "1234.50"}) EXPECT_TRUE(text.contains(shown)) << shown;
}

}  // namespace
}  // namespace klv::test
