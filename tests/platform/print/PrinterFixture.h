#pragma once
// Printers over the virtual printer only, writing into a temporary folder, so that no system
// queue and no file outside the test take part.

#include "platform/print/Printer.h"
#include "platform/print/VirtualPrinter.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace klv {

class PrinterTest : public ::testing::Test {
protected:
    QString OutputFile() const { return FDir.filePath(QStringLiteral("job.pdf")); }

    TPrinterOptions VirtualOnly() const {
        TPrinterOptions options;
        options.IncludeSystemQueues = false;
        options.VirtualPrinterFile = OutputFile();
        return options;
    }

    QTemporaryDir FDir;
};

}  // namespace klv
