#pragma once
// What a file holds, told from its first bytes, so that a command given the wrong kind of file
// says what it was given instead of failing somewhere inside the reader.

#include <QByteArray>
#include <QString>

namespace klv::cli {

enum class TFileLooks { flEmpty, flReport, flPrepared, flMetafile, flPdf, flText, flData };

// The kind `bytes` (a file's first bytes or all of it) looks like. A report definition and a
// prepared report both start with a text field; only a plausible one counts (a length that fits
// the file and printable characters), with the prepared report's "KLVP" signature.
TFileLooks LooksLike(const QByteArray& bytes);

// Exception "FILE: not a Kalvento report (.klv); it looks like ..." unless `bytes` looks like a
// report definition; a prepared report is pointed to `kalvento convert`.
void CheckReportFile(const QString& file, const QByteArray& bytes);

}  // namespace klv::cli
