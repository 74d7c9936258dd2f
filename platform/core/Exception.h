#pragma once
// Exceptions of the platform layer. Every exception carries the message the user reads; callers
// catch by the class they can handle and show Message() otherwise.
//
// Readers of outside input also say where the fault lies, as far as they know it: the input the
// message names (File: a file name, or the reader's name for its input), the byte offset in it
// or the line, the column in a text the message does not quote (an expression), and the record
// type or token found there. The message stays whole without them: byte offsets and lines are
// in its text, columns are not. A caller that adds context decides by the fields instead of
// searching the message.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>

namespace klv {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

    const QString& Message() const noexcept { return FMessage; }
    void SetMessage(const QString& message) {
        FMessage = message;
        FUtf8 = message.toUtf8();
    }
    const char* what() const noexcept override { return FUtf8.constData(); }

    const QString& File() const noexcept { return FFile; }  // empty: the message names no input
    int64_t Offset() const noexcept { return FOffset; }     // bytes; -1: unknown
    int Line() const noexcept { return FLine; }             // 1-based; 0: unknown
    int Column() const noexcept { return FColumn; }         // 1-based character; 0: unknown
    const QString& Record() const noexcept {
        return FRecord;
    }  // record type or token; may be empty
    void SetFile(const QString& file) { FFile = file; }
    void SetOffset(int64_t offset) { FOffset = offset; }
    void SetLine(int line) { FLine = line; }
    void SetColumn(int column) { FColumn = column; }
    void SetRecord(const QString& record) { FRecord = record; }
    // Takes the place fields of `other` (not its message): an exception that wraps another keeps
    // where the fault lies.
    void SetPlace(const Exception& other) {
        FFile = other.FFile;
        FOffset = other.FOffset;
        FLine = other.FLine;
        FColumn = other.FColumn;
        FRecord = other.FRecord;
    }

private:
    QString FMessage;
    QByteArray FUtf8;
    QString FFile;
    int64_t FOffset = -1;
    int FLine = 0;
    int FColumn = 0;
    QString FRecord;
};

#define KLV_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base {            \
    public:                               \
        using Base::Base;                 \
    }

KLV_DECLARE_EXCEPTION(EConvertError, Exception);      // text that is not a number, date, ...
KLV_DECLARE_EXCEPTION(EVariantError, Exception);      // impossible variant conversion/operation
KLV_DECLARE_EXCEPTION(EDatabaseError, Exception);     // datasets, fields, expressions
KLV_DECLARE_EXCEPTION(EListError, Exception);         // index out of a list's bounds
KLV_DECLARE_EXCEPTION(ERangeError, Exception);        // value outside its range
KLV_DECLARE_EXCEPTION(EInvalidOperation, Exception);  // operation not allowed in this state
KLV_DECLARE_EXCEPTION(EInvalidCast, Exception);       // object of the wrong class
KLV_DECLARE_EXCEPTION(EStreamError, Exception);       // stream and file I/O
KLV_DECLARE_EXCEPTION(EFCreateError, EStreamError);   // a file could not be created
KLV_DECLARE_EXCEPTION(EFOpenError, EStreamError);     // a file could not be opened
KLV_DECLARE_EXCEPTION(EFilerError, EStreamError);     // component streaming
KLV_DECLARE_EXCEPTION(EReadError, EFilerError);       // malformed component stream
KLV_DECLARE_EXCEPTION(EWriteError, EFilerError);      // a stream could not be written
KLV_DECLARE_EXCEPTION(EClassNotFound, EFilerError);   // stream names an unregistered class
KLV_DECLARE_EXCEPTION(EComponentError, Exception);    // duplicate or invalid component names
KLV_DECLARE_EXCEPTION(EOutOfResources, Exception);    // graphics objects, printers
KLV_DECLARE_EXCEPTION(EAbort, Exception);             // silent abort (cancelled work)

}  // namespace klv
