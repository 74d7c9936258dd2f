#pragma once
// What a recorded page holds, as a list of simple items a test can compare: each text, line,
// box, fill and picture record with its position. Built by walking the metafile's records, so
// it checks what any reader of the page would see.
//
//   const auto items = RecordedItems(metafile);
//   EXPECT_EQ(Texts(items), (QStringList{"Title", "Row 1"}));
//   EXPECT_EQ(OfKind(items, TRecordedKind::rkText).at(0).Y, 40);

#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfTextRecord.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/MetafileEnumerator.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <vector>

namespace klv::test {

enum class TRecordedKind { rkText, rkLine, rkRectangle, rkRoundRect, rkEllipse, rkFill, rkPicture };

struct TRecordedItem {
    TRecordedKind Kind = TRecordedKind::rkText;
    // Text: the reference point. Line: the start. Boxes, fills, pictures: the top-left.
    int X = 0;
    int Y = 0;
    // Line: the end point (excluded, as LineTo draws). Boxes, fills, pictures: right and bottom.
    int X2 = 0;
    int Y2 = 0;
    QString Text;        // text records only
    int Escapement = 0;  // text: the selected font's escapement, tenths of a degree
    uint32_t Color = 0;  // text: text colour; line: pen colour; boxes, fills: brush colour
    int PenWidth = 0;    // lines and boxes
    QString FontName;    // text: the selected font's face
};

inline const char* KindName(TRecordedKind kind) {
    static const char* names[] = {"text",    "line", "rectangle", "roundrect",
                                  "ellipse", "fill", "picture"};
    return names[static_cast<int>(kind)];
}

inline void PrintTo(const TRecordedItem& item, std::ostream* os) {
    *os << KindName(item.Kind) << "(" << item.X << "," << item.Y;
    if (item.Kind != TRecordedKind::rkText) *os << " - " << item.X2 << "," << item.Y2;
    if (!item.Text.isEmpty()) *os << " \"" << item.Text.toStdString() << "\"";
    *os << ")";
}

inline std::vector<TRecordedItem> RecordedItems(const TMetafile& metafile) {
    using T = TEmfRecordType;
    std::vector<TRecordedItem> items;
    QPoint position;
    TReferenceDevice device;
    EnumerateMetafile(
        metafile, device, [&](const TEmfRecord& r, THandleTable&, TReferenceDevice& d) {
            auto box = [&](TRecordedKind kind) {
                items.push_back({kind,
                                 r.I32(8),
                                 r.I32(12),
                                 r.I32(16),
                                 r.I32(20),
                                 {},
                                 0,
                                 d.Brush().lbColor,
                                 d.Pen().lopnWidth,
                                 {}});
            };
            switch (static_cast<T>(r.Type())) {
            case T::EMR_EXTTEXTOUTW: {
                const TEmfTextRecord text(r);
                items.push_back({TRecordedKind::rkText, text.Reference().x(), text.Reference().y(),
                                 0, 0, text.Text(), d.Font().lfEscapement, d.TextColor(), 0,
                                 d.Font().lfFaceName});
                break;
            }
            case T::EMR_MOVETOEX: position = r.PointL(8); break;
            case T::EMR_LINETO: {
                const QPoint to = r.PointL(8);
                items.push_back({TRecordedKind::rkLine,
                                 position.x(),
                                 position.y(),
                                 to.x(),
                                 to.y(),
                                 {},
                                 0,
                                 d.Pen().lopnColor,
                                 d.Pen().lopnWidth,
                                 {}});
                position = to;
                break;
            }
            case T::EMR_RECTANGLE: box(TRecordedKind::rkRectangle); break;
            case T::EMR_ROUNDRECT: box(TRecordedKind::rkRoundRect); break;
            case T::EMR_ELLIPSE: box(TRecordedKind::rkEllipse); break;
            case T::EMR_BITBLT: {
                const int x = r.I32(24), y = r.I32(28);
                const bool bitmap = r.U32(88) != 0;  // cbBmiSrc: a pattern fill carries no bitmap
                items.push_back({bitmap ? TRecordedKind::rkPicture : TRecordedKind::rkFill,
                                 x,
                                 y,
                                 x + r.I32(32),
                                 y + r.I32(36),
                                 {},
                                 0,
                                 d.Brush().lbColor,
                                 0,
                                 {}});
                break;
            }
            case T::EMR_STRETCHDIBITS: {
                const int x = r.I32(24), y = r.I32(28);
                items.push_back({TRecordedKind::rkPicture,
                                 x,
                                 y,
                                 x + r.I32(72),
                                 y + r.I32(76),
                                 {},
                                 0,
                                 0,
                                 0,
                                 {}});
                break;
            }
            default: break;
            }
            return true;
        });
    return items;
}

inline std::vector<TRecordedItem> OfKind(const std::vector<TRecordedItem>& items,
                                         TRecordedKind kind) {
    std::vector<TRecordedItem> result;
    for (const TRecordedItem& item : items)
        if (item.Kind == kind) result.push_back(item);
    return result;
}

inline QStringList Texts(const std::vector<TRecordedItem>& items) {
    QStringList texts;
    for (const TRecordedItem& item : items)
        if (item.Kind == TRecordedKind::rkText) texts << item.Text;
    return texts;
}

// Records what `draw` paints onto a fresh metafile canvas (screen reference device).
inline std::vector<TRecordedItem> Record(const std::function<void(TCanvas&)>& draw) {
    TMetafile metafile;
    {
        TMetafileCanvas canvas(metafile, nullptr, QStringLiteral("test"), QString());
        draw(canvas);
    }
    return RecordedItems(metafile);
}

}  // namespace klv::test
