#pragma once
// The designer's clipboard: one stream per copied control, kept for the whole process and on
// the system clipboard. A stream holds the control's class name as a 16-bit character count and
// its UTF-16LE characters, then the control in the component stream format of report files.

#include <QByteArray>
#include <QString>
#include <vector>

namespace klv {

class TKlvBand;
class TKlvControl;

// The MIME type the streams travel under on the system clipboard.
inline const QString kControlsMimeType = QStringLiteral("application/x-kalvento-controls");

QByteArray ControlStream(const TKlvControl& control);

// A control of the stream's class created in `band`, with the stored properties except its name
// and display name (it keeps the fresh unique one the band gave it); nullptr when the class is
// not a registered control class. A malformed stream throws EReadError and leaves nothing behind.
TKlvControl* PasteControlStream(const QByteArray& stream, TKlvBand& band);

// The streams packed into one clipboard payload (a 32-bit count, then each as a 32-bit length and
// its bytes) and back; a malformed payload throws EReadError.
QByteArray PackStreams(const std::vector<QByteArray>& streams);
std::vector<QByteArray> UnpackStreams(const QByteArray& payload);

class TControlClipboard {
public:
    // The process-wide list; Copy refills it and the system clipboard.
    static TControlClipboard& Instance();

    // Streams of every selected control of every band of the report of `bands`, in order.
    void Copy(const std::vector<TKlvBand*>& bands);
    // Creates the copies in `band`, selected, the rest of the report unselected; returns them.
    std::vector<TKlvControl*> Paste(TKlvBand& band);
    void Clear();
    // Nothing to paste, here or on the system clipboard.
    bool IsEmpty() const;

private:
    std::vector<QByteArray> FStreams;
};

}  // namespace klv
