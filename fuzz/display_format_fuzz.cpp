// Display formats and edit masks come from report files: any value and format must give some text
// without crashing or raising. Input: a byte of digits, then value and format separated by "\n".

#include "expr/DisplayFormat.h"
#include "expr/EditMask.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int digits = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    const QString value = split < 0 ? text : text.left(split);
    const QString format = split < 0 ? QString() : text.mid(split + 1);
    klv::TFormatSettings settings;
    klv::GetTextByFormat(value, format, digits, settings);
    klv::FormatMaskText(format, value, settings);
    return 0;
}
