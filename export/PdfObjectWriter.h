#pragma once
// TPdfObjectWriter: the byte-level part of the PDF writer. It numbers objects, writes lines
// (each followed by CR LF), keeps the byte offset of every object for the cross-reference table,
// and collects the content of the open page in a memory buffer, so that the page's resources can
// be written before its content.
//
// Offsets: FilePos() counts every byte written so far, the bytes still waiting in the content
// buffer included; an object that starts while content is buffered therefore starts at
// FilePos() - StreamSize().
//
// Deflated streams (WriteDeflatedStream) may be packed on a worker thread while the writer goes
// on: what is written after such a stream waits in memory, its offsets counted from the stream's
// end, until the packed bytes come back, and then follows them. The file's bytes are the same
// either way. At most kMaxPendingStreams wait at a time; FilePos(), Flush and WriteCrossRef wait
// for all, and a failure of the packing is raised by the call that waits for it.
//
// The writer does not own the output device; it must stay open while the writer writes. Output
// is gathered in chunks; Flush() (and the destructor) hand what is left to the device. A failed
// device write raises EWriteError.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace klv {

class TPdfDeflateWorker;

class TPdfObjectWriter {
public:
    struct TCrossRefEntry {
        int Object = 0;
        std::int64_t Offset = 0;  // bytes from the start of the file
    };

    // Objects 1 to 3 (catalog, information, page-tree root) are fixed; numbering starts at 4.
    static constexpr int kFirstFreeObject = 4;
    // Deflated streams packed or waiting on the worker at a time: bounds the memory they hold.
    static constexpr size_t kMaxPendingStreams = 8;

    // `deflateWorker`: deflated streams are packed on a thread of their own.
    explicit TPdfObjectWriter(QIODevice& output, bool deflateWorker = false);
    ~TPdfObjectWriter();
    TPdfObjectWriter(const TPdfObjectWriter&) = delete;
    TPdfObjectWriter& operator=(const TPdfObjectWriter&) = delete;

    // line followed by CR LF, to the content buffer while it is on, else to the file.
    void WriteString(QByteArrayView line);
    // bytes as they stand (no CR LF), with the same routing. Inline: page content is written a
    // few bytes at a time.
    void WriteBytes(QByteArrayView bytes) {
        if (FIsMemStream)
            FContent.append(bytes.data(), size_t(bytes.size()));
        else
            Emit(bytes);
        FFilePos += bytes.size();
    }
    void WriteByte(char byte) {
        if (FIsMemStream)
            FContent.push_back(byte);
        else
            Emit(QByteArrayView(&byte, 1));
        ++FFilePos;
    }
    // A number as PdfReal and PdfInt write it, and the CR LF that ends a line, with the same
    // routing: lines built piece by piece need no temporary.
    void WriteReal(double value);
    void WriteInt(std::int64_t value);
    void EndLine();

    // Records `object` as starting at the current file offset. Called immediately before the
    // object's "n 0 obj" line.
    void AddRef(int object);
    // A whole object holding one integer (a stream's length written after the stream).
    void WriteIntegerObject(int object, std::int64_t value);
    // The end of a stream object whose "stream" line is written: `data` deflated at `level`, its
    // CR LF, "endstream", "endobj", and the integer object `lengthObject` holding the length of
    // the deflated bytes.
    void WriteDeflatedStream(QByteArray data, int level, int lengthObject);
    // The next free object number (then taken).
    int GetNextRefIndex() { return FObjNo++; }
    int ObjNo() const { return FObjNo; }

    // Routes output to the content buffer (true) or the file (false).
    void SetMemStream(bool on) { FIsMemStream = on; }
    bool IsMemStream() const { return FIsMemStream; }
    // Bytes in the content buffer.
    std::int64_t StreamSize() const { return FContent.size(); }
    // Waits for the pending streams.
    std::int64_t FilePos() {
        SettleAllPending();
        return FFilePos;
    }
    // Moves the buffered content into the file and empties the buffer. Returns its size.
    std::int64_t FlushContent();
    // Removes the buffered content without writing it (FilePos() drops by its size), for a
    // stream written in another form.
    QByteArray TakeContent();

    // "xref", the free entry and one 20-byte entry per recorded object in object order.
    // Raises EWriteError when an object number from 1 to ObjNo() - 1 was never recorded, or one
    // twice, since readers would then find the wrong object.
    void WriteCrossRef();
    const std::vector<TCrossRefEntry>& CrossRef() const { return FCrossRef; }

    // Waits for the deflated streams, then hands the gathered output to the device.
    void Flush();

private:
    // A deflated stream not yet back from the worker, and what was written after it.
    struct TPendingStream {
        std::future<QByteArray> Packed;
        int LengthObject = 0;
        std::string After;
        std::vector<TCrossRefEntry> Refs;  // offsets counted from the end of the length object
    };

    // To the file, or after the last pending stream.
    void Emit(QByteArrayView bytes);
    // To the file, whatever is pending.
    void Settle(QByteArrayView bytes);
    // The deflated bytes and what follows them up to the length object's end, to the file.
    void SettleStream(const QByteArray& packed, int lengthObject);
    // Writes the oldest pending stream and what follows it.
    void SettleFirstPending();
    void SettleAllPending();
    void WritePending();

    QIODevice& FOutput;
    std::unique_ptr<TPdfDeflateWorker> FWorker;
    std::deque<TPendingStream> FStreams;
    std::int64_t FSettledPos = 0;  // bytes settled into the file
    // Plain strings: appending a few bytes at a time, as the page content is written, costs a
    // capacity check and a copy.
    std::string FPending;  // file bytes not yet handed to the device
    std::string FContent;  // content of the open page
    std::vector<TCrossRefEntry> FCrossRef;
    // File offset; while streams are pending, counted from the end of the last one's length
    // object.
    std::int64_t FFilePos = 0;
    int FObjNo = kFirstFreeObject;
    bool FIsMemStream = false;
};

}  // namespace klv
