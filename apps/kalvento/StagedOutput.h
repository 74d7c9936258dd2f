#pragma once
// Output that appears whole or not at all. A job writes into a hidden folder created beside the
// target (same file system, so a rename moves a file into place atomically); Commit moves every
// file written there into the target's folder: the target and its page-numbered files replace
// files of the same names, other files written beside them (an HTML file's pictures) never do.
// Destroying a staged output that was not committed removes what was written, so a failed or
// interrupted job leaves the previous output untouched.
//
// A target that is a symbolic link is staged beside the file the link leads to, which Commit
// replaces; the link stays. A target that is a stream rather than a file ("-" for standard
// output, /dev/stdout and /dev/fd/N, a device, a FIFO) is staged in the temporary folder and
// copied into the stream on Commit: it takes one file, and its entry is never replaced.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace klv::cli {

class TStagedOutput {
public:
    // `streamExtension` names the staged file of a stream target (it has no name of its own).
    // EFCreateError naming the target and its folder when the staging folder cannot be made
    // there, the reason included.
    explicit TStagedOutput(const QString& target,
                           const QString& streamExtension = QStringLiteral("out"));
    ~TStagedOutput();
    TStagedOutput(const TStagedOutput&) = delete;
    TStagedOutput& operator=(const TStagedOutput&) = delete;

    // Where the job writes the target: the staging folder with the target's file name.
    QString StagedPath() const;
    // `text` with the staged paths replaced by the target's, for messages that name the file.
    QString Unstaged(const QString& text) const;
    // True for standard output and other open descriptors, devices and FIFOs.
    bool IsStream() const { return FStream; }
    // True for "-", /dev/stdout, /dev/fd/N and the like: the process's own open descriptors,
    // where the document itself goes (so nothing else may be printed to standard output).
    bool IsDescriptor() const;
    // The target for messages: as given, "standard output" for "-".
    QString Name() const;
    // Moves every written file into place, in name order, or copies the one file into the
    // stream; returns the final paths. EWriteError naming the file that could not be moved or the
    // stream that could not be written, with the system's reason.
    QStringList Commit();

private:
    QStringList CommitToStream();
    bool IsOutputName(const QString& name) const;

    QString FGiven;   // the target as given
    QString FTarget;  // absolute, a link resolved to its final target; "-" for standard output
    bool FStream;
    QString FStagedName;
    QTemporaryDir FDir;
};

}  // namespace klv::cli
