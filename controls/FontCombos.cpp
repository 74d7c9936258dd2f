/*
 * Lists the installed font families in one combo box and the sizes of the chosen family in
 * another. Faces go from the font database through the option filter into the rows, each with its
 * type bits as item data for drawing. A new face passes through Changed, which refills the linked
 * size list before it calls OnChange, so a handler already finds the sizes of the new face.
 * FUpdate holds back OnChange alone, not that refill.
 */
#include "controls/FontCombos.h"

#include "controls/DrawnPicture.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>

namespace klv {

namespace {

using enum TKvFontListOptions;

// Options add up: a face must pass each one set, so foOEMFontsOnly together with foNoOEMFonts
// keeps nothing. foScalableOnly rejects the raster bit rather than asking for the TrueType bit, so
// a face with neither bit passes it but fails foTrueTypeOnly.
bool Passes(const TFontFace& face, TKvFontListOptionSet options) {
    if (options.Contains(foAnsiOnly) && !face.Ansi) return false;
    if (options.Contains(foTrueTypeOnly) && !(face.FontType & kTrueTypeFontType)) return false;
    if (options.Contains(foFixedPitchOnly) && !face.FixedPitch) return false;
    if (options.Contains(foOEMFontsOnly) && !face.Oem) return false;
    if (options.Contains(foNoOEMFonts) && face.Oem) return false;
    if (options.Contains(foScalableOnly) && (face.FontType & kRasterFontType)) return false;
    return true;
}

// The list pictures: a "T" over a smaller "T" for outline faces, a printer for device faces.
QPixmap TrueTypePicture() {
    return DrawnPicture({16, 12}, [](QPainter& p) {
        p.drawLine(1, 1, 8, 1);
        p.drawLine(4, 1, 4, 9);
        p.setPen(Qt::darkGray);
        p.drawLine(7, 4, 14, 4);
        p.drawLine(10, 4, 10, 11);
    });
}

QPixmap DevicePicture() {
    return DrawnPicture({16, 12}, [](QPainter& p) {
        p.drawRect(1, 4, 13, 5);
        p.drawRect(4, 1, 7, 3);
        p.drawLine(4, 10, 11, 10);
    });
}

}  // namespace

std::vector<TFontFace> InstalledFontFaces() {
    std::vector<TFontFace> faces;
    for (const QString& family : QFontDatabase::families()) {
        // A family installed by several foundries is listed once per foundry as "Name [foundry]";
        // reports name the family alone, and the list keeps one entry for it.
        const qsizetype foundry = family.endsWith(u']') ? family.lastIndexOf(u" [") : -1;
        // For "Sans [abc]" the " [" is found at 4 and left(4) gives "Sans". The queries below
        // still use the full family text, so the flags belong to that foundry's version.
        TFontFace face{foundry > 0 ? family.left(foundry) : family};
        // Smooth scaling is asked first, so a family that has it counts as TrueType whatever else
        // it offers.
        face.FontType =
            QFontDatabase::isSmoothlyScalable(family) ? kTrueTypeFontType
            : QFontDatabase::isBitmapScalable(family) || !QFontDatabase::isScalable(family)
                ? kRasterFontType
                : 0;
        face.FixedPitch = QFontDatabase::isFixedPitch(family);
        face.Ansi = QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
        faces.push_back(face);
    }
    return faces;
}

std::vector<TFontFace> FilterFontFaces(const std::vector<TFontFace>& faces,
                                       TKvFontListOptionSet options) {
    std::vector<TFontFace> kept;
    for (const TFontFace& face : faces) {
        // The options are tested before the duplicate check: if one foundry's version fails, a
        // later one of the same name can still be kept. Among those that pass, the first supplies
        // the flags.
        if (!Passes(face, options)) continue;
        const bool known = std::any_of(kept.begin(), kept.end(),
                                       [&](const TFontFace& k) { return k.Name == face.Name; });
        if (!known) kept.push_back(face);
    }
    std::sort(kept.begin(), kept.end(), [](const TFontFace& a, const TFontFace& b) {
        return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
    });
    return kept;
}

QList<int> FontSizesFor(const QString& face) {
    // A face that reports no point sizes gets the usual ones too, so the list is never empty.
    if (QFontDatabase::isSmoothlyScalable(face) || QFontDatabase::pointSizes(face).isEmpty())
        return {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    QList<int> sizes;
    for (int size : QFontDatabase::pointSizes(face))
        if (!sizes.contains(size)) sizes << size;
    return sizes;
}

TKvFontSizesCombo::TKvFontSizesCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // A size typed by hand is accepted as text but does not become a row.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!FUpdate && OnChange) OnChange(this);
    });
}

void TKvFontSizesCombo::SetFontName(const QString& value) {
    // The name starts out empty, so without the count test a first call with an empty name would
    // leave the list unfilled.
    if (value == FFontName && count() > 0) return;
    FFontName = value;
    // Read before clear(), which empties the edit field; a typed "13" thus survives even if the
    // new face does not list it.
    const QString typed = currentText();
    clear();
    for (int size : FontSizesFor(value)) addItem(QString::number(size));
    setEditText(typed);
}

TKvFontNamesCombo::TKvFontNamesCombo(QWidget* parent)
    : TKvOwnerDrawnCombo(parent), FTrueTypeBmp(TrueTypePicture()), FDeviceBmp(DevicePicture()) {
    Build();
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { Changed(); });
}

// The pictures are 12 high, so this gives max(9, 11) = 11.
int TKvFontNamesCombo::MinimumItemHeight() const { return std::max(9, FTrueTypeBmp.height() - 1); }

void TKvFontNamesCombo::Build() {
    clear();
    // Screen and printer list the same fontconfig faces, so every device setting builds one list.
    for (const TFontFace& face : FilterFontFaces(InstalledFontFaces(), FOptions))
        addItem(face.Name, face.FontType);
}

void TKvFontNamesCombo::Changed() {
    if (FFontSizesCombo) FFontSizesCombo->SetFontName(FontName());
    if (!FUpdate && OnChange) OnChange(this);
}

void TKvFontNamesCombo::SetFontSizesCombo(TKvFontSizesCombo* value) {
    FFontSizesCombo = value;
    if (value) value->SetFontName(FontName());
}

void TKvFontNamesCombo::SetFontName(const QString& value) {
    if (value == currentText()) return;
    // An absent face gives -1, which leaves no selection and an empty FontName. setCurrentIndex
    // does not emit activated, so Changed has to be called here.
    setCurrentIndex(findText(value, Qt::MatchFixedString));
    Changed();
}

void TKvFontNamesCombo::Reset() {
    const QString face = FontName();
    FUpdate = true;
    Build();
    setCurrentIndex(findText(face, Qt::MatchFixedString));
    // Lowered before the comparison, so that a face lost in the rebuild still reaches OnChange.
    FUpdate = false;
    // If foFixedPitchOnly is set while a proportional face is chosen, its row is gone, FontName is
    // empty and the change is reported.
    if (FontName() != face) Changed();
}

void TKvFontNamesCombo::SetDevice(TKvFontDevice value) {
    if (value == FDevice) return;
    FDevice = value;
    Reset();
}

void TKvFontNamesCombo::SetOptions(TKvFontListOptionSet value) {
    if (value == FOptions) return;
    FOptions = value;
    Reset();
}

void TKvFontNamesCombo::DrawItem(QPainter& painter, int index, const QRect& rect,
                                 bool selected) const {
    const QColor text = FillItem(painter, rect, selected);
    const unsigned type = itemData(index).toUInt();
    const QPixmap* picture = (type & kTrueTypeFontType) ? &FTrueTypeBmp
                             : (type & kDeviceFontType) ? &FDeviceBmp
                                                        : nullptr;
    if (picture)
        painter.drawPixmap(rect.left() + 2, rect.top() + (rect.height() - picture->height()) / 2,
                           *picture);
    // The text starts 22 pixels in after a 16-pixel picture, and 26 pixels in without one.
    DrawItemText(painter, rect, rect.left() + (picture ? picture->width() : 20) + 6,
                 itemText(index), text);
}

}  // namespace klv
