#pragma once
// Window screenshots on a real X server (Xvfb) into the test output (screenshots/ in the test's
// build folder). An outer test reruns the program's inner tests under xvfb-run; the inner tests
// show their windows and capture them from the screen.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace klv::test {

inline QString ScreenshotFolder() { return QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots"); }

// True inside the rerun under xvfb-run.
inline bool UnderXvfb() { return !qEnvironmentVariableIsEmpty("KLV_UNDER_XVFB"); }

// The window as the screen shows it, saved under `name`; false when it is blank.
inline bool CaptureWindow(QWidget& window, const QString& name) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QTest::qWait(300);
    const QImage shot = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
    QDir().mkpath(ScreenshotFolder());
    if (!shot.save(ScreenshotFolder() + QLatin1Char('/') + name)) return false;
    // Not a blank window: the captions and frames give more than one grey level.
    const QImage grey = shot.convertToFormat(QImage::Format_Grayscale8);
    int lowest = 255, highest = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            lowest = std::min(lowest, qGray(grey.pixel(x, y)));
            highest = std::max(highest, qGray(grey.pixel(x, y)));
        }
    return highest - lowest > 100;
}

// Reruns this program's tests matching `filter` (one test) under xvfb-run on a screen of `screen`
// (WIDTHxHEIGHTxDEPTH) and expects them to pass and leave the screenshots `names`. Skips when
// xvfb-run is missing or Xvfb cannot start.
inline void RunUnderXvfb(const QString& filter, const QStringList& names,
                         const QString& screen = QStringLiteral("1280x1024x24")) {
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty()) GTEST_SKIP() << "xvfb-run (package xvfb) is not installed";
    for (const QString& name : names) QFile::remove(ScreenshotFolder() + QLatin1Char('/') + name);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("KLV_UNDER_XVFB"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(
        xvfbRun,
        {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 ") + screen,
         QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (output.contains(QStringLiteral("could not connect to display")) ||
        output.contains(QStringLiteral("xvfb-run: error")))
        GTEST_SKIP() << "Xvfb cannot start here: " << output.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    for (const QString& name : names)
        EXPECT_TRUE(QFile::exists(ScreenshotFolder() + QLatin1Char('/') + name))
            << name.toStdString();
}

}  // namespace klv::test
