#pragma once
// TPdfBodyBuffer: the PDF file being written before its destination is named. The bytes stay in
// memory up to a limit (most files are far smaller) and move to a private scratch file once
// they pass it, so that a report of any length takes bounded memory. CopyTo appends everything
// written so far to the destination.
//
// Write-only: it opens itself for writing, and reading it as a device fails.

#include <QByteArray>
#include <QIODevice>
#include <memory>

class QTemporaryFile;

namespace klv {

class TPdfBodyBuffer : public QIODevice {
public:
    static constexpr qint64 kDefaultMemoryLimit = qint64(8) << 20;  // bytes

    explicit TPdfBodyBuffer(qint64 memoryLimit = kDefaultMemoryLimit);
    ~TPdfBodyBuffer() override;

    // Whether the bytes have moved to the scratch file.
    bool InFile() const { return FFile != nullptr; }
    // Appends every byte written to `to`. EWriteError when the scratch file cannot be read back;
    // a short write to `to` is left for its own error state to report.
    void CopyTo(QIODevice& to);

protected:
    qint64 writeData(const char* data, qint64 size) override;
    qint64 readData(char*, qint64) override { return -1; }

private:
    qint64 FMemoryLimit;
    QByteArray FMemory;
    std::unique_ptr<QTemporaryFile> FFile;
};

}  // namespace klv
