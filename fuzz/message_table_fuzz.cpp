// Message table files are edited by hand: any bytes must parse into texts and problems without
// crashing, and every text kept must have a number inside the table range.

#include "resources/MessageTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const klv::MessageTable table = klv::MessageTable::Parse(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (auto it = table.Texts.cbegin(); it != table.Texts.cend(); ++it)
        if (it.key() < klv::MessageTable::MinNumber || it.key() > klv::MessageTable::MaxNumber ||
            it.value().isEmpty())
            std::abort();
    return 0;
}
