#pragma once
// Exceptions of the platform layer. Every exception carries the message the user reads; callers
// catch by the class they can handle and show Message() otherwise.

#include <QByteArray>
#include <QString>
#include <exception>

namespace klv {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

    const QString& Message() const noexcept { return FMessage; }
    void SetMessage(const QString& message) { FMessage = message; FUtf8 = message.toUtf8(); }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define KLV_DECLARE_EXCEPTION(Name, Base)                                                          \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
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
