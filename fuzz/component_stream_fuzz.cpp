// Feeds arbitrary bytes to the component-resource reader: it must raise klv exceptions only,
// never crash, leak or read out of bounds. The test classes give it collections, nested objects,
// references and binary data to build.
#include "platform/core/StreamReader.h"
#include "tests/platform/core/TestClasses.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const klv::test::TTestClassesRegistered registered;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        klv::TByteCursor cursor(bytes, QStringLiteral("component stream"));
        klv::TReader::ReadComponentResource(cursor);
    } catch (const klv::Exception&) {}
    return 0;
}
