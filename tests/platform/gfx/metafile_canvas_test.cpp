// Recording: what the canvas writes for drawing calls, read back through the enumerator.

#include "EmfTestSupport.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfTextRecord.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/MetafileCanvas.h"

namespace klv {
namespace {

using T = TEmfRecordType;
// Records carry their type as a plain number, so the typed enumerators are converted before
// comparing.
constexpr uint32_t R(T type) { return EmfType(type); }

// Sets the style even when it is not bold, so that a bold left over from an earlier call on the
// same canvas is cleared.
void SetArial(TCanvas& canvas, int height, bool bold) {
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetHeight(height);
    canvas.Font().SetStyle(bold ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
}

// Checks the full record sequence. The font and pen are created only when a drawing call first
// needs them, and each TextOut also writes a move of the current position. The second text reuses
// the selected font, so only the background mode comes before it. At the end the stock objects are
// selected back before the two created objects are deleted.
TEST(MetafileCanvas, RecordedPageEnumeratesBackToTheSameRecords) {
    TMetafile page;
    // The size is given to the page before the canvas is made, and the inner scope ends the
    // recording. The page is read only after that, when its bytes are complete.
    page.SetWidth(200);
    page.SetHeight(100);
    {
        TMetafileCanvas canvas(page, nullptr, QStringLiteral("Maker"), QStringLiteral("Page 1"));
        SetArial(canvas, -16, true);
        canvas.TextOut(10, 20, QStringLiteral("Hi"));
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        canvas.Rectangle(5, 5, 50, 40);
        canvas.TextOut(10, 60, QStringLiteral("Hi"));
    }
    const std::vector<uint32_t> expected{
        R(T::EMR_HEADER),       R(T::EMR_EXTCREATEFONTINDIRECTW),
        R(T::EMR_SELECTOBJECT), R(T::EMR_EXTTEXTOUTW),
        R(T::EMR_MOVETOEX),     R(T::EMR_CREATEPEN),
        R(T::EMR_SELECTOBJECT), R(T::EMR_SELECTOBJECT),
        R(T::EMR_RECTANGLE),                         // stock NULL_BRUSH
        R(T::EMR_SETBKMODE),                         // clear brush: transparent text
        R(T::EMR_EXTTEXTOUTW),  R(T::EMR_MOVETOEX),  // same font: no new object
        R(T::EMR_SELECTOBJECT), R(T::EMR_SELECTOBJECT),
        R(T::EMR_SELECTOBJECT),  // stock objects back
        R(T::EMR_DELETEOBJECT), R(T::EMR_DELETEOBJECT),
        R(T::EMR_EOF)};
    EXPECT_EQ(test::RecordTypes(page), expected);
    EXPECT_EQ(page.CreatedBy(), QStringLiteral("Maker"));
    EXPECT_EQ(page.Description(), QStringLiteral("Page 1"));
    EXPECT_EQ(page.Width(), 200);
    EXPECT_EQ(page.Height(), 100);
    // The record count includes the header and the end record, and the byte count covers the whole
    // file.
    EXPECT_EQ(page.Header().Records, expected.size());
    EXPECT_EQ(page.Header().Bytes, static_cast<uint32_t>(page.Data().size()));
    // Two objects were created, the font and the pen; the third handle is index 0, which the
    // format reserves for the metafile itself.
    EXPECT_EQ(page.Header().Handles, 3);
}

// The enumerator keeps the device state up to date while it walks the records, so a callback on a
// text record can ask the device which font that text is drawn in.
TEST(MetafileCanvas, ReferenceDeviceReportsTheSelectedFontAtEachText) {
    TMetafile page;
    TFont probe;
    {
        TMetafileCanvas canvas(page, nullptr, QString(), QString());
        SetArial(canvas, -16, true);
        canvas.TextOut(0, 0, QStringLiteral("A"));
        // Copied while the bold font is still set, because the canvas font changes next and the
        // canvas is gone by the time of the comparison.
        probe.Assign(canvas.Font());
        SetArial(canvas, -12, false);
        canvas.TextOut(0, 20, QStringLiteral("B"));
    }
    std::vector<std::pair<QString, TLogFont>> texts;
    TReferenceDevice device;
    EnumerateMetafile(page, device,
                      [&texts](const TEmfRecord& r, THandleTable&, TReferenceDevice& d) {
                          // The font is read inside the callback, since the device moves on to
                          // later selections as the walk continues.
                          if (r.Type() == R(T::EMR_EXTTEXTOUTW))
                              texts.emplace_back(TEmfTextRecord(r).Text(), d.Font());
                          return true;
                      });
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].first, QStringLiteral("A"));
    EXPECT_EQ(texts[0].second, probe.LogFont());
    EXPECT_EQ(texts[0].second.lfWeight, FW_BOLD);
    EXPECT_EQ(texts[1].second.lfHeight, -12);
    EXPECT_EQ(texts[1].second.lfFaceName, QStringLiteral("Arial"));
}

// A recorded text stores one advance per character. With no advances given, they come from the
// font's layout. With too few, the given ones are used first and the layout fills the rest: {9, 9}
// for "Wide" yields 9, 9 and then the measured third and fourth values.
TEST(MetafileCanvas, TextAdvancesAreThoseOfTheLayout) {
    TMetafile page;
    std::vector<int> measured;
    const int given[] = {9, 9};
    {
        TMetafileCanvas canvas(page, nullptr, QString(), QString());
        SetArial(canvas, -16, false);
        // Measured on the recording canvas itself, after the font is set, so both sides use the
        // same font at the same resolution.
        measured = canvas.FontInstance().Advances(QStringLiteral("Wide"));
        canvas.ExtTextOut(0, 0, 0, nullptr, QStringLiteral("Wide"), {});
        canvas.ExtTextOut(0, 20, 0, nullptr, QStringLiteral("Wide"), given);  // first two given
    }
    std::vector<std::vector<int>> dxs;
    TReferenceDevice device;
    EnumerateMetafile(page, device, [&dxs](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
        if (r.Type() == R(T::EMR_EXTTEXTOUTW)) {
            const std::vector<int32_t> spacing = TEmfTextRecord(r).Spacing();
            dxs.emplace_back(spacing.begin(), spacing.end());
        }
        return true;
    });
    ASSERT_EQ(dxs.size(), 2u);
    EXPECT_EQ(dxs[0], measured);
    EXPECT_EQ(dxs[1], (std::vector<int>{9, 9, measured[2], measured[3]}));
}

// Twenty rounds alternate between two fonts and two brushes. Objects are found again by value, so
// there are two creations of each kind and four deletions in all, however often the selection
// changes. Each FillRect is recorded as a BITBLT, which gives the twenty.
TEST(MetafileCanvas, ObjectsAreCreatedOncePerValueAndReselected) {
    TMetafile page;
    {
        TMetafileCanvas canvas(page, nullptr, QString(), QString());
        for (int i = 0; i < 20; ++i) {
            SetArial(canvas, i % 2 ? -12 : -16, false);
            canvas.Brush().SetColor(i % 2 ? clRed : clBlue);
            canvas.TextOut(0, i * 10, QStringLiteral("x"));
            canvas.FillRect({0, 0, 5, 5});
        }
    }
    const std::vector<uint32_t> types = test::RecordTypes(page);
    const auto count = [&types](T type) { return std::count(types.begin(), types.end(), R(type)); };
    EXPECT_EQ(count(T::EMR_EXTCREATEFONTINDIRECTW), 2);
    EXPECT_EQ(count(T::EMR_CREATEBRUSHINDIRECT), 2);
    EXPECT_EQ(count(T::EMR_BITBLT), 20);
    EXPECT_EQ(count(T::EMR_DELETEOBJECT), 4);
}

// Uses twenty more brushes than the cache may hold. Old brushes must be deleted during the
// recording and their indexes reused, or the handle count would grow with the number of colours.
// Every brush is still created once and deleted once, whether it is evicted or lasts to the end.
TEST(MetafileCanvas, ManyDistinctObjectsStayWithinTheCacheLimit) {
    TMetafile page;
    constexpr int kColours = TMetafileCanvas::kMaxObjectsPerKind + 20;
    {
        TMetafileCanvas canvas(page, nullptr, QString(), QString());
        for (int i = 0; i < kColours; ++i) {
            canvas.Brush().SetColor(RGB(i, 0, 0));
            // Setting the colour alone writes no brush; this fill makes the canvas create and
            // select it.
            canvas.FillRect({i, 0, i + 1, 1});
        }
    }
    ValidateMetafile(page.Data());  // every index stays inside the header's table
    // The extra one is the reserved index 0.
    EXPECT_LE(page.Header().Handles, TMetafileCanvas::kMaxObjectsPerKind + 1);
    const std::vector<uint32_t> types = test::RecordTypes(page);
    EXPECT_EQ(std::count(types.begin(), types.end(), R(T::EMR_CREATEBRUSHINDIRECT)), kColours);
    EXPECT_EQ(std::count(types.begin(), types.end(), R(T::EMR_DELETEOBJECT)), kColours);
}

// RestoreDC changes the selected font in the file, so the canvas must also go back to what it knew
// at the save. If it still believed the -20 font was selected after the second restore, it would
// skip the selection for "e" and that text would play back at -10.
TEST(MetafileCanvas, EachTextIsDrawnInItsOwnFontAcrossSaveAndRestore) {
    TMetafile page;
    {
        TMetafileCanvas canvas(page, nullptr, QString(), QString());
        SetArial(canvas, -10, false);
        canvas.TextOut(0, 0, QStringLiteral("a"));
        canvas.SaveDC();
        canvas.Font().SetHeight(-20);
        canvas.TextOut(0, 20, QStringLiteral("b"));
        canvas.RestoreDC(-1);  // the file selects the -10 font again
        canvas.TextOut(0, 40, QStringLiteral("c"));
        canvas.SaveDC();
        canvas.Font().SetHeight(-20);
        canvas.TextOut(0, 60, QStringLiteral("d"));
        canvas.RestoreDC(-1);
        canvas.Font().SetHeight(-20);  // the font drawn last before the restore, to select again
        canvas.TextOut(0, 80, QStringLiteral("e"));
        TFont same = canvas.Font();
        canvas.SetFont(same);  // assigned again, unchanged: no new selection
        canvas.TextOut(0, 100, QStringLiteral("f"));
    }
    std::vector<int> heights;
    TReferenceDevice device;
    EnumerateMetafile(page, device,
                      [&heights](const TEmfRecord& r, THandleTable&, TReferenceDevice& d) {
                          if (r.Type() == R(T::EMR_EXTTEXTOUTW))
                              heights.push_back(d.Font().lfHeight);
                          return true;
                      });
    EXPECT_EQ(heights, (std::vector<int>{-10, -20, -10, -20, -20, -20}));
    const std::vector<uint32_t> types = test::RecordTypes(page);
    // Restoring a state does not delete objects, so the -20 font made inside the first save is
    // selected again later without a second creation.
    EXPECT_EQ(std::count(types.begin(), types.end(), R(T::EMR_EXTCREATEFONTINDIRECTW)), 2);
    EXPECT_EQ(std::count(types.begin(), types.end(), R(T::EMR_SELECTOBJECT)),
              4 + 1);  // a, b, d, e; the stock font at the end
}

// The restore record itself brings back the old text colour. Black is never written, as it is the
// device's starting colour, so the only colour record is the red one for "b".
TEST(MetafileCanvas, StateAfterRestoreDCIsTheSavedOneWithoutRewritingIt) {
    TMetafile page;
    {
        TMetafileCanvas canvas(page, nullptr, QString(), QString());
        SetArial(canvas, -16, false);
        canvas.TextOut(0, 0, QStringLiteral("a"));
        canvas.SaveDC();
        canvas.SetTextColor(clRed);
        canvas.TextOut(0, 20, QStringLiteral("b"));
        canvas.RestoreDC(-1);
        canvas.TextOut(0, 40, QStringLiteral("c"));
    }
    std::vector<uint32_t> colours;
    TReferenceDevice device;
    EnumerateMetafile(page, device,
                      [&colours](const TEmfRecord& r, THandleTable&, TReferenceDevice& d) {
                          if (r.Type() == R(T::EMR_EXTTEXTOUTW)) colours.push_back(d.TextColor());
                          return true;
                      });
    EXPECT_EQ(colours, (std::vector<uint32_t>{0x000000, 0x0000FF, 0x000000}));
    const std::vector<uint32_t> types = test::RecordTypes(page);
    EXPECT_EQ(std::count(types.begin(), types.end(), R(T::EMR_SETTEXTCOLOR)), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), R(T::EMR_RESTOREDC)), 1);
}

// Both calls draw the same 3 x 2 bitmap. The first target is also 3 x 2, while the second is 6 x 4
// and needs scaling, which selects the other record type.
TEST(MetafileCanvas, ScaledBitmapsAreRecordedInTheFewestBitsAndCopiesInTwentyFour) {
    TBitmap bitmap(3, 2);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect({0, 0, 3, 2});
    TMetafile page;
    {
        TMetafileCanvas canvas(page, nullptr, QString(), QString());
        canvas.CopyRect({10, 10, 13, 12}, bitmap, {0, 0, 3, 2});  // same size: BITBLT
        canvas.StretchDraw({20, 20, 26, 24}, bitmap);             // scaled: STRETCHDIBITS
    }
    std::vector<std::pair<uint32_t, uint16_t>> pictures;  // type, biBitCount
    TReferenceDevice device;
    EnumerateMetafile(page, device,
                      [&pictures](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
                          // The value at 84, or 48 for the stretched record, is the offset of the
                          // bitmap header within the record; the bit count lies 14 bytes into that
                          // header.
                          if (r.Type() == R(T::EMR_BITBLT))
                              pictures.emplace_back(r.Type(), r.U16(r.U32(84) + 14));
                          if (r.Type() == R(T::EMR_STRETCHDIBITS))
                              pictures.emplace_back(r.Type(), r.U16(r.U32(48) + 14));
                          return true;
                      });
    // One colour: a one-bit palette of it. A copy stays 24-bit, as a player may paint a one-bit
    // source of a copy in the text and background colours.
    const std::vector<std::pair<uint32_t, uint16_t>> expected{{R(T::EMR_BITBLT), 24},
                                                              {R(T::EMR_STRETCHDIBITS), 1}};
    EXPECT_EQ(pictures, expected);
    // Bounds include their last pixel. The second target ends before 26 and 24, so the union of
    // both pictures reaches 25 and 23.
    EXPECT_EQ(page.Header().Bounds, QRect(QPoint(10, 10), QPoint(25, 23)));
}

}  // namespace
}  // namespace klv
