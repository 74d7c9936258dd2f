#pragma once
// Building blocks of the report file (.klv) and the prepared-report file (.qdx).
//
// Text field: a uint32 count N, then N bytes of UTF-16LE text; a reader takes the N div 2
// characters they hold (an odd last byte is ignored). Writers store the text's byte length
// (2 x UTF-16 units) so the whole text is kept; files that stored the character count instead
// still read, as their first N div 2 characters.
//
// Report file: the banner text field (readers skip it), then the report as a component resource
// (resource header named by the class in upper case, then the component stream).
//
// The TKalvento file operations (SaveReport, LoadReport, ...) are defined in ReportFile.cpp.

#include "platform/core/ByteCursor.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace klv {

void WriteTextField(QByteArray& out, const QString& text);
// EReadError naming `field` when the count exceeds what remains.
QString ReadTextField(TByteCursor& cursor, const QString& field);

// Message 1080, a blank, message 1081, a blank, message 1082, in English.
QString ReportBanner();

// What remains of `stream`; EReadError when it cannot be read.
QByteArray ReadStreamBytes(QIODevice& stream);
// Writes all of `bytes`; EWriteError when the stream takes fewer.
void WriteStreamBytes(QIODevice& stream, const QByteArray& bytes);

}  // namespace klv
