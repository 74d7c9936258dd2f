#pragma once
// Whole files read and written safely. A file is written to a temporary name beside it and
// renamed into place on commit, so that a failed write never destroys the file that was there.
// Every failure names the file: EFOpenError (cannot read), EFCreateError (cannot create),
// EWriteError (cannot write or rename into place).

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;
class QTemporaryFile;

namespace klv {

QByteArray ReadWholeFile(const QString& fileName);
// The whole file at once.
void WriteFileAtomically(const QString& fileName, const QByteArray& bytes);

// For writers that stream into the file: open, write into `file`, then commit. A file dropped
// without CommitSaveFile leaves the old file as it was.
void OpenSaveFile(QSaveFile& file);
void CommitSaveFile(QSaveFile& file);

// An open scratch file in the system's temporary folder, named `stem` with a unique suffix,
// readable by its owner only and removed when closed. EFCreateError names `purpose` ("pages out
// of memory") when it cannot be made.
std::unique_ptr<QTemporaryFile> OpenScratchFile(const QString& stem, const QString& purpose);

}  // namespace klv
