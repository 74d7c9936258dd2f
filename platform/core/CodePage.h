#pragma once
// The single-byte Windows code pages that export formats write (Windows-1250 to Windows-1257),
// and the process's "ANSI code page": the code page of every 8-bit text the exports write and
// the code page in which 8-bit text records of metafiles are read.
//
// The ANSI code page is a setting of the process, Windows-1252 unless changed. Bytes 0 to 127
// are ASCII in every supported code page.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace klv {

// The code pages with a table here, ascending: 1250, 1251, ..., 1257.
const std::vector<int>& SupportedCodePages();
bool IsSupportedCodePage(int codePage);

// The character of `code` in `codePage`, or 0 for a code the code page leaves undefined.
// ERangeError for an unsupported code page.
char16_t CodePageChar(int codePage, unsigned char code);

// Text to bytes of `codePage`; characters the code page cannot represent become '?'.
QByteArray EncodeCodePage(const QString& text, int codePage);
// Bytes of `codePage` to text; undefined codes become U+FFFD.
QString DecodeCodePage(QByteArrayView bytes, int codePage);

// The process's ANSI code page (default 1252). SetAnsiCodePage raises ERangeError for a code
// page without a table. Safe from any thread.
int AnsiCodePage();
void SetAnsiCodePage(int codePage);

// EncodeCodePage / DecodeCodePage with the ANSI code page.
QByteArray ToAnsi(const QString& text);
QString FromAnsi(QByteArrayView bytes);

}  // namespace klv
