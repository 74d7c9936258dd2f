/*
 * Carries an item dragged from the explorer to a band as five lines of text under its own MIME
 * type, and turns it into controls where it is dropped. ExplorerDragData writes the lines and
 * ExplorerDragItem reads them back by position, so the two must change together. DropExplorerItem
 * works from the decoded item alone and returns only the controls the band really yielded.
 */
#include "designer/ReportExplorerDrag.h"

#include "expr/TextUtils.h"
#include "model/KlvBand.h"
#include "model/KlvLabel.h"

#include <QMimeData>
#include <QStringList>

namespace klv {

namespace {

// The payload is the item's values as lines of UTF-8 text: kind, caption, name, text, system
// datum. Names hold no line breaks, and a text that held one only loses its later lines.
constexpr int kLines = 5;

template <class T>
T* AddControl(TKlvBand& band, QPoint at) {
    // AddElement's result is used as the index of the new object. The cast relies on the band
    // building exactly the class whose class info it was given.
    auto* control = static_cast<T*>(band.Object(band.AddElement(T::StaticClassInfo())));
    if (!control) return nullptr;
    control->SetLeft(at.x());
    control->SetTop(at.y());
    return control;
}

}  // namespace

QMimeData* ExplorerDragData(const TExplorerDragItem& item) {
    QStringList lines{QString::number(int(item.Kind)), item.Caption, item.Name, item.Text,
                      QString::number(item.SysData)};
    // A line break left inside a value would add a sixth line, and ExplorerDragItem would reject
    // the whole payload. The text "a\nb" therefore arrives as "a b".
    for (QString& line : lines) line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    auto* data = new QMimeData;
    data->setData(QLatin1String(kExplorerItemMimeType), lines.join(QLatin1Char('\n')).toUtf8());
    return data;
}

std::optional<TExplorerDragItem> ExplorerDragItem(const QMimeData& data) {
    const QString format = QLatin1String(kExplorerItemMimeType);
    if (!data.hasFormat(format)) return std::nullopt;
    const QStringList lines = QString::fromUtf8(data.data(format)).split(QLatin1Char('\n'));
    if (lines.size() != kLines) return std::nullopt;
    bool kindOk = false, sysOk = false;
    const int kind = lines[0].toInt(&kindOk);
    const int sysData = lines[4].toInt(&sysOk);
    // The last enumerator is the upper bound, so kinds 0 to 3 pass. A kind added after dkParameter
    // would be refused here until the bound is moved.
    if (!kindOk || !sysOk || kind < 0 || kind > int(TExplorerDragKind::dkParameter) ||
        sysData < 0 || sysData >= KlvSysDataTypeCount)
        return std::nullopt;
    return TExplorerDragItem{TExplorerDragKind(kind), lines[1], lines[2], lines[3], sysData};
}

std::vector<TKlvControl*> DropExplorerItem(TKlvBand& band, const TExplorerDragItem& item,
                                           QPoint at) {
    std::vector<TKlvControl*> created;
    auto keep = [&](TKlvControl* control) {
        if (control) created.push_back(control);
    };
    auto expression = [&](const QString& text, const QString& displayName, QPoint where) {
        if (auto* control = AddControl<TKlvExpression>(band, where)) {
            control->SetExpression(text);
            control->SetDisplayName(displayName);
            keep(control);
        }
    };
    switch (item.Kind) {
    case TExplorerDragKind::dkField: {
        auto* label = AddControl<TKlvLabel>(band, at);
        if (!label) break;
        label->SetDisplayName(item.Name);
        label->Font().SetStyle(TFontStyles{TFontStyle::fsBold});
        keep(label);
        const QString reference = SetDSExpression(item.Caption, item.Name);
        // The label's width is read after its text and font are set. Dropped at x = 10 with a
        // label 60 wide, the expression starts at 72.
        expression(reference, reference, at + QPoint(label->Width() + 2, 0));
        break;
    }
    case TExplorerDragKind::dkSysData:
        if (auto* control = AddControl<TKlvSysData>(band, at)) {
            control->SetSysData(TKlvSysDataType(item.SysData));
            keep(control);
        }
        break;
    case TExplorerDragKind::dkVariable:
    case TExplorerDragKind::dkParameter: expression(item.Name, item.Text, at); break;
    }
    return created;
}

}  // namespace klv
