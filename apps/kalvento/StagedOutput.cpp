#include "apps/kalvento/StagedOutput.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace klv::cli {

namespace {

QString FolderOf(const QString& target) { return QFileInfo(target).absolutePath(); }

}  // namespace

TStagedOutput::TStagedOutput(const QString& target)
    : FTarget(QFileInfo(target).absoluteFilePath()), FDir(FolderOf(target) + QStringLiteral("/.kalvento-XXXXXX")) {
    if (!FDir.isValid())
        throw EFCreateError(QStringLiteral("%1: cannot write in this folder: %2").arg(target, FDir.errorString()));
}

QString TStagedOutput::StagedPath() const { return FDir.filePath(QFileInfo(FTarget).fileName()); }

QString TStagedOutput::Unstaged(const QString& text) const {
    QString result = text;
    result.replace(FDir.path(), FolderOf(FTarget));
    return result;
}

QStringList TStagedOutput::Commit() {
    const QDir staged(FDir.path());
    const QString folder = FolderOf(FTarget);
    QStringList written;
    for (const QString& name : staged.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString final = folder + u'/' + name;
        // rename(2) replaces an existing file in one step, which QFile::rename does not.
        if (std::rename(QFile::encodeName(staged.filePath(name)).constData(), QFile::encodeName(final).constData()) != 0)
            throw EWriteError(QStringLiteral("%1: cannot move into place: %2").arg(final, QString::fromLocal8Bit(std::strerror(errno))));
        written << final;
    }
    return written;
}

}  // namespace klv::cli
