#include "platform/print/PrinterGeometry.h"

#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cstdint>

namespace klv {

int MulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) return 0;
    std::int64_t n = std::int64_t(value) * numerator;
    std::int64_t d = denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const std::int64_t q = (n >= 0 ? n + d / 2 : n - d / 2) / d;
    return int(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX));
}

int TPrinterCaps::Get(TDeviceCap cap) const {
    switch (cap) {
        case TDeviceCap::HORZRES: return HorzRes;
        case TDeviceCap::VERTRES: return VertRes;
        case TDeviceCap::LOGPIXELSX: return LogPixelsX;
        case TDeviceCap::LOGPIXELSY: return LogPixelsY;
        case TDeviceCap::PHYSICALWIDTH: return PhysicalWidth;
        case TDeviceCap::PHYSICALHEIGHT: return PhysicalHeight;
        case TDeviceCap::PHYSICALOFFSETX: return PhysicalOffsetX;
        case TDeviceCap::PHYSICALOFFSETY: return PhysicalOffsetY;
    }
    return 0;
}

TPrinterCaps PrinterCapsOf(const QPageLayout& layout, int ppi) {
    // The paper goes through tenths of a millimetre, so that a paper of the table gives the same
    // pixels here as in every other conversion; the margins, which devices report in points, go
    // through points.
    const QSizeF full = layout.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    auto paper = [ppi](qreal mm) { return TenthMmToDevice(qRound(mm * 10.0), ppi); };
    auto strip = [ppi](qreal pt) { return qRound(pt * ppi / 72.0); };
    TPrinterCaps caps;
    caps.PhysicalWidth = paper(full.width());
    caps.PhysicalHeight = paper(full.height());
    caps.PhysicalOffsetX = strip(margins.left());
    caps.PhysicalOffsetY = strip(margins.top());
    caps.HorzRes = caps.PhysicalWidth - caps.PhysicalOffsetX - strip(margins.right());
    caps.VertRes = caps.PhysicalHeight - caps.PhysicalOffsetY - strip(margins.bottom());
    caps.LogPixelsX = ppi;
    caps.LogPixelsY = ppi;
    return caps;
}

}  // namespace klv
