#pragma once
// TKvColorsCombo: an owner-drawn list of colours. Its 42 slots are the sixteen basic colours
// (0-15), the 25 system colours of index 0-24 (16-40) and a custom colour (41); ColorMode says
// which of them are listed and whether a sample and a name are drawn.

#include "controls/OwnerDrawnCombo.h"
#include "model/KlvEnumSet.h"
#include "platform/gfx/Color.h"

#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace klv {

enum class TColorMode { cmColor, cmName, cmStandardColors, cmSystemColors, cmCustomItem };
using TColorModes = TKlvEnumSet<TColorMode, 5>;

inline constexpr int kColorSlotCount = 42;
inline constexpr int kCustomColorSlot = 41;

struct TColorItem {
    QString Text;
    TColor Color = clBlack;
};

// The items a colour list shows: the basic colours when chosen, else starting at the system
// colours; the custom item last, shown as customText. Names come from `names` by slot number
// when there is a non-empty entry, otherwise the colour's short name (ColorDisplayName).
std::vector<TColorItem> BuildColorItems(TColorModes mode, const QStringList& names,
                                        TColor customColor, const QString& customText);

class TKvColorsCombo : public TKvOwnerDrawnCombo {
    Q_OBJECT

public:
    explicit TKvColorsCombo(QWidget* parent = nullptr);

    TColor ColorValue() const { return FColorValue; }
    // Selects the first item holding the colour; a colour not listed becomes the custom colour
    // when there is a custom item, and is refused (the selection and the value stay) otherwise.
    void SetColorValue(TColor value);
    TColorModes ColorMode() const { return FColorMode; }
    void SetColorMode(TColorModes value);
    const QStringList& ColorNames() const { return FColorNames; }
    void SetColorNames(const QStringList& value);
    const QString& CustomText() const { return FCustomText; }
    void SetCustomText(const QString& value);
    TColor CustomColor() const { return FSlots[kCustomColorSlot]; }
    // The colour items hold, by item index.
    TColor ItemColor(int index) const;
    bool IsCustomItem(int index) const;

    std::function<void(TKvColorsCombo*)> OnChange;
    // The colour dialog; by default the platform's. nullopt: cancelled.
    std::function<std::optional<TColor>(TColor current)> PickColor;

    // A choice of the user: the custom item opens the colour dialog first.
    void ChooseItem(int index);
    // A double click: with a custom item, the colour dialog.
    void PickCustomColor();

    void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const override;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Rebuild();
    void Select(int index);

    std::array<TColor, kColorSlotCount> FSlots{};
    TColor FColorValue = clBlack;
    TColorModes FColorMode{TColorMode::cmColor, TColorMode::cmName, TColorMode::cmStandardColors,
                           TColorMode::cmSystemColors, TColorMode::cmCustomItem};
    QStringList FColorNames;
    QString FCustomText = QStringLiteral("Custom...");
};

}  // namespace klv
