// The demo reports rendered by `kalvento` into PDF, text and the prepared-report format match
// the files kept in tests/data/golden byte for byte, so that a change meant to keep every
// output as it was shows any byte it moved. The PDF's creation date is set aside.
//
// The runs happen at a fixed moment (through faketime, so that the date the sales report prints
// stays put); without faketime the test skips. After a change that is meant to alter the output,
// regenerate the files with scripts/update-goldens.sh and review the difference.

#include "tests/apps/CliRunner.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace klv::test {
namespace {

const QString kGolden = QStringLiteral(KLV_TEST_DATA "/golden");
const QString kMoment = QStringLiteral("2024-01-02 03:04:05");

struct TGoldenSample {
    const char* Name;
    const char* Dataset;
    QStringList Extra;
};

const TGoldenSample kSamples[] = {
    {"sales", "Sales", {}},
    {"products", "Products", {}},
    {"customers", "Customers", {}},
    {"orders", "Orders", {"--param", "Heading=Large orders", "--param", "MinTotal=1500"}},
};
const char* const kFormats[] = {"pdf", "txt", "qdx"};

// The bytes that may differ between two runs of the same report: the PDF's creation date.
QByteArray WithoutCreationDate(QByteArray bytes) {
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9]{14}\\)"));
    return QString::fromLatin1(bytes)
        .replace(date, QStringLiteral("/CreationDate (D:00000000000000)"))
        .toLatin1();
}

class CliGolden : public ::testing::Test {
protected:
    void SetUp() override {
        FFakeTime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
        if (FFakeTime.isEmpty())
            GTEST_SKIP() << "faketime is not installed (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(FDir.isValid());
        // A small database keeps the kept files small; the generator is seeded, so it is the same
        // on every machine.
        const TRun db =
            RunProgram(QStringLiteral(KLV_MAKE_DEMO_DB_EXE), {"--lines", "40", Database()});
        ASSERT_EQ(db.Exit, 0) << db;
        const TRun samples = RunProgram(QStringLiteral(KLV_SAMPLE_REPORTS_EXE), {FDir.path()});
        ASSERT_EQ(samples.Exit, 0) << samples;
    }
    QString Database() const { return FDir.filePath("demo.db"); }

    // Renders `sample` into `format` at the fixed moment; returns the output with the creation
    // date set aside.
    QByteArray Render(const TGoldenSample& sample, const QString& format) const {
        const QString name = QString::fromLatin1(sample.Name);
        const QString out = FDir.filePath(name + '.' + format);
        const QStringList args =
            QStringList{kMoment,
                        QStringLiteral(KLV_CLI_EXE),
                        "render",
                        FDir.filePath(name + ".klv"),
                        "--data",
                        QString::fromLatin1(sample.Dataset) + "=sqlite:" + Database() + "?sql=@" +
                            FDir.filePath(name + ".sql"),
                        "-o",
                        out} +
            sample.Extra;
        // faketime preloads its library ahead of a sanitizer build's runtime, which is harmless
        // here.
        const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
        const TRunSetup setup{
            {"ASAN_OPTIONS=" + asan + (asan.isEmpty() ? "" : ":") + "verify_asan_link_order=0"},
            {}};
        const TRun run = RunProgram(FFakeTime, args, {}, setup);
        EXPECT_EQ(run.Exit, 0) << run;
        return WithoutCreationDate(ReadAll(out));
    }

    QString FFakeTime;
    QTemporaryDir FDir;
};

TEST_F(CliGolden, DemoReportsRenderExactlyAsKept) {
    const bool update = qEnvironmentVariableIntValue("KLV_UPDATE_GOLDENS") == 1;
    for (const TGoldenSample& sample : kSamples) {
        for (const char* format : kFormats) {
            const QString file =
                QStringLiteral("%1/%2.%3")
                    .arg(kGolden, QLatin1String(sample.Name), QLatin1String(format));
            const QByteArray actual = Render(sample, QString::fromLatin1(format));
            ASSERT_FALSE(actual.isEmpty()) << file.toStdString();
            if (update) {
                QFile out(file);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
                out.write(actual);
                continue;
            }
            const QByteArray expected = ReadAll(file);
            ASSERT_FALSE(expected.isEmpty()) << "no kept file " << file.toStdString();
            if (actual == expected) continue;
            qsizetype at = 0;
            while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
            ADD_FAILURE() << file.toStdString() << " differs from byte " << at << " on ("
                          << actual.size() << " bytes made, " << expected.size() << " kept)";
        }
    }
}

}  // namespace
}  // namespace klv::test
