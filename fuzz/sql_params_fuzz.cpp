// SQL parameter scanning: TParams::ParseSQL on any text (quotes, comments, "::" casts and
// ":name" markers), twice over so that kept values meet a changed list. It must return, never
// crash. Seeds: the sample queries and a few hand-written lines.

#include "platform/data/Params.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sql =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    klv::TParams params;
    try {
        params.ParseSQL(sql);
        for (int i = 0; i < params.Count(); ++i) params.Items(i).SetValue(klv::Variant(i));
        params.ParseSQL(sql.left(sql.size() / 2) + sql);
    } catch (const klv::Exception&) {}
    return 0;
}
