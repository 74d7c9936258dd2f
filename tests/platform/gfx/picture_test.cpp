/*
 * Checks loading, saving and copying of pictures and bitmaps against small fixture files and
 * images built in memory. Bytes go into a TPicture, which picks a graphic class from the content,
 * or straight into a TBitmap; results are read back as pixels or as header fields of the saved
 * data. The size limit and the list of registered formats are shared by the whole program, so a
 * test that changes the limit restores it.
 */
#include "platform/gfx/Picture.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/DibPacker.h"
#include "platform/gfx/Rect.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

using namespace klv;

namespace {

// KLV_TEST_DATA is a string literal supplied by the build and joined to the folder name at compile
// time.
QString Fixture(const char* name) {
    return QStringLiteral(KLV_TEST_DATA "/gfx/") + QLatin1String(name);
}

// A file that cannot be opened gives an empty array. TPicture accepts that as an empty picture
// without an error, so a missing fixture is not reported here.
QByteArray ReadFixture(const char* name) {
    QFile file(Fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Qt keeps red in the high colour byte and TColor keeps it in the low one, so raw values must be
// converted before they are compared.
TColor PixelOf(const TBitmap& bitmap, int x, int y) {
    return FromQColor(QColor(bitmap.Image().pixel(x, y)));
}

// Bitmap headers are little-endian on disk, whatever the machine. The caller must pass an offset
// with four bytes left after it.
std::uint32_t U32At(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
std::uint16_t U16At(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Row 0 is red, lime, blue, black and white; row 1 stays white. Five columns do not fill a whole
// four-byte unit in most formats, so row padding is exercised too.
TBitmap PrimaryColours() {
    QImage image(5, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(2, 0, qRgb(0, 0, 255));
    image.setPixel(3, 0, qRgb(0, 0, 0));
    return TBitmap(image);
}

}  // namespace

TEST(Picture, LoadsEveryFormatFromFileStreamAndBytes) {
    struct {
        const char* File;
        int Width, Height;
        TColor TopLeft;
    } cases[] = {
        {"rgb4x3.bmp", 4, 3, clRed},
        {"rgb4x3.png", 4, 3, clRed},
        {"red1x1.gif", 1, 1, clRed},
    };
    for (const auto& c : cases) {
        TPicture fromFile;
        fromFile.LoadFromFile(Fixture(c.File));
        EXPECT_EQ(fromFile.Width(), c.Width) << c.File;
        EXPECT_EQ(fromFile.Height(), c.Height) << c.File;
        EXPECT_EQ(PixelOf(fromFile.Bitmap(), 0, 0), c.TopLeft) << c.File;

        // Opened afresh, so that the stream is read from its start.
        QFile file(Fixture(c.File));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TPicture fromStream;
        fromStream.LoadFromStream(file);
        EXPECT_EQ(fromStream.Bitmap().Image(), fromFile.Bitmap().Image()) << c.File;
    }
}

// JPEG is lossy, so the channels are checked against bounds rather than for an exact clRed.
TEST(Picture, JpegLoadsWithinCompressionTolerance) {
    TPicture picture;
    picture.LoadFromBytes(ReadFixture("red8x8.jpg"));
    ASSERT_EQ(picture.Width(), 8);
    const TColor c = PixelOf(picture.Bitmap(), 4, 4);
    EXPECT_GT(GetRValue(c), 240);
    EXPECT_LT(GetGValue(c), 16);
    EXPECT_LT(GetBValue(c), 16);
}

// Covers truncated files, signatures with nothing usable behind them, data of no known format, and
// headers with impossible values. 2^30 by 2^30 pixels would be 2^60, far too many to allocate.
TEST(Picture, CorruptDataGivesAClearErrorAndAnEmptyPicture) {
    const QByteArray png = ReadFixture("rgb4x3.png");
    QByteArray hugeBmp = ReadFixture("rgb4x3.bmp");
    qToLittleEndian<qint32>(1 << 30, hugeBmp.data() + 18);  // width
    qToLittleEndian<qint32>(1 << 30, hugeBmp.data() + 22);  // height
    QByteArray badBits = ReadFixture("rgb4x3.bmp");
    qToLittleEndian<quint16>(7, badBits.data() + 28);  // 7 bits per pixel does not exist
    // clang-format off
    const QByteArray cases[] = {
        png.left(png.size() / 2),
        QByteArray("BM this is not a bitmap"),
        QByteArray("\x89PNG\r\n\x1a\n", 8),
        QByteArray(64, '\xFF'),
        hugeBmp,
        badBits,
        ReadFixture("red8x8.jpg").left(40),
    };
    // clang-format on
    int i = 0;
    for (const QByteArray& bytes : cases) {
        TPicture picture;
        // Gives the picture content beforehand, so that being empty afterwards proves the failed
        // load cleared it. TMetafile differs here: it keeps its old content.
        picture.Bitmap().SetSize(3, 3);
        EXPECT_THROW(picture.LoadFromBytes(bytes), EInvalidGraphic) << "case " << i;
        EXPECT_TRUE(picture.Empty()) << "case " << i;
        ++i;
    }
}

TEST(Picture, PicturesStatingMoreThanTheLimitAreRefusedBeforeDecoding) {
    QByteArray tooTall = ReadFixture("rgb4x3.bmp");
    // Only the height is changed. The total of about 400000 pixels is modest, so it is the limit
    // on a side that has to catch this one.
    qToLittleEndian<qint32>(kMaxPictureSide + 1,
                            tooTall.data() + 22);  // 4 x 100001: few pixels, one long side
    const std::pair<const char*, QByteArray> cases[] = {
        {"59-byte bitmap stating 10944516 x 3 pixels", ReadFixture("fuzz/bmp-10944516x3.bmp")},
        {"a side longer than any page", tooTall},
    };
    for (const auto& [why, bytes] : cases) {
        TBitmap bitmap;
        // A plain try block is used because the message matters too: the error must name the size,
        // not some later decoding problem.
        try {
            bitmap.LoadFromBytes(bytes);
            ADD_FAILURE() << why << ": no error";
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("too large")))
                << why << ": " << e.Message().toStdString();
        }
        EXPECT_TRUE(bitmap.Empty()) << why;
    }
    // The limit is a setting: a 4 x 3 picture passes at 12 pixels and fails at 11.
    const qint64 saved = MaxPicturePixels();
    TBitmap bitmap;
    // The limit is inclusive, as 4 * 3 = 12 pixels still load.
    SetMaxPicturePixels(12);
    EXPECT_NO_THROW(bitmap.LoadFromBytes(ReadFixture("rgb4x3.png")));
    SetMaxPicturePixels(11);
    EXPECT_THROW(bitmap.LoadFromBytes(ReadFixture("rgb4x3.png")), EInvalidGraphic);
    // Put back before the remaining checks, as the setting is shared and later loads would fail at
    // 11 pixels.
    SetMaxPicturePixels(saved);
    EXPECT_EQ(saved, kDefaultMaxPicturePixels);
    EXPECT_THROW(SetMaxPicturePixels(0), ERangeError);
}

// The two classes differ on purpose-built empty input: a picture may hold nothing and saves as
// nothing, while a bitmap needs real data and raises an error.
TEST(Picture, EmptyInputIsAnEmptyPicture) {
    TPicture picture;
    picture.LoadFromBytes(QByteArray());
    EXPECT_TRUE(picture.Empty());
    EXPECT_TRUE(picture.SaveToBytes().isEmpty());
    TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromBytes(QByteArray()), EInvalidGraphic);
}

TEST(Picture, MissingFileRaisesOpenError) {
    TPicture picture;
    EXPECT_THROW(picture.LoadFromFile(Fixture("no-such-file.png")), EFOpenError);
}

TEST(Bitmap, SavesTheExactBmpBytesOfA24BitImage) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    TBitmap bitmap(image);
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    // Two 24-bit pixels take 6 bytes, padded to 8; with 54 bytes of headers the file has 62. Both
    // sides are compared as hex so that a mismatch can be read.
    const QByteArray expected = QByteArray::fromHex(
        "424d3e000000000000003600000028000000020000000100000001001800000000000800000"
        "0c40e0000c40e00000000000000000000"
        "0000ffff00000000");
    EXPECT_EQ(bitmap.SaveToBytes().toHex(), expected.toHex());
}

// Saves the same image in each format, checks the header fields and total size, then loads it
// back. One bit has room for two colours only, so just black and white are checked there. pfDevice
// is saved as 24-bit.
TEST(Bitmap, EveryPixelFormatRoundTripsThroughBmp) {
    struct {
        TPixelFormat Format;
        int Bits;
        int Compression;
        int Palette;
        bool KeepsColours;
        int Tolerance;  // 5-bit channels read back as 248 for 255
    } cases[] = {
        {TPixelFormat::pf1bit, 1, 0, 2, false, 0},  {TPixelFormat::pf4bit, 4, 0, 16, true, 0},
        {TPixelFormat::pf8bit, 8, 0, 256, true, 0}, {TPixelFormat::pf15bit, 16, 0, 0, true, 7},
        {TPixelFormat::pf16bit, 16, 3, 0, true, 7}, {TPixelFormat::pf24bit, 24, 0, 0, true, 0},
        {TPixelFormat::pf32bit, 32, 0, 0, true, 0}, {TPixelFormat::pfDevice, 24, 0, 0, true, 0},
    };
    // Compares channel by channel, since the difference of two whole colour values would mix the
    // channels.
    const auto near = [](TColor a, TColor b, int tolerance) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
               std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
               std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
    };
    for (const auto& c : cases) {
        TBitmap bitmap = PrimaryColours();
        bitmap.SetPixelFormat(c.Format);
        const QByteArray bytes = bitmap.SaveToBytes();
        // Rows are rounded up to 32 bits: at 24 bits, 5 * 24 = 120 bits become 128, or 16 bytes.
        // The 24-bit file is thus 54 + 2 * 16 = 86 bytes.
        const int stride = ((5 * c.Bits + 31) / 32) * 4;
        // Compression 3 stores three four-byte channel masks between the header and the pixels,
        // which moves the pixel offset from 54 to 66.
        const int masks = c.Compression == 3 ? 12 : 0;
        EXPECT_EQ(U16At(bytes, 28), c.Bits) << c.Bits;
        EXPECT_EQ(U32At(bytes, 30), std::uint32_t(c.Compression)) << c.Bits;
        EXPECT_EQ(U32At(bytes, 46), std::uint32_t(c.Palette)) << c.Bits;
        EXPECT_EQ(U32At(bytes, 10), std::uint32_t(54 + masks + 4 * c.Palette)) << c.Bits;
        EXPECT_EQ(bytes.size(), 54 + masks + 4 * c.Palette + 2 * stride) << c.Bits;

        TBitmap back;
        back.LoadFromBytes(bytes);
        ASSERT_EQ(back.Width(), 5);
        ASSERT_EQ(back.Height(), 2);
        EXPECT_EQ(PixelOf(back, 3, 0), clBlack) << c.Bits;
        EXPECT_TRUE(near(PixelOf(back, 4, 1), clWhite, c.Tolerance)) << c.Bits;
        if (c.KeepsColours) {
            EXPECT_TRUE(near(PixelOf(back, 0, 0), clRed, c.Tolerance)) << c.Bits;
            EXPECT_TRUE(near(PixelOf(back, 1, 0), clLime, c.Tolerance)) << c.Bits;
            EXPECT_TRUE(near(PixelOf(back, 2, 0), clBlue, c.Tolerance)) << c.Bits;
        }
    }
}

TEST(Bitmap, Dib24IsBottomUpWithRowsPaddedToFourBytes) {
    QImage image(1, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));  // top
    image.setPixel(0, 1, qRgb(0, 0, 255));  // bottom
    const TDib dib = TBitmap(image).Dib24();
    // An info block of 40 bytes is the bare header: 24-bit pixels need no palette.
    ASSERT_EQ(dib.Info.size(), 40);
    EXPECT_EQ(U32At(dib.Info, 0), 40u);
    EXPECT_EQ(qint32(U32At(dib.Info, 8)), 2);  // positive height: bottom-up
    EXPECT_EQ(U16At(dib.Info, 14), 24);
    // The blue bottom row comes first, each pixel is stored blue, green, red, and one zero byte
    // pads the 3 bytes to 4.
    EXPECT_EQ(dib.Bits.toHex(), QByteArray("ff000000"
                                           "0000ff00"));

    // Asks for rows 1 to 4 of a bitmap with two rows, so only row 1, the blue one, is left.
    const TRect part = Rect(0, 1, 1, 5);  // clipped to the bitmap
    const TDib bottom = TBitmap(image).Dib24(&part);
    EXPECT_EQ(bottom.Height, 1);
    EXPECT_EQ(bottom.Bits.toHex(), QByteArray("ff000000"));
}

// The bit count is the smallest whose palette holds the colours, unless the palette costs more
// than it saves. The 2 x 2 case takes 2 * 8 = 16 bytes at 24 bits, while four palette entries
// alone already take 16, before any pixels.
TEST(Bitmap, CompactDibKeepsEveryPixelInTheFewestBits) {
    struct {
        const char* Why;
        int Colours, Width, Height;
        int Bits;
        // clang-format off
    } cases[] = {
        {"one colour is a one-bit palette of it", 1, 32, 32, 1},
        {"two colours still fit one bit", 2, 32, 32, 1},
        {"three colours need four bits", 3, 32, 32, 4},
        {"sixteen colours fit four bits", 16, 32, 32, 4},
        {"seventeen colours need eight bits", 17, 32, 32, 8},
        {"256 colours fit eight bits", 256, 32, 32, 8},
        {"more than 256 colours stay 24-bit", 257, 32, 32, 24},
        {"a palette larger than the 24-bit pixels is not worth it", 4, 2, 2, 24},
    };
    // clang-format on
    for (const auto& c : cases) {
        QImage image(c.Width, c.Height, QImage::Format_RGB32);
        // Cycles through the colours so that each one occurs. Colour 256 wraps to red 0 and green
        // 255, just like colour 0, but its blue is 128 instead of 0, so 257 colours stay distinct.
        for (int i = 0; i < c.Width * c.Height; ++i)
            image.setPixel(i % c.Width, i / c.Width,
                           qRgb(i % c.Colours, 255 - i % c.Colours, (i % c.Colours) / 2));
        const TDib dib = TBitmap(image).CompactDib();
        EXPECT_EQ(U16At(dib.Info, 14), c.Bits) << c.Why;
        // Read back with Qt's own decoder rather than TBitmap. The palette image is converted
        // first, as images of different formats do not compare equal.
        const QImage back =
            QImage::fromData(BmpFileBytes(dib), "BMP").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(back, image) << c.Why;  // a reader of BMP files sees the same pixels
    }
}

TEST(Bitmap, SetSizeKeepsThePixelsThatRemainAndPadsWithWhite) {
    TBitmap bitmap = PrimaryColours();
    // From 5 x 2 to 7 x 1: row 1 is dropped and columns 5 and 6 are new, so they must be white.
    bitmap.SetSize(7, 1);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), clRed);
    EXPECT_EQ(PixelOf(bitmap, 6, 0), clWhite);
    EXPECT_THROW(bitmap.SetSize(-1, 4), ERangeError);
    // Each side alone is a plain int, but the area would be 2^40 pixels.
    EXPECT_THROW(bitmap.SetSize(1 << 20, 1 << 20), ERangeError);
    bitmap.SetSize(0, 0);
    EXPECT_TRUE(bitmap.Empty());
}

// Painting over the source after Assign must leave the copy red, so the two pictures may not share
// pixels. Assign also takes a bare graphic, not just another picture.
TEST(Picture, AssignCopiesTheGraphic) {
    TPicture a;
    a.Bitmap() = PrimaryColours();
    TPicture b;
    b.Assign(a);
    a.Bitmap().Canvas().Brush().SetColor(clYellow);
    a.Bitmap().Canvas().FillRect(Rect(0, 0, 5, 2));
    EXPECT_EQ(PixelOf(b.Bitmap(), 0, 0), clRed);
    EXPECT_EQ(PixelOf(a.Bitmap(), 0, 0), clYellow);
    TPicture c;
    c.Assign(PrimaryColours());
    EXPECT_EQ(c.Width(), 5);
}

TEST(Picture, SaveToFileWritesABmpAndFailsCleanly) {
    QTemporaryDir dir;
    TPicture picture;
    picture.Bitmap() = PrimaryColours();
    const QString path = dir.filePath(QStringLiteral("out.bmp"));
    picture.SaveToFile(path);
    TPicture back;
    back.LoadFromFile(path);
    EXPECT_EQ(PixelOf(back.Bitmap(), 2, 0), clBlue);
    // Saving does not create missing folders; it reports that the file could not be created.
    EXPECT_THROW(picture.SaveToFile(dir.filePath(QStringLiteral("missing/dir/out.bmp"))),
                 EFCreateError);
}

namespace {

// A graphic class of its own, registered for data starting with "TEST".
class TTagGraphic : public TGraphic {
public:
    bool Empty() const override { return FData.isEmpty(); }
    // The width is the number of bytes held, which lets a test see through TPicture that the data
    // arrived.
    int Width() const override { return int(FData.size()); }
    int Height() const override { return 1; }
    // Copies the object as its own class, so a holder that knows only TGraphic still gets a
    // TTagGraphic.
    std::unique_ptr<TGraphic> Clone() const override {
        return std::make_unique<TTagGraphic>(*this);
    }
    void LoadFromBytes(const QByteArray& bytes) override { FData = bytes; }
    QByteArray SaveToBytes() const override { return FData; }
    void Draw(TCanvas&, const TRect&) const override {}

private:
    QByteArray FData;
};

}  // namespace

// A format is registered as a name, a check on the data and a function that makes an empty
// graphic, which then loads the bytes. "TEST1234" is 8 bytes, hence the width. The registration is
// not undone here.
TEST(Picture, RegisteredFormatsAreChosenByContent) {
    TPicture::RegisterFormat(
        QStringLiteral("TTagGraphic"),
        [](const QByteArray& head) { return head.startsWith("TEST"); },
        [] { return std::unique_ptr<TGraphic>(std::make_unique<TTagGraphic>()); });
    TPicture picture;
    picture.LoadFromBytes(QByteArray("TEST1234"));
    EXPECT_NE(dynamic_cast<const TTagGraphic*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 8);
    EXPECT_EQ(picture.SaveToBytes(), QByteArray("TEST1234"));
    // The same picture object is reused, so this also shows that loading replaces a graphic of one
    // class with another.
    picture.LoadFromBytes(ReadFixture("rgb4x3.png"));  // built-in signatures still win for bitmaps
    EXPECT_NE(dynamic_cast<const TBitmap*>(picture.Graphic()), nullptr);
}
