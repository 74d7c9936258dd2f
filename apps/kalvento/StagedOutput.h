#pragma once
// Output that appears whole or not at all. A job writes into a hidden folder created beside the
// target (same file system, so a rename moves a file into place atomically); Commit moves every
// file written there into the target's folder, replacing files of the same names. Destroying a
// staged output that was not committed removes what was written, so a failed or interrupted job
// leaves the previous output untouched.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace klv::cli {

class TStagedOutput {
public:
    // EFCreateError naming the target's folder when the staging folder cannot be made there.
    explicit TStagedOutput(const QString& target);

    // Where the job writes the target: the staging folder with the target's file name.
    QString StagedPath() const;
    // `text` with the staged path replaced by the target's, for messages that name the file.
    QString Unstaged(const QString& text) const;
    // Moves every written file into place, in name order; returns their final paths.
    // EWriteError naming the file that could not be moved.
    QStringList Commit();

private:
    QString FTarget;
    QTemporaryDir FDir;
};

}  // namespace klv::cli
