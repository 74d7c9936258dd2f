#include "apps/kalvento/StagedOutput.h"

#include "apps/kalvento/Interrupt.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace klv::cli {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString FolderOf(const QString& target) { return QFileInfo(target).absolutePath(); }

// The open descriptor a path names: 1 for "-" and /dev/stdout, N for /dev/fd/N and
// /proc/self/fd/N; -1 for any other path. Such a target is written through the descriptor itself,
// so that a shell's redirection (append included) holds, whatever it leads to.
int DescriptorOf(const QString& target) {
    if (target == QLatin1String("-")) return STDOUT_FILENO;
    const QString path = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    if (path == QLatin1String("/dev/stdout")) return STDOUT_FILENO;
    if (path == QLatin1String("/dev/stderr")) return STDERR_FILENO;
    static const QRegularExpression descriptor(
        QStringLiteral("^/(?:dev/fd|proc/self/fd)/(\\d{1,9})$"));
    const QRegularExpressionMatch m = descriptor.match(path);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The file a path leads to: links followed to their end, also when the end does not exist yet
// (a link made for the output before the first run). A link to what has no path of its own (a
// pipe) stays as given.
QString Resolve(const QString& target) {
    if (DescriptorOf(target) >= 0) return target;
    QFileInfo info(target);
    for (int i = 0; i < kMaxLinks && info.isSymLink(); ++i) {
        if (info.exists()) {
            const QString canonical = info.canonicalFilePath();
            return canonical.isEmpty() ? QFileInfo(target).absoluteFilePath() : canonical;
        }
        info = QFileInfo(info.symLinkTarget());
    }
    if (info.isSymLink())
        throw EFCreateError(QStringLiteral("%1: %2").arg(target, SystemError(ELOOP)));
    return info.absoluteFilePath();
}

// An open descriptor, a character or block device, a FIFO or a socket: written in place.
bool IsStreamTarget(const QString& resolved) {
    if (DescriptorOf(resolved) >= 0) return true;
    struct stat st {};
    if (::stat(QFile::encodeName(resolved).constData(), &st) != 0) return false;
    return S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) ||
           S_ISSOCK(st.st_mode);
}

QString StagingPattern(const QString& resolved, bool stream) {
    const QString folder = stream ? QDir::tempPath() : FolderOf(resolved);
    return folder +
           (stream ? QStringLiteral("/kalvento-XXXXXX") : QStringLiteral("/.kalvento-XXXXXX"));
}

// Writes all of `bytes` to `fd`; the errno of the failing write, else 0.
int WriteAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        at += n;
        left -= n;
    }
    return 0;
}

}  // namespace

TStagedOutput::TStagedOutput(const QString& target, const QString& streamExtension)
    : FGiven(target),
      FTarget(Resolve(target)),
      FStream(IsStreamTarget(FTarget)),
      FStagedName(FStream ? QStringLiteral("output.") + streamExtension
                          : QFileInfo(FTarget).fileName()),
      FDir(StagingPattern(FTarget, FStream)) {
    if (!FDir.isValid())
        throw EFCreateError(
            QStringLiteral("%1: cannot write in the folder %2: %3")
                .arg(Name(), FolderOf(StagingPattern(FTarget, FStream)), FDir.errorString()));
    SetStagingFolder(FDir.path());
}

// The folder is removed before the signal handler forgets it: a second stop signal arriving while
// it is being removed still finds it and finishes the removal before the process exits.
TStagedOutput::~TStagedOutput() {
    FDir.remove();
    SetStagingFolder(QString());
}

QString TStagedOutput::Name() const {
    return FGiven == QLatin1String("-") ? QStringLiteral("standard output") : FGiven;
}

bool TStagedOutput::IsDescriptor() const { return DescriptorOf(FTarget) >= 0; }

QString TStagedOutput::StagedPath() const { return FDir.filePath(FStagedName); }

QString TStagedOutput::Unstaged(const QString& text) const {
    QString result = text;
    if (FStream)
        result.replace(StagedPath(), Name());
    else
        result.replace(FDir.path(), FolderOf(FTarget));
    return result;
}

bool TStagedOutput::IsOutputName(const QString& name) const {
    // The target, or one of the page-numbered files of a separate-page job: the base name of the
    // target followed by digits and "_", with the target's extension.
    const QFileInfo target(FStagedName);
    const QString base = target.completeBaseName();
    const QString suffix = target.suffix().isEmpty() ? QString() : u'.' + target.suffix();
    if (name == FStagedName) return true;
    if (!name.startsWith(base) || !name.endsWith(suffix)) return false;
    const QString numbers = name.mid(base.size(), name.size() - base.size() - suffix.size());
    static const QRegularExpression pageAndBar(QStringLiteral("^\\d+_\\d+$"));
    return pageAndBar.match(numbers).hasMatch();
}

QStringList TStagedOutput::Commit() {
    if (FStream) return CommitToStream();
    const QDir staged(FDir.path());
    const QString folder = FolderOf(FTarget);
    const QStringList names = staged.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Files an export writes beside its document (the pictures of an HTML file) never replace a
    // file of the user's: refuse before anything moves, so the commit stays all or nothing.
    for (const QString& name : names) {
        const QString final = folder + u'/' + name;
        if (!IsOutputName(name) && QFileInfo(final).exists())
            throw EWriteError(
                QStringLiteral("%1: exists already and is not replaced by a file the export "
                               "writes beside %2; remove it or write elsewhere")
                    .arg(final, QFileInfo(FTarget).fileName()));
    }
    QStringList written;
    for (const QString& name : names) {
        const QString final = folder + u'/' + name;
        const QByteArray from = QFile::encodeName(staged.filePath(name));
        const QByteArray to = QFile::encodeName(final);
        // rename(2) replaces an existing file in one step, which QFile::rename does not; a side
        // file is linked instead, which fails rather than replace one that appeared meanwhile.
        const bool moved = IsOutputName(name) ? std::rename(from.constData(), to.constData()) == 0
                                              : ::link(from.constData(), to.constData()) == 0 &&
                                                    ::unlink(from.constData()) == 0;
        if (!moved)
            throw EWriteError(
                QStringLiteral("%1: cannot move into place: %2").arg(final, SystemError(errno)));
        written << final;
    }
    return written;
}

QStringList TStagedOutput::CommitToStream() {
    const QStringList files = QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (files.isEmpty()) return {};
    const QString name = Name();
    if (files.size() > 1)
        throw EWriteError(
            QStringLiteral("%1: takes one file, and the job wrote %2").arg(name).arg(files.size()));
    QFile staged(StagedPath());
    if (!staged.open(QIODevice::ReadOnly))
        throw EWriteError(QStringLiteral("%1: %2").arg(name, staged.errorString()));
    // No O_CREAT and no O_TRUNC: the entry is used as it is (a FIFO, /dev/null, a tape).
    const int descriptor = DescriptorOf(FTarget);
    const int fd = descriptor >= 0 ? descriptor
                                   : ::open(QFile::encodeName(FTarget).constData(),
                                            O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw EWriteError(QStringLiteral("%1: %2").arg(name, SystemError(errno)));
    constexpr qint64 kChunk = 1 << 20;
    int error = 0;
    while (error == 0 && !staged.atEnd()) {
        const QByteArray chunk = staged.read(kChunk);
        if (chunk.isEmpty()) break;
        error = WriteAll(fd, chunk);
    }
    if (descriptor < 0 && ::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) throw EWriteError(QStringLiteral("%1: %2").arg(name, SystemError(error)));
    if (staged.error() != QFileDevice::NoError)
        throw EWriteError(QStringLiteral("%1: %2").arg(name, staged.errorString()));
    return {name};
}

}  // namespace klv::cli
