#pragma once
// The character encoding of the plain-text exports (text and CSV): 8-bit text in the ANSI code
// page, where a character outside the code page is written as "?", or UTF-8, which holds every
// character.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace klv {

enum class TKlvECharEncoding { ceAnsi, ceUtf8 };

const QStringList& KlvECharEncodingNames();

// The bytes of text. With ceAnsi, every character the ANSI code page lacks becomes "?" and is
// added to `lost` (a character beyond the 16-bit range counts once).
QByteArray EncodeExportText(const QString& text, TKlvECharEncoding encoding, std::int64_t& lost);

// "Windows-1252": the name of the ANSI code page, as messages show it.
QString AnsiCodePageName();

}  // namespace klv
