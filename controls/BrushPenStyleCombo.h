#pragma once
// TKvBrushPenStyleCombo: an owner-drawn list of the pen styles (solid .. clear) or of the brush
// styles (solid .. cross; the diagonal cross is not offered), each drawn as a sample.

#include "controls/OwnerDrawnCombo.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Pen.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace klv {

enum class TKvBrushPenMode { bpmBrush, bpmPen };

struct TStyleItem {
    QString Text;
    int Style = 0;  // TPenStyle or TBrushStyle ordinal
};

// The list of a mode: names from `names` by style number when non-empty, else the style's name
// without its two-letter prefix ("Solid", "Horizontal", "DashDotDot").
std::vector<TStyleItem> BuildStyleItems(TKvBrushPenMode mode, const QStringList& names);

class TKvBrushPenStyleCombo : public TKvOwnerDrawnCombo {
    Q_OBJECT

public:
    explicit TKvBrushPenStyleCombo(QWidget* parent = nullptr);

    TKvBrushPenMode BrushPenMode() const { return FMode; }
    void SetBrushPenMode(TKvBrushPenMode value);
    TBrushStyle BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(TBrushStyle value);
    TPenStyle PenStyle() const { return FPenStyle; }
    void SetPenStyle(TPenStyle value);
    const QStringList& BrushNames() const { return FBrushNames; }
    void SetBrushNames(const QStringList& value);
    const QStringList& PenNames() const { return FPenNames; }
    void SetPenNames(const QStringList& value);
    bool ShowNames() const { return FShowNames; }
    void SetShowNames(bool value);

    std::function<void(TKvBrushPenStyleCombo*)> OnChange;

    // A choice of the user: the item's style becomes the mode's style and OnChange fires.
    void ChooseItem(int index);

    void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const override;

private:
    void Rebuild();
    int CurrentStyle() const;
    // Selects the item of `style`; false when none holds it.
    bool SelectStyle(int style);

    TKvBrushPenMode FMode = TKvBrushPenMode::bpmBrush;
    TBrushStyle FBrushStyle = TBrushStyle::bsSolid;
    TPenStyle FPenStyle = TPenStyle::psSolid;
    QStringList FBrushNames;
    QStringList FPenNames;
    bool FShowNames = true;
};

}  // namespace klv
