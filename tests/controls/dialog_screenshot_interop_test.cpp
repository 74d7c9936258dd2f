// The format dialog and the expression builder on a real X server (Xvfb), captured from the
// screen into the test output (screenshots/ in the test's build folder). The outer test starts
// the inner one under xvfb-run.
#include "dialogs/ExpressionBuilder.h"
#include "dialogs/FormatDialog.h"
#include "model/DataManager.h"
#include "model/KlvVariable.h"
#include "platform/data/MemoryDataSet.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

namespace klv {
namespace {

QString ScreenshotFolder() { return QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots"); }

// The window as the screen shows it, saved under `name`; false when it is blank.
bool Capture(QWidget& window, const QString& name) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QTest::qWait(300);
    const QImage shot = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
    QDir().mkpath(ScreenshotFolder());
    if (!shot.save(ScreenshotFolder() + QLatin1Char('/') + name)) return false;
    // Not a blank window: the captions and frames give more than one grey level.
    QImage grey = shot.convertToFormat(QImage::Format_Grayscale8);
    int lowest = 255, highest = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            lowest = std::min(lowest, qGray(grey.pixel(x, y)));
            highest = std::max(highest, qGray(grey.pixel(x, y)));
        }
    return highest - lowest > 100;
}

TEST(DialogScreenshotUnderX, FormatDialogAndExpressionBuilder) {
    if (qEnvironmentVariableIsEmpty("KLV_UNDER_XVFB"))
        GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    TfrmFormat format;
    format.SetFormat("@N @ND2 @NN1 @NS. @NT, @NR0.01 @CT ");
    format.pcPages->setCurrentIndex(TfrmFormat::kNumberPage);
    EXPECT_TRUE(Capture(format, "format-dialog.png"));

    TComponent owner;
    auto* orders = new TMemoryDataSet(&owner);
    orders->SetName("Orders");
    orders->AddField("Customer", TFieldType::ftString, 20);
    orders->AddField("Amount", TFieldType::ftFloat);
    orders->AddField("OrderDate", TFieldType::ftDate);
    TKlvDataManager manager;
    TKlvDataset* entry = manager.Datasets().Add();
    entry->SetDataset(orders);
    entry->SetCaption("Orders");
    TKlvVariables variables(nullptr);
    variables.Add()->SetName("RunningTotal");
    TfrmExpBuilder builder(0, &manager, nullptr, &variables);
    builder.SetExpression("IIF([Orders.Amount] > 1000, 'large', 'small')");
    builder.lbCategories->setCurrentRow(bcFunctions);
    builder.lbSubCategories->setCurrentRow(3);
    builder.lbValues->setCurrentRow(0);
    EXPECT_TRUE(Capture(builder, "expression-builder.png"));
}

TEST(DialogScreenshot, DialogsAreCapturedUnderXvfb) {
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty()) GTEST_SKIP() << "xvfb-run (package xvfb) is not installed";
    for (const char* name : {"format-dialog.png", "expression-builder.png"})
        QFile::remove(ScreenshotFolder() + QLatin1Char('/') + QLatin1String(name));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("KLV_UNDER_XVFB"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(
        xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"),
                  QStringLiteral("-screen 0 1280x1024x24"), QCoreApplication::applicationFilePath(),
                  QStringLiteral("--gtest_filter=DialogScreenshotUnderX.*")});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (output.contains(QStringLiteral("could not connect to display")) ||
        output.contains(QStringLiteral("xvfb-run: error")))
        GTEST_SKIP() << "Xvfb cannot start here: " << output.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    for (const char* name : {"format-dialog.png", "expression-builder.png"})
        EXPECT_TRUE(QFile::exists(ScreenshotFolder() + QLatin1Char('/') + QLatin1String(name)))
            << name;
}

}  // namespace
}  // namespace klv
