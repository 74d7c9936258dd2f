#pragma once
// The font-name list TKvFontNamesCombo and the font-size list TKvFontSizesCombo it can keep in
// step. Fonts come from fontconfig through Qt's font database; the printer sees the same fonts
// (CUPS renders with them), so every device setting lists the same faces, and no face is an OEM
// or a device font.

#include "controls/OwnerDrawnCombo.h"
#include "model/KlvEnumSet.h"

#include <QPixmap>
#include <QStringList>
#include <functional>
#include <vector>

namespace klv {

enum class TKvFontDevice { fdScreen, fdPrinter, fdBoth };
enum class TKvFontListOptions {
    foAnsiOnly,
    foTrueTypeOnly,
    foFixedPitchOnly,
    foNoOEMFonts,
    foOEMFontsOnly,
    foScalableOnly
};
using TKvFontListOptionSet = TKlvEnumSet<TKvFontListOptions, 6>;

// The platform's font-type bits.
inline constexpr unsigned kRasterFontType = 1;
inline constexpr unsigned kDeviceFontType = 2;
inline constexpr unsigned kTrueTypeFontType = 4;

struct TFontFace {
    QString Name;
    unsigned FontType = 0;  // the bits above
    bool FixedPitch = false;
    bool Ansi = false;  // covers the Latin script
    bool Oem = false;
};

// The faces of the font database, in its order.
std::vector<TFontFace> InstalledFontFaces();
// The faces that pass every chosen option, each name once, sorted.
std::vector<TFontFace> FilterFontFaces(const std::vector<TFontFace>& faces,
                                       TKvFontListOptionSet options);

// The sizes a face is offered in: the sixteen usual sizes (8 .. 72) for a scalable face,
// otherwise the point sizes the face has, once each.
QList<int> FontSizesFor(const QString& face);

class TKvFontSizesCombo : public QComboBox {
    Q_OBJECT

public:
    explicit TKvFontSizesCombo(QWidget* parent = nullptr);
    const QString& FontName() const { return FFontName; }
    // A different face refills the list; the typed size stays.
    void SetFontName(const QString& value);
    // Suppresses OnChange while set.
    bool FUpdate = false;
    std::function<void(TKvFontSizesCombo*)> OnChange;

private:
    QString FFontName;
};

class TKvFontNamesCombo : public TKvOwnerDrawnCombo {
    Q_OBJECT

public:
    explicit TKvFontNamesCombo(QWidget* parent = nullptr);

    TKvFontSizesCombo* FontSizesCombo() const { return FFontSizesCombo; }
    void SetFontSizesCombo(TKvFontSizesCombo* value);
    TKvFontDevice Device() const { return FDevice; }
    void SetDevice(TKvFontDevice value);
    TKvFontListOptionSet Options() const { return FOptions; }
    void SetOptions(TKvFontListOptionSet value);
    QString FontName() const { return currentText(); }
    // Selects the first face equal to the value ignoring case (none when absent), then the
    // change handling.
    void SetFontName(const QString& value);
    // Rebuilds the list keeping the chosen face; the change handling runs when the face changed.
    void Reset();

    bool FUpdate = false;
    std::function<void(TKvFontNamesCombo*)> OnChange;

    void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const override;

protected:
    int MinimumItemHeight() const override;

private:
    void Build();
    void Changed();

    TKvFontSizesCombo* FFontSizesCombo = nullptr;
    TKvFontDevice FDevice = TKvFontDevice::fdScreen;
    TKvFontListOptionSet FOptions;
    QPixmap FTrueTypeBmp;
    QPixmap FDeviceBmp;
};

}  // namespace klv
