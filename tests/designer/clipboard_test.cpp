// Copying and pasting controls: the stream form, the round trip into another band with fresh
// display names, unknown classes and malformed streams.
#include "designer/ControlClipboard.h"
#include "designer/DesignSurface.h"
#include "model/ControlRegistry.h"
#include "model/KlvLabel.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>
#include <QTest>

namespace klv {
namespace {

// Pasting finds classes by name, as the application's start-up registers them.
class ControlClipboard : public ::testing::Test {
protected:
    // Without the registration a paste would treat TKlvLabel as an unknown class and return null.
    void SetUp() override { RegisterReportModelClasses(); }
};

TEST_F(ControlClipboard, StreamStartsWithTheClassNameAsCountAndUtf16) {
    TKalvento report;
    TKlvBand* detail = report.GetBand(1);
    TKlvControl* label = detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo()));
    const QByteArray stream = ControlStream(*label);
    // The count 09 00 is 9 in little-endian order, followed by 9 characters of two bytes each, so
    // the header takes 2 + 18 = 20 bytes and the signature starts at offset 20. The explicit
    // length is needed because the literal contains zero bytes.
    EXPECT_EQ(stream.left(2 + 18), QByteArray("\x09\x00T\0K\0l\0v\0L\0a\0b\0e\0l\0", 20));
    EXPECT_EQ(stream.mid(20, 4), QByteArray("TPF0"));
}

TEST_F(ControlClipboard, CopyThenPasteIntoAnotherBandKeepsClassesAndPositionsWithFreshNames) {
    TKalvento report;
    TKlvDesignSurface surface;
    surface.SetReport(&report);
    TKlvBand* header = report.GetBand(0);
    TKlvControl* a = header->Object(header->AddElement(TKlvLabel::StaticClassInfo()));
    a->SetLeft(33);
    a->SetTop(7);
    a->SetWidth(77);
    a->Frame().SetDrawTop(true);
    a->SetSelected(true);
    // The key press copies what is selected, so the label has to be selected before it.
    QTest::keyClick(&surface, Qt::Key_C, Qt::ControlModifier);
    surface.PasteFromClipboard(2);
    ASSERT_EQ(report.GetBand(2)->ObjectCount(), 1);
    TKlvControl* copy = report.GetBand(2)->Object(0);
    EXPECT_EQ(copy->ClassName(), QStringLiteral("TKlvLabel"));
    EXPECT_EQ(QRect(copy->Left(), copy->Top(), copy->Width(), copy->Height()),
              QRect(33, 7, 77, a->Height()));
    EXPECT_TRUE(copy->Frame().DrawTop());
    // A paste moves the selection to the copy, and the original loses it.
    EXPECT_TRUE(copy->Selected());
    EXPECT_FALSE(a->Selected());
    EXPECT_NE(copy->DisplayName(), a->DisplayName());
    // Cut takes the original away; a paste still brings it back.
    report.SelectElements(TKlvSelectMode::kvUnSelect);
    // With only the original selected, the cut leaves the copy in band 2 alone and takes the
    // header's count from 1 to 0.
    a->SetSelected(true);
    surface.CutToClipboard();
    EXPECT_EQ(header->ObjectCount(), 0);
    surface.PasteFromClipboard(0);
    EXPECT_EQ(header->ObjectCount(), 1);
}

TEST_F(ControlClipboard, UnknownClassCreatesNothingAndABadStreamFailsCleanly) {
    TKalvento report;
    TKlvBand* detail = report.GetBand(1);
    // A count of 3, six bytes of name and the four-byte signature make 12 bytes. An unknown name
    // gives null, not an exception.
    const QByteArray unknown("\x03\x00X\0Y\0Z\0TPF0", 12);
    EXPECT_EQ(PasteControlStream(unknown, *detail), nullptr);
    EXPECT_EQ(detail->ObjectCount(), 0);
    TKlvControl* label = detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo()));
    // The header and signature take 24 bytes, so 6 bytes of the label's data remain. The class is
    // found and reading fails only inside its data.
    const QByteArray cut = ControlStream(*label).left(30);
    EXPECT_THROW(PasteControlStream(cut, *detail), EReadError);
    EXPECT_EQ(detail->ObjectCount(), 1);  // the half-read copy is gone again
    // The count announces 0x50 = 80 characters, but a single byte follows.
    EXPECT_THROW(PasteControlStream(QByteArray("\x50\x00T", 3), *detail), EReadError);
    // The pack announces two streams and a first length of 5, but only two bytes are left.
    EXPECT_THROW(UnpackStreams(QByteArray("\x02\0\0\0\x05\0\0\0ab", 10)), EReadError);
    // The empty middle entry must come back as an entry of its own and not be dropped.
    const std::vector<QByteArray> streams = {"one", "", "three"};
    EXPECT_EQ(UnpackStreams(PackStreams(streams)), streams);
}

}  // namespace
}  // namespace klv
