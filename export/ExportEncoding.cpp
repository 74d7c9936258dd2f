#include "export/ExportEncoding.h"

#include "platform/core/CodePage.h"

namespace klv {

const QStringList& KlvECharEncodingNames() {
    static const QStringList names{QStringLiteral("ceAnsi"), QStringLiteral("ceUtf8")};
    return names;
}

QByteArray EncodeExportText(const QString& text, TKlvECharEncoding encoding, std::int64_t& lost) {
    if (encoding == TKlvECharEncoding::ceUtf8) return text.toUtf8();
    const QByteArray bytes = ToAnsi(text);
    // The code page writes one byte per UTF-16 unit: a "?" where the text has none is a lost
    // character, the second unit of a pair aside.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '?' && text[i] != u'?' && !text[i].isLowSurrogate()) ++lost;
    return bytes;
}

QString AnsiCodePageName() { return QStringLiteral("Windows-%1").arg(AnsiCodePage()); }

}  // namespace klv
