/*
 * Holds a logical font as plain values and converts it to and from the record that metafiles
 * store. The setters for name, height, style, colour, charset, pitch and orientation skip an equal
 * value, and otherwise store the new one before they call Changed, so a handler sees the new
 * state. The pixel height is the stored measure, and point sizes are worked out from it with
 * FPixelsPerInch. LogFont and Selects both start from LogFontWithoutFace, so building a record and
 * comparing with one follow the same rules.
 */
#include "platform/gfx/Font.h"

#include "platform/core/Exception.h"
#include "platform/gfx/Screen.h"

namespace klv {

// Scans the table for the charset: GREEK_CHARSET (161) gives 1253. A charset without a row, such
// as DEFAULT_CHARSET or SYMBOL_CHARSET, falls through to 0, which callers must not take for a code
// page.
int CharsetCodePage(TFontCharset charset) {
    struct TEntry {
        TFontCharset Charset;
        int CodePage;
    };
    static constexpr TEntry kTable[] = {
        {ANSI_CHARSET, 1252},   {EASTEUROPE_CHARSET, 1250}, {RUSSIAN_CHARSET, 1251},
        {GREEK_CHARSET, 1253},  {TURKISH_CHARSET, 1254},    {HEBREW_CHARSET, 1255},
        {ARABIC_CHARSET, 1256}, {BALTIC_CHARSET, 1257},
    };
    for (const TEntry& e : kTable)
        if (e.Charset == charset) return e.CodePage;
    return 0;
}

const QStringList& FontStyleNames() {
    // The order has to follow TFontStyle, because name n belongs to the member of ordinal n and so
    // to bit n of the set.
    static const QStringList names{QStringLiteral("fsBold"), QStringLiteral("fsItalic"),
                                   QStringLiteral("fsUnderline"), QStringLiteral("fsStrikeOut")};
    return names;
}

const QStringList& FontPitchNames() {
    static const QStringList names{QStringLiteral("fpDefault"), QStringLiteral("fpVariable"),
                                   QStringLiteral("fpFixed")};
    return names;
}

// As the platform's font: Charset, Color, Height, Name and Style have no declared default and
// are always stored; Size is derived from Height and never stored.
const TClassInfo& TFont::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TFont>(QStringLiteral("TFont"))
            .Integer(QStringLiteral("Charset"), &TFont::Charset, &TFont::SetCharset).Type(QStringLiteral("TFontCharset"))
            .Integer(QStringLiteral("Color"), &TFont::Color, &TFont::SetColor).Type(QStringLiteral("TColor"))
            .Integer(QStringLiteral("Height"), &TFont::Height, &TFont::SetHeight)
            .String(QStringLiteral("Name"), &TFont::Name, &TFont::SetName).Type(QStringLiteral("TFontName"))
            .Integer(QStringLiteral("Orientation"), &TFont::Orientation, &TFont::SetOrientation).Default(0)
            .Enum(QStringLiteral("Pitch"), QStringLiteral("TFontPitch"), FontPitchNames(), &TFont::Pitch, &TFont::SetPitch)
            .Default(TFontPitch::fpDefault)
            .Integer(QStringLiteral("Size"), &TFont::Size, &TFont::SetSize).Stored(false)
            .Set(QStringLiteral("Style"), QStringLiteral("TFontStyles"), FontStyleNames(), &TFont::Style, &TFont::SetStyle)
            .Build();
    // clang-format on
    return info;
}

// Starts at 8 points on the current screen. At 96 pixels per inch 8 * 96 / 72 is 10.67, rounded to
// 11 and stored as -11, an em height. The same resolution is kept, so Size reads 8 again.
TFont::TFont()
    : FHeight(-MulDiv(8, ScreenPixelsPerInch(), 72)), FPixelsPerInch(ScreenPixelsPerInch()) {}

// OnChange is not copied: the new font starts without a handler, and nobody is notified.
TFont::TFont(const TFont& other) : TPersistent(), FPixelsPerInch(other.FPixelsPerInch) {
    CopyValues(other);
}

TFont& TFont::operator=(const TFont& other) {
    if (this != &other) {
        // The target keeps its own OnChange, which runs once after all the values are in place.
        // Self-assignment notifies nobody.
        CopyValues(other);
        Changed();
    }
    return *this;
}

void TFont::CopyValues(const TFont& other) {
    if (FName != other.FName)
        FName = other.FName;  // fonts are copied often, and mostly keep their face
    FHeight = other.FHeight;
    FPixelsPerInch = other.FPixelsPerInch;
    FStyle = other.FStyle;
    FColor = other.FColor;
    FCharset = other.FCharset;
    FPitch = other.FPitch;
    FOrientation = other.FOrientation;
}

void TFont::Assign(const TPersistent& source) {
    if (auto* font = dynamic_cast<const TFont*>(&source)) {
        *this = *font;
        return;
    }
    TPersistent::Assign(source);
}

void TFont::Changed() {
    // Calling an empty std::function would throw, so a font without a handler has to be tested
    // for.
    if (OnChange) OnChange(*this);
}

void TFont::SetName(const QString& name) {
    if (name.isEmpty() || name == FName) return;
    FName = name;
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == FHeight) return;
    FHeight = height;
    Changed();
}

// Height -11 at 96 pixels per inch gives 11 * 72 / 96 = 8.25, so 8 points.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, FPixelsPerInch, 72)); }

void TFont::SetPixelsPerInch(int ppi) {
    if (ppi <= 0)
        throw ERangeError(
            QStringLiteral("Font resolution %1 pixels per inch is out of range.").arg(ppi));
    FPixelsPerInch = ppi;
}

void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TFont::SetCharset(TFontCharset charset) {
    if (charset == FCharset) return;
    FCharset = charset;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == FPitch) return;
    FPitch = pitch;
    Changed();
}

void TFont::SetOrientation(int tenthsOfDegree) {
    if (tenthsOfDegree == FOrientation) return;
    FOrientation = tenthsOfDegree;
    Changed();
}

TLogFont TFont::LogFont() const {
    TLogFont lf = LogFontWithoutFace();
    // Only the record's face name is cut, to 31 UTF-16 units plus the terminating zero; FName
    // keeps its full length.
    lf.lfFaceName = FName.left(LF_FACESIZE - 1);
    return lf;
}

bool TFont::Selects(const TLogFont& logFont) const {
    // Metrics returns references into the temporary record, which lives until the end of this full
    // expression. Storing the tuple in a variable first would leave it dangling.
    return LogFontWithoutFace().Metrics() == logFont.Metrics() &&
           QStringView(FName).left(LF_FACESIZE - 1) == logFont.lfFaceName;
}

TLogFont TFont::LogFontWithoutFace() const {
    TLogFont lf;
    lf.lfHeight = FHeight;
    lf.lfEscapement = FOrientation;
    lf.lfOrientation = FOrientation;
    lf.lfWeight = FStyle.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = FStyle.Contains(TFontStyle::fsItalic) ? 1 : 0;
    lf.lfUnderline = FStyle.Contains(TFontStyle::fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = FStyle.Contains(TFontStyle::fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = FCharset;
    lf.lfPitchAndFamily = FPitch == TFontPitch::fpFixed      ? FIXED_PITCH
                          : FPitch == TFontPitch::fpVariable ? VARIABLE_PITCH
                                                             : DEFAULT_PITCH;
    return lf;
}

void TFont::SetLogFont(const TLogFont& lf) {
    FHeight = lf.lfHeight;
    FOrientation = lf.lfEscapement;
    TFontStyles style;
    // The weight shrinks to one flag, so it need not survive a round trip: 650 becomes bold and is
    // written back as 700, while 500 is written back as 400.
    if (lf.lfWeight >= 600) style.Include(TFontStyle::fsBold);
    if (lf.lfItalic) style.Include(TFontStyle::fsItalic);
    if (lf.lfUnderline) style.Include(TFontStyle::fsUnderline);
    if (lf.lfStrikeOut) style.Include(TFontStyle::fsStrikeOut);
    FStyle = style;
    FCharset = lf.lfCharSet;
    // The mask drops the family nibble: 0x31, FIXED_PITCH with FF_MODERN, leaves 1 and gives
    // fpFixed.
    switch (lf.lfPitchAndFamily & 0x03) {
    case FIXED_PITCH: FPitch = TFontPitch::fpFixed; break;
    case VARIABLE_PITCH: FPitch = TFontPitch::fpVariable; break;
    default: FPitch = TFontPitch::fpDefault; break;
    }
    if (!lf.lfFaceName.isEmpty()) FName = lf.lfFaceName;
    // One notification covers all the fields. Unlike the single setters, it is sent even when the
    // record equals the present font.
    Changed();
}

bool TFont::SameLogFont(const TFont& other) const {
    return FHeight == other.FHeight && FStyle == other.FStyle && FCharset == other.FCharset &&
           FPitch == other.FPitch && FOrientation == other.FOrientation && FName == other.FName;
}

}  // namespace klv
