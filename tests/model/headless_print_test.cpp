// This test program has no QGuiApplication, as a batch job may run: Qt cannot open fonts for
// drawing then, so printing a page with text must fail with a clear error instead of crashing.
#include "model/PrintBaseComponent.h"
#include "platform/core/Exception.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/print/VirtualPrinter.h"
#include "tests/model/printbase_report.h"
#include "tests/model/printer_fake.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace klv {
namespace {

TEST(HeadlessPrinting, PrintingTextWithoutAGuiApplicationFailsClearlyAndLeavesNoFile) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out.pdf"));
    test::TScopedPrinter printer(std::make_unique<TVirtualPrinter>(output));
    test::TBarsReport report({2});
    report.OnPage = [&] { report.MFCanvas()->TextOut(10, 10, QStringLiteral("Total")); };
    try {
        report.PrintReport();
        FAIL() << "printing text without a QGuiApplication succeeded";
    } catch (const EInvalidOperation& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("needs a QGuiApplication"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(output));
}

}  // namespace
}  // namespace klv
