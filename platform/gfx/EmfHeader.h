#pragma once
// TEmfHeader: the EMR_HEADER record, read and written. We write the header with both extensions
// (108 bytes: pixel-format fields zero, szlMicrometers set) followed by the description.

#include "platform/gfx/DeviceCaps.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

namespace klv {

struct TEmfHeader {
    QRect Bounds;  // device units, inclusive; (0, 0, -1, -1) as the format writes "nothing drawn"
    QRect Frame;   // 0.01 mm, inclusive
    uint32_t Bytes = 0;    // file size
    uint32_t Records = 0;  // records including header and EOF
    uint16_t Handles = 1;  // handle-table size; entry 0 is the metafile itself
    uint32_t PalEntries = 0;
    QSize DevicePixels;       // szlDevice
    QSize DeviceMillimeters;  // szlMillimeters
    QSize DeviceMicrometers;  // szlMicrometers; empty when the header has no such extension
    QString Creator;          // description, first part
    QString Description;      // description, second part

    // Parses the header at the start of `data`; EMetafileError on anything malformed.
    static TEmfHeader Read(QByteArrayView data);
    // The header record: its size depends only on the two description texts.
    QByteArray Write() const;

    void SetDevice(const TDeviceCaps& device);
    // Pixels of the recording device per 0.01 mm, from micrometres when present (exact), else
    // from millimetres; 0 when the header names no device size.
    double PixelsPer01mmX() const;
    double PixelsPer01mmY() const;
};

}  // namespace klv
