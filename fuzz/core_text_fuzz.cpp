// Number and date patterns, Format strings and typed-in text come from report files and users:
// every pattern applied to any value, and every parser on any text, must return or raise
// EConvertError, never crash. Input: pattern, "\n", text.

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Strings.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

template <typename F>
void Guarded(F f) {
    try {
        f();
    } catch (const klv::EConvertError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf(QLatin1Char('\n'));
    const QString pattern = split < 0 ? input : input.left(split);
    const QString text = split < 0 ? QString() : input.mid(split + 1);
    const klv::TFormatSettings settings;

    double number = 0;
    klv::TDateTime date = 0;
    klv::TryStrToFloat(text, number, settings);
    klv::TryStrToDateTime(text, date, settings);
    for (const double value : {number, date, -1234.5678, 0.0, 1e300, 45292.75}) {
        klv::FormatFloat(pattern, value, settings);
        Guarded([&] { klv::FormatDateTime(pattern, value, settings); });
    }
    Guarded([&] { klv::Format(pattern, {text, number, 42, klv::Variant::Null()}, settings); });
    klv::TStringList list;
    list.SetCommaText(text);
    list.SetText(text);
    return 0;
}
