#include "platform/print/PrinterGeometry.h"

#include <QRectF>
#include <QSizeF>

namespace klv {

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
