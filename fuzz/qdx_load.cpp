// Feeds arbitrary bytes to the prepared-report reader: it must raise klv exceptions only, never
// crash, leak or read out of bounds. Seeds: tests/data/model/*.qdx.
#include "model/PreparedReport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        klv::TByteCursor cursor(bytes, QStringLiteral("fuzz.qdx"));
        (void)klv::ReadPreparedReport(cursor);
    } catch (const klv::Exception&) {}
    return 0;
}
