// The PDF filter: file structure, page tree, page placement, operators, pictures.

#include "export/ExportToPDF.h"
#include "export/PdfObjectWriter.h"
#include "tests/export/PdfTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace klv {
namespace {

using test::PdfObject;
using test::TPdfUnderTest;
using RK = TKlvMFERecordKind;

TEST(PdfWriter, Dump) {
    TPdfUnderTest pdf;
    QByteArray bytes = pdf.Write();
    printf("%s", bytes.replace("\r\n", "~\n").constData());
}

}  // namespace
}  // namespace klv
