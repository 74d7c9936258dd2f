/*
 * Turns a logical font into measurable and drawable font data. Realize asks fontconfig for
 * candidate files, parses the first usable one and fills a TFontInstance with metrics scaled from
 * font units to pixels. Measuring then needs just the parsed file and that scale, while the raw
 * fonts for drawing are created on first use and need a QGuiApplication. Parsed files, instances
 * and fallback faces are cached, each cache behind a mutex, and fontconfig has a mutex of its own.
 * An instance is completed before it enters the cache, since threads share it from then on.
 */
#include "platform/gfx/FontEngine.h"

#include "platform/core/Caches.h"
#include "platform/core/Exception.h"
#include "platform/gfx/FontFile.h"

#include <fontconfig/fontconfig.h>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>

namespace klv {

namespace {

// Characters below this bound, 0 to 0x24F, have their advances computed in advance by Realize;
// others are computed on each call.
constexpr char32_t LatinCacheSize = 0x250;
constexpr double DefaultEmPixels = 16;
constexpr double MaxEmPixels = 1 << 18;

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. The result must fit an int, which
// the cap on the em size in Realize provides for.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// The C0 controls, DEL and the C1 controls. They get no advance and no glyph box, whatever glyph
// the font maps them to.
bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

struct TMatch {
    QString File;
    int Index = 0;
    QString Family;
    QString Style;
};

// fontconfig is not thread-safe for concurrent configuration use; every call goes through here.
std::mutex& FcMutex() {
    static std::mutex m;
    return m;
}

// The strings fontconfig returns belong to the pattern, so they are copied here and the caller may
// destroy the pattern afterwards. A missing property leaves its default: an empty string, or face
// index 0.
TMatch MatchOf(FcPattern* font) {
    TMatch m;
    FcChar8* s = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &s) == FcResultMatch)
        m.File = QString::fromUtf8(reinterpret_cast<char*>(s));
    if (FcPatternGetString(font, FC_FAMILY, 0, &s) == FcResultMatch)
        m.Family = QString::fromUtf8(reinterpret_cast<char*>(s));
    if (FcPatternGetString(font, FC_STYLE, 0, &s) == FcResultMatch)
        m.Style = QString::fromUtf8(reinterpret_cast<char*>(s));
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) m.Index = index;
    return m;
}

// The faces fontconfig offers for a request, best first. Realize takes the first whose file it
// can read, so a bitmap or Type 1 face that wins the match does not make text unmeasurable.
std::vector<TMatch> FcCandidates(const QString& family, int weight, bool italic, bool fixedPitch) {
    constexpr int MaxCandidates = 8;
    std::lock_guard lock(FcMutex());
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    if (!name.isEmpty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    // A fixed-pitch wish counts only when no family is named; a named family is looked up as it
    // stands.
    if (fixedPitch && name.isEmpty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    // Fontconfig has its own weight scale, so the 400 or 700 of a logical font must be converted.
    // Weight 0, FW_DONTCARE, is asked for as normal.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : FW_NORMAL));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to precede the sort: they add the configured aliases and the default
    // values that the ranking works with.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    std::vector<TMatch> candidates;
    FcResult result = FcResultNoMatch;
    if (FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result)) {
        for (int i = 0; i < set->nfont && int(candidates.size()) < MaxCandidates; ++i) {
            // This creates a new pattern, which the loop must destroy itself; the set owns only
            // its own fonts.
            FcPattern* font = FcFontRenderPrepare(nullptr, pattern, set->fonts[i]);
            if (!font) continue;
            TMatch m = MatchOf(font);
            FcPatternDestroy(font);
            // Entries without a file are dropped and do not count towards MaxCandidates.
            if (!m.File.isEmpty()) candidates.push_back(m);
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return candidates;
}

// Font files are read and parsed once per process.
std::shared_ptr<const TFontFile> LoadFontFile(const QString& path, int index) {
    static std::mutex mutex;
    static std::map<std::pair<QString, int>, std::shared_ptr<const TFontFile>> files;
    std::lock_guard lock(mutex);
    // The index is part of the key because one collection file can hold several faces. If opening
    // or parsing throws, the slot stays null and the next call tries again. The lock is held
    // throughout, so two threads never parse the same face at once.
    auto& slot = files[{path, index}];
    if (!slot) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EInvalidFont(QStringLiteral("Font file '%1' cannot be read.").arg(path));
        slot = std::make_shared<const TFontFile>(TFontFile::Parse(file.readAll(), index));
    }
    return slot;
}

// The family nibble of tmPitchAndFamily from the face's classification.
std::uint8_t FamilyOf(const TFontFile& f, bool fixed) {
    // Fixed pitch outranks the classification. Next comes PANOSE, whose first digit is the kind of
    // face; for Latin text (2), serif styles 11 to 13 are the sans serif ones. The class in the
    // high byte of FamilyClass decides only when PANOSE gives no answer.
    if (fixed) return FF_MODERN;
    const int familyType = f.Panose[0];
    const int serifStyle = f.Panose[1];
    if (familyType == 3) return FF_SCRIPT;
    if (familyType == 4 || familyType == 5) return FF_DECORATIVE;
    if (familyType == 2) return (serifStyle >= 11 && serifStyle <= 13) ? FF_SWISS : FF_ROMAN;
    switch (f.FamilyClass >> 8) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7: return FF_ROMAN;
    case 8: return FF_SWISS;
    case 10: return FF_SCRIPT;
    case 9:
    case 12: return FF_DECORATIVE;
    default: return FF_DONTCARE;
    }
}

}  // namespace

// Some compared fields, such as lfOrientation and lfQuality, are left out. Equal records still
// hash alike, as QHash requires; records that differ only there collide and are told apart by
// operator==.
size_t qHash(const TLogFont& lf, size_t seed) {
    return qHashMulti(seed, lf.lfFaceName, lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfWeight,
                      lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet,
                      lf.lfPitchAndFamily);
}

// The order of the tests decides when several bits are set. Bitmap-only embedding (0x0200) comes
// first, since it rules out the outlines. After that the most permissive bit wins: 0x0006 passes
// the test for 0x0004 and gives OTM_EMBED_READONLY, not OTM_EMBED_RESTRICTED.
unsigned LicenceBits(std::uint16_t fsType) {
    if (fsType & 0x0200) return OTM_EMBED_RESTRICTED;
    if (fsType & 0x0008) return 0;                   // editable embedding
    if (fsType & 0x0004) return OTM_EMBED_READONLY;  // preview and print
    if (fsType & 0x0002) return OTM_EMBED_RESTRICTED;
    return 0;  // installable
}

// Each advance is rounded by itself, so a text's width is a sum of whole pixels. With 2048 units
// per em at 16 pixels, 1139 units give 8.9 and so 9. FFile and FScale must be set before the call.
int TFontInstance::ComputeAdvance(char32_t ch) const {
    if (IsControl(ch)) return 0;
    return Round(FFile->Advance(GlyphIndex(ch)) * FScale);
}

quint32 TFontInstance::GlyphIndex(char32_t ch) const { return FFile->GlyphIndex(ch); }

void RequireGuiApplication(const QString& work) {
    // The cast also yields null when there is no application object at all, so that case throws as
    // well.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw EInvalidOperation(
            QStringLiteral(
                "%1 needs a QGuiApplication: Qt loads fonts for drawing only through its "
                "GUI platform (QT_QPA_PLATFORM=offscreen serves a process without a display)")
                .arg(work));
}

const QRawFont& TFontInstance::RawFont() const {
    RequireGuiApplication(QStringLiteral("Drawing text"));
    // The check above stands outside call_once, so it runs on every call. The raw font is built
    // from the same bytes that are measured, which keeps its glyph indexes in step with
    // GlyphIndex.
    std::call_once(FRawFontOnce,
                   [this] { FRawFont = QRawFont(FFile->Data, FEm, QFont::PreferNoHinting); });
    return FRawFont;
}

const QRawFont& TFontInstance::EmbeddableRawFont() const {
    // RawFont uses a different once flag, so the nested call cannot deadlock. If it throws, this
    // flag stays unset and a later call starts afresh.
    std::call_once(FEmbeddableRawFontOnce, [this] {
        const QRawFont& fromBytes = RawFont();
        QFont font(FFaceName);
        font.setStyleName(FStyleName);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::NoFontMerging);
        QRawFont fromFile = QRawFont::fromFont(font);
        // Glyph indexes and metrics come from this file, so only the very same face will do: its
        // header (checksum, revision, dates) and glyph count must match.
        const QByteArray header = fromBytes.fontTable("head");
        const bool same = fromFile.isValid() && !header.isEmpty() &&
                          fromFile.fontTable("head") == header &&
                          fromFile.fontTable("maxp") == fromBytes.fontTable("maxp");
        // The font was looked up without a size, so it still has to be brought to the em size of
        // this instance.
        if (same) fromFile.setPixelSize(FEm);
        FEmbeddableRawFont = same ? fromFile : fromBytes;
    });
    return FEmbeddableRawFont;
}

int TFontInstance::Advance(char32_t ch) const {
    return ch < LatinCacheSize ? FLatinAdvances[ch] : ComputeAdvance(ch);
}

TABC TFontInstance::CharABC(char32_t ch) const {
    TABC abc;
    const int advance = Advance(ch);
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (IsControl(ch) || !FFile->GlyphBox(GlyphIndex(ch), xMin, yMin, xMax, yMax) || xMax <= xMin) {
        abc.abcC = advance;
        return abc;
    }
    abc.abcA = static_cast<int>(std::floor(xMin * FScale));
    abc.abcB =
        static_cast<unsigned>(std::max(0, static_cast<int>(std::ceil(xMax * FScale)) - abc.abcA));
    abc.abcC = advance - abc.abcA - static_cast<int>(abc.abcB);
    return abc;
}

// Visits each character once, at the index of its first UTF-16 unit. A surrogate pair is joined
// and its second unit skipped; a lone surrogate is measured under its own code.
template <class Visit>
void TFontInstance::ForEachAdvance(QStringView text, Visit visit) const {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            visit(i, Advance(QChar::surrogateToUcs4(c, text[i + 1])));
            ++i;
        } else {
            visit(i, Advance(c.unicode()));
        }
    }
}

std::vector<int> TFontInstance::Advances(QStringView text) const {
    // One entry per UTF-16 unit: the second half of a surrogate pair keeps the 0 set here, so the
    // entries still add up to the width.
    std::vector<int> result(text.size(), 0);
    ForEachAdvance(text, [&result](qsizetype i, int advance) { result[size_t(i)] = advance; });
    return result;
}

int TFontInstance::TextWidth(QStringView text) const {
    long long width = 0;  // a long text in a large font may pass the int range
    ForEachAdvance(text, [&width](qsizetype, int advance) { width += advance; });
    return SaturatedInt(width);
}

QByteArray TFontInstance::FontData() const { return FFile ? FFile->Data : QByteArray(); }

TFontEngine& TFontEngine::Instance() {
    // Deliberately never destroyed: the cache holds Qt font engines, which must not be released
    // after Qt's own statics at exit (nor after the QGuiApplication, which a program may leak).
    static TFontEngine* const engine = new TFontEngine;
    return *engine;
}

// Gives the family of the best-ranked candidate, or an empty string when there is none. The file
// is not opened here, so Realize may settle on a later candidate.
QString TFontEngine::MatchFace(const QString& family, bool bold, bool italic) {
    const std::vector<TMatch> candidates =
        FcCandidates(family, bold ? FW_BOLD : FW_NORMAL, italic, false);
    return candidates.empty() ? QString() : candidates.front().Family;
}

QString TFontEngine::FallbackFace(char32_t ch, const QString& family, bool bold, bool italic) {
    // For U+4E2D in bold upright "MS Sans Serif" the key is "20013|MS Sans Serif|10".
    const QString key = QString::number(ch) + u'|' + family + u'|' + QString::number(bold) +
                        QString::number(italic);
    {
        // FMutex is released before the search takes the fontconfig mutex, so the two are never
        // held together. Two threads may therefore search for the same key; the later insert
        // replaces the earlier.
        std::lock_guard lock(FMutex);
        if (auto it = FFallbacks.constFind(key); it != FFallbacks.constEnd()) return *it;
    }
    QString found, foundOutlines;
    {
        std::lock_guard lock(FcMutex());
        FcInit();
        FcPattern* pattern = FcPatternCreate();
        const QByteArray name = family.toUtf8();
        if (!name.isEmpty())
            FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(name.constData()));
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(bold ? FW_BOLD : FW_NORMAL));
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, FcChar32(ch));
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        // The pattern holds its own reference to the set, so this one can be given up at once.
        FcCharSetDestroy(wanted);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Trimming is off, unlike in FcCandidates. It would drop faces whose characters are
        // covered by better-ranked ones, and with them perhaps the first TrueType face that has
        // this character.
        if (FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
            // The best-ranked face with the character; one with TrueType outlines before others,
            // since only those can be measured and embedded.
            for (int i = 0; i < set->nfont && foundOutlines.isEmpty(); ++i) {
                FcCharSet* has = nullptr;
                // The character set returned here belongs to the font's pattern and must not be
                // destroyed.
                if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                    !FcCharSetHasChar(has, FcChar32(ch)))
                    continue;
                const TMatch m = MatchOf(set->fonts[i]);
                FcChar8* format = nullptr;
                const bool outlines =
                    FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                    qstrcmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
                if (found.isEmpty()) found = m.Family;
                if (outlines) foundOutlines = m.Family;
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pattern);
    }
    const QString face = foundOutlines.isEmpty() ? found : foundOutlines;
    std::lock_guard lock(FMutex);
    // An empty result is stored too, so a character that no face covers is searched for only once
    // per key.
    FFallbacks.insert(key, face);
    return face;
}

QStringList TFontEngine::Families() {
    std::lock_guard lock(FcMutex());
    FcInit();
    // An empty pattern matches every font, and the object set limits the answer to family names.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    QStringList names;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* s = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &s) == FcResultMatch)
            names << QString::fromUtf8(reinterpret_cast<char*>(s));
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    names.sort(Qt::CaseInsensitive);
    names.removeDuplicates();
    return names;
}

std::shared_ptr<const TFontInstance> TFontEngine::Realize(const TLogFont& lf) {
    const TLogFont& key = lf;
    const bool cached = CachesEnabled();
    // Read once, so that the lookup here and the insert at the end follow the same setting.
    if (cached) {
        std::lock_guard lock(FMutex);
        if (auto it = FCache.constFind(key); it != FCache.constEnd()) return *it;
    }

    const bool wantFixed = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    std::shared_ptr<const TFontFile> file;
    TMatch match;
    QString firstError;
    for (const TMatch& candidate :
         FcCandidates(lf.lfFaceName, lf.lfWeight, lf.lfItalic != 0, wantFixed)) {
        try {
            file = LoadFontFile(candidate.File, candidate.Index);
            match = candidate;
            break;
        } catch (const EInvalidFont& e) {
            // The first error is kept because it concerns the best match, which tells more than a
            // failure further down the list.
            if (firstError.isEmpty()) firstError = e.Message();
        }
    }
    if (!file)
        throw EInvalidFont(QStringLiteral("No usable font file matches the font '%1'. %2")
                               .arg(lf.lfFaceName, firstError));

    auto inst = std::shared_ptr<TFontInstance>(new TFontInstance());
    inst->FLogFont = lf;
    inst->FFaceName = match.Family;
    inst->FStyleName = match.Style;
    inst->FFilePath = match.File;
    inst->FFile = file;
    const TFontFile& f = *inst->FFile;

    const int cell = int(f.WinAscent) + int(f.WinDescent);
    // A negative height is the em itself; a positive one is the cell, scaled down to the em. With
    // WinAscent 1854, WinDescent 434 and 2048 units per em, height 16 gives 16 * 2048 / 2288 =
    // 14.3. The conversion to double comes before the negation, so even the smallest int can be
    // negated.
    inst->FEm = lf.lfHeight < 0 ? -double(lf.lfHeight)
                : lf.lfHeight > 0
                    ? (cell > 0 ? double(lf.lfHeight) * f.UnitsPerEm / cell : double(lf.lfHeight))
                    : DefaultEmPixels;
    // Heights from stored files may be anything; beyond this no device shows the text, and every
    // metric and advance stays well inside the int range.
    inst->FEm = std::min(inst->FEm, MaxEmPixels);
    inst->FScale = inst->FEm / f.UnitsPerEm;
    const double s = inst->FScale;

    TTextMetric& tm = inst->FMetric;
    tm.tmAscent = Round(f.WinAscent * s);
    tm.tmDescent = Round(f.WinDescent * s);
    // The height is the sum of the rounded parts, not a rounded sum, so ascent and descent always
    // add up to it. In the example above that is 13 + 3 = 16.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - Round(inst->FEm));
    const int hheaHeight = f.HheaAscender - f.HheaDescender;
    // HheaDescender is negative below the baseline, hence the subtraction in hheaHeight. The part
    // of the line gap that the Win cell already covers is taken off, and the result never drops
    // below 0.
    tm.tmExternalLeading = std::max(0, Round((f.HheaLineGap - (cell - hheaHeight)) * s));
    tm.tmAveCharWidth = Round(f.XAvgCharWidth * s);
    tm.tmMaxCharWidth = Round(f.AdvanceWidthMax * s);
    const bool faceBold = f.WeightClass >= 600;
    // The requested weight is reported only when bold has to be simulated; a face that is bold
    // already reports its own.
    tm.tmWeight = (lf.lfWeight >= 600 && !faceBold) ? lf.lfWeight : f.WeightClass;
    const bool faceItalic = (f.FsSelection & 0x0001) != 0 || f.ItalicAngle != 0;
    tm.tmItalic = (lf.lfItalic || faceItalic) ? 1 : 0;
    inst->FSimulatedBold = lf.lfWeight >= 600 && !faceBold;
    inst->FSimulatedItalic = lf.lfItalic && !faceItalic;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmFirstChar = std::uint8_t(f.FirstCharIndex <= 0xFF ? f.FirstCharIndex : 0x20);
    tm.tmLastChar = std::uint8_t(std::min<int>(f.LastCharIndex, 0xFF));
    // A first character of 32 gives 31; values up to 31 are used unchanged.
    tm.tmDefaultChar = tm.tmFirstChar > 31 ? std::uint8_t(tm.tmFirstChar - 1) : tm.tmFirstChar;
    const bool fixed = f.IsFixedPitch || f.Panose[3] == 9;
    // TMPF_FIXED_PITCH has an inverted sense on the platform: the bit is set for variable pitch.
    tm.tmPitchAndFamily =
        std::uint8_t((fixed ? 0 : TMPF_FIXED_PITCH) |
                     (f.HasGlyf ? TMPF_TRUETYPE | TMPF_VECTOR : TMPF_VECTOR) | FamilyOf(f, fixed));
    tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;

    TOutlineTextMetric& otm = inst->FOutline;
    // Copies the metrics, so every field of tm has to be final by now.
    otm.otmTextMetrics = tm;
    otm.otmRawFsType = f.FsType;
    otm.otmfsType = LicenceBits(f.FsType);
    otm.otmEMSquare = f.UnitsPerEm;
    otm.otmAscent = Round(f.TypoAscender * s);
    otm.otmDescent = Round(f.TypoDescender * s);
    otm.otmLineGap = Round(f.TypoLineGap * s);
    otm.otmsUnderscorePosition = Round(f.UnderlinePosition * s);
    // At least one pixel, or the underline of a small font would round to nothing.
    otm.otmsUnderscoreSize = std::max(1, Round(f.UnderlineThickness * s));
    otm.otmsStrikeoutPosition = Round(f.StrikeoutPosition * s);
    otm.otmsStrikeoutSize = std::max(1, Round(f.StrikeoutSize * s));
    // The angle is 16.16 fixed point and is wanted in tenths of a degree: -786432 is -12 degrees
    // and becomes -120.
    otm.otmItalicAngle = Round(f.ItalicAngle / 65536.0 * 10);
    // Font coordinates grow upwards, so the top edge comes from YMax and is larger than the bottom
    // one.
    otm.otmrcFontBox =
        TRect{Round(f.XMin * s), Round(f.YMax * s), Round(f.XMax * s), Round(f.YMin * s)};

    // ComputeAdvance needs FFile and FScale, so the table comes after them. It must be full before
    // the instance is shared, because Advance reads it without a lock.
    inst->FLatinAdvances.resize(LatinCacheSize);
    for (char32_t ch = 0; ch < LatinCacheSize; ++ch)
        inst->FLatinAdvances[ch] = inst->ComputeAdvance(ch);

    if (!cached) return inst;
    // The lock was not held while the file was loaded and measured, so the cache is checked again.
    // Returning the entry found there gives callers one shared instance, and the one built here is
    // dropped.
    std::lock_guard lock(FMutex);
    if (auto it = FCache.constFind(key); it != FCache.constEnd())
        return *it;  // another thread was quicker
    FCache.insert(key, inst);
    return inst;
}

}  // namespace klv
