/*
 * Builds the explorer's icon list and picks the icon number of a dataset. The numbers are
 * positions in that list, so the order in which ExplorerImages appends its three groups has to
 * agree with TExplorerImage. Band and control glyphs are painted by Tile, the rest come from the
 * application's style.
 */
#include "designer/ReportExplorerIcons.h"

#include "model/ControlRegistry.h"
#include "platform/data/CustomQuery.h"
#include "platform/data/MemoryDataSet.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <array>

namespace klv {

namespace {

// A 16-pixel glyph: a rounded tile of `colour` with a short `mark`.
QIcon Tile(const QColor& colour, const QString& mark) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    // The outline is one pixel wide and centred on its path, so the half-pixel inset makes it
    // cover whole pixels 0 and 15 instead of being cut off at the edge.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(mark.size() > 1 ? 7 : 10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
    return QIcon(pixmap);
}

// Marks of the band types in TBandType order (btNone first).
constexpr std::array<const char*, 11> kBandMarks = {"?",  "RT", "PH", "CH", "GH", "D",
                                                    "GF", "CF", "PF", "RS", "SD"};

// The class name without its "TKlv" or "TKv" prefix, by its first two letters (Label and Line
// differ only in the second).
QString ControlMark(const QString& className) {
    // A name that is nothing but a prefix is not shortened and falls through to its own first two
    // letters. TKlvLabel gives "La" and TKlvLine gives "Li".
    for (const QLatin1String prefix : {QLatin1String("TKlv"), QLatin1String("TKv")})
        if (className.startsWith(prefix) && className.size() > prefix.size())
            return className.mid(prefix.size(), 2);
    return className.left(2);
}

}  // namespace

int DatasetImage(const TDataSet& dataset) {
    if (dynamic_cast<const TCustomQuery*>(&dataset)) return eiQueryDataset;
    if (dynamic_cast<const TMemoryDataSet*>(&dataset)) return eiClientDataset;
    return eiOtherDataset;
}

QList<QIcon> ExplorerImages() {
    QStyle* style = QApplication::style();
    // These seven must stay in step with eiTableDataset to eiVariable; one more or one fewer
    // shifts each band and control glyph after them.
    QList<QIcon> images{style->standardIcon(QStyle::SP_FileDialogListView),
                        style->standardIcon(QStyle::SP_FileDialogContentsView),
                        style->standardIcon(QStyle::SP_DriveHDIcon),
                        style->standardIcon(QStyle::SP_DriveNetIcon),
                        style->standardIcon(QStyle::SP_FileIcon),
                        style->standardIcon(QStyle::SP_DirIcon),
                        style->standardIcon(QStyle::SP_ArrowRight)};
    for (const char* mark : kBandMarks)
        images << Tile(QColor(0x2a, 0x5d, 0x9f), QLatin1String(mark));
    // Control glyphs start at 7 + 11 = 18, which is eiFirstControl. A class registered after this
    // call has no glyph until the list is built again.
    for (const TKlvRegisterControl& control : lstKlvControls())
        images << Tile(QColor(0x3c, 0x8d, 0x40), ControlMark(control.ControlClassName));
    return images;
}

}  // namespace klv
