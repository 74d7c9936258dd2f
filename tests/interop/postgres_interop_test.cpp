// The sample reports rendered from a real PostgreSQL server through the `qtsql:` source and from
// SQLite over the same rows: every cell of the CSV output, every total with it, is the same.
// The server is the private one scripts/with-postgres.sh starts (scripts/test.sh runs the
// tests through it); without it the test skips.

#include "examples/SampleReports.h"
#include "tests/apps/CliRunner.h"

#include <QProcessEnvironment>
#include <QSqlDatabase>

namespace klv::test {
namespace {

TEST(PostgresInterop, SampleReportsFromPostgresMatchTheSQLiteRenderCellForCell) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString port = env.value(QStringLiteral("KLV_PG_PORT"));
    const QString sqlite = env.value(QStringLiteral("KLV_PG_DEMO_SQLITE"));
    if (port.isEmpty() || sqlite.isEmpty())
        GTEST_SKIP()
            << "no PostgreSQL server: run through scripts/with-postgres.sh (scripts/test.sh does)";
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        GTEST_SKIP() << "the Qt SQL driver QPSQL is not installed (libqt6sql6-psql)";
    const QString server =
        QStringLiteral("qtsql:QPSQL://%1@%2:%3/%4")
            .arg(env.value(QStringLiteral("KLV_PG_USER")), env.value(QStringLiteral("KLV_PG_HOST")),
                 port, env.value(QStringLiteral("KLV_PG_DATABASE")));
    QTemporaryDir dir;
    const TRun samples = RunProgram(QStringLiteral(KLV_SAMPLE_REPORTS_EXE), {dir.path()});
    ASSERT_EQ(samples.Exit, 0) << samples;
    for (const demo::TSampleReport& sample : demo::SampleReports()) {
        QStringList params;
        for (const auto& [name, value] : sample.RequiredParams)
            params << "--param" << name + '=' + value;
        const QString query = "?sql=@" + dir.filePath(sample.Name + ".sql");
        const auto render = [&](const QString& source, const QString& out) {
            const TRun run = Kalvento(
                QStringList{"render", dir.filePath(sample.Name + ".klv"), "--data",
                            sample.DatasetName + '=' + source + query, "-o", dir.filePath(out)} +
                params);
            EXPECT_EQ(run.Exit, 0)
                << sample.Name.toStdString() << " from " << source.toStdString() << ": " << run;
            return ReadAll(dir.filePath(out));
        };
        const QByteArray fromSQLite = render("sqlite:" + sqlite, sample.Name + "-sqlite.csv");
        const QByteArray fromServer = render(server, sample.Name + "-postgres.csv");
        EXPECT_GT(fromSQLite.count('\n'), 10) << sample.Name.toStdString();
        EXPECT_EQ(fromServer, fromSQLite) << sample.Name.toStdString();
    }
}

}  // namespace
}  // namespace klv::test
