#pragma once
// Runs the `kalvento` program and the demo tools for the end-to-end tests, and prepares their
// shared fixtures once: a small demo database and the sample reports with their statements.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace klv::test {

struct TRun {
    int Exit = -1;
    QString Out;
    QString Err;
    QByteArray OutBytes;  // stdout as written, for documents sent there
};

inline std::ostream& operator<<(std::ostream& os, const TRun& r) {
    return os << "exit " << r.Exit << "\nstdout: " << r.Out.toStdString()
              << "\nstderr: " << r.Err.toStdString();
}

// How a run's process differs from the test's own: environment entries "NAME=VALUE" to set and
// "NAME" to remove, and work done in the child before it starts the program (limits).
struct TRunSetup {
    QStringList Environment;
    std::function<void()> InChild;
};

inline TRun RunProgram(const QString& program, const QStringList& args, const QString& cwd = {},
                       const TRunSetup& setup = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QString& entry : setup.Environment) {
        const qsizetype eq = entry.indexOf('=');
        if (eq < 0)
            env.remove(entry);
        else
            env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    process.setProcessEnvironment(env);
    if (setup.InChild) process.setChildProcessModifier(setup.InChild);
    if (!cwd.isEmpty()) process.setWorkingDirectory(cwd);
    process.start(program, args);
    process.closeWriteChannel();
    TRun run;
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        run.Err = "did not finish";
        return run;
    }
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode()
                                                            : -process.exitCode() - 1000;
    run.OutBytes = process.readAllStandardOutput();
    run.Out = QString::fromUtf8(run.OutBytes);
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline TRun Kalvento(const QStringList& args, const QString& cwd = {},
                     const TRunSetup& setup = {}) {
    return RunProgram(QStringLiteral(KLV_CLI_EXE), args, cwd, setup);
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The demo database (few lines, so that every format stays quick) and the sample reports,
// made once for the whole test program.
class TDemoFixture {
public:
    static TDemoFixture& Get() {
        static TDemoFixture fixture;
        return fixture;
    }
    QString Dir() const { return FDir.path(); }
    QString Database() const { return FDir.filePath("demo.db"); }
    QString Report(const QString& name) const { return FDir.filePath(name + ".klv"); }
    // The --data argument of a sample: NAME=sqlite:demo.db?sql=@NAME.sql.
    QString Data(const QString& dataset, const QString& name) const {
        return dataset + "=sqlite:" + Database() + "?sql=@" + FDir.filePath(name + ".sql");
    }
    bool Ready() const { return FReady; }
    const QString& Problem() const { return FProblem; }

private:
    TDemoFixture() {
        const TRun db =
            RunProgram(QStringLiteral(KLV_MAKE_DEMO_DB_EXE), {"--lines", "300", Database()});
        const TRun samples = RunProgram(QStringLiteral(KLV_SAMPLE_REPORTS_EXE), {FDir.path()});
        FReady = db.Exit == 0 && samples.Exit == 0;
        if (!FReady) FProblem = db.Err + samples.Err;
    }
    QTemporaryDir FDir;
    bool FReady = false;
    QString FProblem;
};

}  // namespace klv::test
