#pragma once
// Output files of the filters: written to a temporary file and renamed into place, so that a
// failed export never destroys the file that was there.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace klv {

// EFCreateError naming the file when it cannot be created.
void OpenExportFile(QSaveFile& file);
// Renames the written file into place; EWriteError naming the file when that fails.
void CommitExportFile(QSaveFile& file);
// The whole file at once.
void WriteExportFile(const QString& fileName, const QByteArray& bytes);

}  // namespace klv
