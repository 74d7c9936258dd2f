/*
 * Checks the binary component stream in both directions: the exact bytes TWriter produces, and
 * what TReader rebuilds from them or reports when they are wrong. Many tests write SampleTree with
 * ComponentResource and then read, cut or patch the result, while the error tests assemble small
 * streams from hex so that one chosen element is at fault. ComponentResource puts a resource
 * header in front of the data; WriteComponent and ReadComponent work on the bare stream that
 * starts with TPF0. The fixture keeps a TTestClassesRegistered alive during a test, because the
 * reader looks up child classes by name.
 */
#include "platform/core/StreamReader.h"
#include "platform/core/StreamWriter.h"

#include "platform/core/ResourceHeader.h"
#include "tests/platform/core/TestClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace klv {
namespace {

using test::TTestAlign;
using test::TTestControl;
using test::TTestItem;
using test::TTestPanel;
using test::TTestStyle;
using test::TTestStyles;

// Zero bytes in the expected data have to go through here: a plain literal added to a QByteArray
// ends at its first zero byte. fromHex also skips characters that are not hex digits.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

template <class T = TComponent>
std::unique_ptr<T> ReadResource(const QByteArray& bytes, const TReadOptions& options = {}) {
    // The label given to the cursor is the name of the data being read; the end check below makes
    // sure the reader consumes the closing terminators too.
    TByteCursor cursor(bytes, "component stream");
    auto root = TReader::ReadComponentResource(cursor, options);
    EXPECT_TRUE(cursor.AtEnd());
    return std::unique_ptr<T>(dynamic_cast<T*>(root.release()));
}

// The message of the EReadError that reading the bare stream `data` raises.
QString ReadFailure(const QByteArray& data, const TReadOptions& options = {}) {
    // Catches EReadError alone, so an exception of an unrelated type still fails the calling test.
    TByteCursor cursor(data);
    try {
        TReader::ReadComponent(cursor, options);
    } catch (const EReadError& e) {
        return e.Message();
    }
    // Reached when the read succeeds; a caller expecting a message then sees a mismatch instead of
    // an empty string.
    return "no error";
}

class StreamTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object per test, so this is constructed before the body runs
    // and destroyed after it.
    test::TTestClassesRegistered Registered;

    // A panel with a nested font, a collection, a reference between children, binary data and
    // values of every kind.
    static std::unique_ptr<TTestPanel> SampleTree() {
        // The children below are created with plain new and passed their owner, so the panel held
        // here is the one object a caller has to manage.
        auto panel = std::make_unique<TTestPanel>();
        panel->SetName("Panel1");
        panel->SetWidth(640);
        panel->Font()->SetName("Courier New");
        panel->Font()->SetStyle(
            TTestStyles().Include(TTestStyle::tsBold).Include(TTestStyle::tsUnderline));
        auto* label = new TTestControl(panel.get());
        label->SetName("Label1");
        label->SetLeft(-3);
        // 2 to the power 40 does not fit in 32 bits, which forces the 64-bit integer encoding.
        label->SetBig(int64_t{1} << 40);
        label->SetAlignment(TTestAlign::taRight);
        label->SetVisible(false);
        // 0.1 has no exact binary form, so the equality check after reading passes only if the
        // conversion loses no bits.
        label->SetRatio(0.1);
        label->SetStamp(45000.75);
        // Characters outside ASCII make the writer choose vaWString.
        label->SetCaption(QString::fromUtf8("Grüße, Привет"));
        // Six bytes, with a zero first and 0xFF third, show that binary data is neither cut at a
        // zero nor treated as text.
        label->SetPicture(QByteArray("\x00\x01\xFFpng", 6));
        label->SetColor(0);  // written as clBlack
        label->Lines().SetText("one\ntwo");
        auto* item = static_cast<TTestItem*>(label->Items().Add());
        item->SetCaption("first");
        item->SetValue(70000);
        // A second item left as created covers an item whose caption is empty, and checks that it
        // still counts as an item.
        label->Items().Add();
        auto* inner = new TTestPanel(panel.get());
        inner->SetName("Inner");
        auto* deep = new TTestControl(inner);
        deep->SetName("Deep");
        // The link leads from a grandchild to a child in another branch, so it has to be looked up
        // across the tree and not just among siblings.
        deep->SetLink(label);
        return panel;
    }
};

TEST_F(StreamTest, TinyComponentHasExactBytes) {
    TTestControl c;
    c.SetName("C1");
    c.SetLeft(5);
    c.SetCaption("Hi");
    // Numbers are little-endian: 3010 is the flags word 0x1030. The size 0x29 is 41: 4 for TPF0,
    // 13 for the class name with its length byte, 3 for the name, 7 for Left, 12 for Caption and 2
    // terminators.
    const QByteArray expected = Hex("FF0A00") + "TTESTCONTROL" +
                                Hex("00"
                                    "3010"
                                    "29000000") +  // header, 41 data bytes
                                "TPF0" +
                                Hex("0C") + "TTestControl" + Hex("02") + "C1" +  // class, name
                                Hex("04") + "Left" + Hex("0205") +               // vaInt8 5
                                Hex("07") + "Caption" + Hex("0602") + "Hi" +     // vaString "Hi"
                                Hex("00") +  // end of properties
                                Hex("00");   // end of children
    // Compared as spaced hex so that a mismatch can be read in the test output.
    EXPECT_EQ(TWriter::ComponentResource(c).toHex(' '), expected.toHex(' '));
}

TEST_F(StreamTest, ValuesUseTheSmallestFittingEncoding) {
    // An integer takes the narrowest type that holds it: 127 is 02 7F, but 128 needs 03 80 00. A
    // string of 256 characters no longer fits a one-byte length and gets a four-byte one, 00 01 00
    // 00. Wide strings count UTF-16 units, so the two characters give 2 and four data bytes. An
    // extended has 8 mantissa bytes with an explicit leading 1 bit, then sign and exponent: -2.5
    // is -1.25 times 2, giving mantissa A0 at the top and exponent 0x4000 plus the sign bit,
    // stored as 00 C0.
    struct Case {
        const char* rule;
        TStreamValue value;
        QByteArray bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"int8 upper bound", TStreamValue::Integer(127), Hex("027F")},
        {"int8 lower bound", TStreamValue::Integer(-128), Hex("0280")},
        {"int16 just above int8", TStreamValue::Integer(128), Hex("038000")},
        {"int32 just above int16", TStreamValue::Integer(32768), Hex("0400800000")},
        {"int64 just above int32", TStreamValue::Integer(int64_t{1} << 31), Hex("130000008000000000")},
        {"ASCII text is vaString", TStreamValue::String("ab"), Hex("06026162")},
        {"long ASCII text is vaLString", TStreamValue::String(QString(256, 'x')),
         Hex("0C00010000") + QByteArray(256, 'x')},
        {"non-ASCII text is vaWString", TStreamValue::String(QString::fromUtf8("é€")), Hex("1202000000E900AC20")},
        {"true", TStreamValue::Boolean(true), Hex("09")},
        {"set", TStreamValue::Set({"a", "bc"}), Hex("0B0161026263" "00")},
        {"extended 1.0", TStreamValue::Extended(1.0), Hex("05" "0000000000000080" "FF3F")},
        {"extended -2.5", TStreamValue::Extended(-2.5), Hex("05" "00000000000000A0" "00C0")},
        {"binary", TStreamValue::Binary(Hex("00FF")), Hex("0A0200000000FF")},
    };
    // clang-format on
    for (const Case& c : cases) {
        QByteArray out;
        EncodeValue(out, c.value);
        EXPECT_EQ(out.toHex(), c.bytes.toHex()) << c.rule;
        TByteCursor cursor(out);
        const TStreamValue back = ParseValue(cursor, 0, 64);
        EXPECT_TRUE(cursor.AtEnd()) << c.rule;
        // Fields the type does not use are compared as well, so the parser has to leave them as
        // the TStreamValue factory functions do.
        EXPECT_EQ(back.Type, c.value.Type) << c.rule;
        EXPECT_EQ(back.Int, c.value.Int) << c.rule;
        EXPECT_EQ(back.Text, c.value.Text) << c.rule;
        EXPECT_EQ(back.Elements, c.value.Elements) << c.rule;
        EXPECT_EQ(back.Bytes, c.value.Bytes) << c.rule;
        EXPECT_EQ(back.Float, c.value.Float) << c.rule;
    }
}

TEST_F(StreamTest, ExtendedFloatsRoundTripExactly) {
    // 5e-324 is the smallest subnormal double. The wider exponent of the extended format holds it
    // as a normal number, so it must be normalised on the way out and denormalised on the way
    // back.
    const double values[] = {0.0,
                             -0.0,
                             0.1,
                             1e300,
                             -1e-300,
                             5e-324,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity()};
    for (double v : values) {
        const auto bytes = DoubleToExtended(v);
        const double back = ExtendedToDouble(bytes.data());
        EXPECT_EQ(back, v) << v;
        // 0.0 equals -0.0 in the comparison above, so a lost sign would show up only here.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
    }
    // NaN is unequal to itself and cannot go through the loop's comparison.
    EXPECT_TRUE(std::isnan(ExtendedToDouble(DoubleToExtended(std::nan("")).data())));
}

TEST_F(StreamTest, TreeRoundTripsWithEveryKindOfValue) {
    const auto original = SampleTree();
    const QByteArray bytes = TWriter::ComponentResource(*original);
    // 05 and the second 07 are the lengths of the two names; the first 07 marks an identifier.
    // Color 0 is therefore stored by name, not as the integer 0.
    EXPECT_TRUE(bytes.contains(Hex("05") + "Color" + Hex("0707") + "clBlack"));  // a named integer
    // 0D is the length of Lines.Strings, 01 opens a list, and 06 03 starts a three-character
    // string.
    EXPECT_TRUE(bytes.contains(Hex("0D") + "Lines.Strings" +
                               Hex("01"
                                   "0603") +
                               "one"));  // a defined list
    const auto panel = ReadResource<TTestPanel>(bytes);
    // ASSERT ends the test here, since the lines that follow would dereference a null pointer.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Panel1");
    EXPECT_EQ(panel->Width(), 640);
    EXPECT_EQ(panel->Font()->Name(), "Courier New");
    EXPECT_EQ(panel->Font()->Style(), original->Font()->Style());
    ASSERT_EQ(panel->ComponentCount(), 2);
    auto* label = dynamic_cast<TTestControl*>(panel->Components(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Name(), "Label1");
    EXPECT_EQ(label->Left(), -3);
    EXPECT_EQ(label->Big(), int64_t{1} << 40);
    EXPECT_EQ(label->Alignment(), TTestAlign::taRight);
    EXPECT_FALSE(label->Visible());
    EXPECT_EQ(label->Ratio(), 0.1);
    EXPECT_EQ(label->Stamp(), 45000.75);
    EXPECT_EQ(label->Caption(), QString::fromUtf8("Grüße, Привет"));
    EXPECT_EQ(label->Picture(), QByteArray("\x00\x01\xFFpng", 6));
    EXPECT_EQ(label->Color(), 0);
    EXPECT_EQ(label->Lines().Count(), 2);
    EXPECT_EQ(label->Lines().Strings(1), "two");
    ASSERT_EQ(label->Items().Count(), 2);
    EXPECT_EQ(label->Items().ItemAs<TTestItem>(0)->Caption(), "first");
    EXPECT_EQ(label->Items().ItemAs<TTestItem>(0)->Value(), 70000);
    EXPECT_EQ(label->Items().ItemAs<TTestItem>(1)->Caption(), "");
    auto* inner = dynamic_cast<TTestPanel*>(panel->Components(1));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->ComponentCount(), 1);
    auto* deep = dynamic_cast<TTestControl*>(inner->Components(0));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->Link(), label);  // reference resolved inside the tree
    // A component two levels below the root must be counted as loaded exactly once, and its
    // loading state must be cleared by the time the read returns.
    EXPECT_EQ(deep->LoadedCount, 1);
    EXPECT_FALSE(deep->HasState(TComponentStateFlag::csLoading));
    // Comparing the bytes covers values that were not checked one by one above, such as the value
    // of the second item.
    EXPECT_EQ(TWriter::ComponentResource(*panel), bytes);  // and writes back identically
}

TEST_F(StreamTest, ResourceHeaderNamesTheClassInUpperCase) {
    const QByteArray bytes = TWriter::ComponentResource(*SampleTree());
    TByteCursor cursor(bytes);
    const TResourceHeader header = ReadResourceHeader(cursor);
    EXPECT_EQ(header.Name, "TTESTPANEL");
    EXPECT_EQ(header.Flags, 0x1030);
    // Holds only if the header reader stops at the first data byte and nothing follows the data.
    EXPECT_EQ(header.DataSize, cursor.Remaining());
}

TEST_F(StreamTest, DefaultValuesAreNotWritten) {
    TTestControl c;
    QByteArray stream;
    TWriter::WriteComponent(stream, c);
    // The three zero bytes are the empty name, the end of the properties and the end of the
    // children.
    EXPECT_EQ(stream, QByteArray("TPF0") + Hex("0C") + "TTestControl" +
                          Hex("00"
                              "00"
                              "00"));
}

TEST_F(StreamTest, UnknownPropertyIsAnErrorUnlessSkipped) {
    // Bogus is unknown on the control itself and Font.Odd on its nested font, so skipping has to
    // work at both levels and step over the values 02 01. Without skipping, the read stops at
    // Bogus, the first of the two.
    QByteArray data = QByteArray("TPF0") + Hex("0C") + "TTestControl" + Hex("02") + "C1" +
                      Hex("04") + "Left" + Hex("0207") + Hex("05") + "Bogus" + Hex("0201") +
                      Hex("08") + "Font.Odd" + Hex("0201") + Hex("0000");
    EXPECT_EQ(ReadFailure(data), "Error reading C1.Bogus: Property Bogus does not exist");
    TReadOptions skip;
    skip.SkipUnknownProperties = true;
    TByteCursor lenient(data);
    auto c = TReader::ReadComponent(lenient, skip);
    // The reference cast throws if the object has another class, so no null check is needed.
    EXPECT_EQ(dynamic_cast<TTestControl&>(*c).Left(), 7);
}

TEST_F(StreamTest, ValuesOfTheWrongTypeNameThePropertyPath) {
    // The message gives the path from the component name down to the bad value, with a zero-based
    // index for collection items, as in C1.Items[0].Value. In the too-large case the eight bytes
    // are 2 to the power 32, or 4294967296: valid as a 64-bit value but beyond an int.
    struct Case {
        const char* rule;
        QByteArray property;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"string for an integer", Hex("04") + "Left" + Hex("060178"),
         "Error reading C1.Left: Invalid property value (vaString)"},
        {"unknown integer name", Hex("05") + "Color" + Hex("0705") + "clRed",
         "Error reading C1.Color: Invalid property value (clRed is not a TColor name)"},
        {"unknown enum member", Hex("09") + "Alignment" + Hex("0706") + "taNone",
         "Error reading C1.Alignment: Invalid property value (taNone is not a TTestAlign member)"},
        {"unknown set element", Hex("0A") + "Font.Style" + Hex("0B04") + "tsXX" + Hex("00"),
         "Error reading C1.Font.Style: Invalid property value (tsXX is not a TTestStyles element)"},
        {"integer too large for int", Hex("04") + "Left" + Hex("13") + Hex("0000000001000000"),
         "Error reading C1.Left: 4294967296 is not a valid integer value"},
        {"collection item property", Hex("05") + "Items" + Hex("0E" "01") + Hex("05") + "Value" + Hex("0601") + "x" +
                                         Hex("00" "00"),
         "Error reading C1.Items[0].Value: Invalid property value (vaString)"},
        {"binary defined property of another type", Hex("07") + "Picture" + Hex("0201"),
         "Error reading C1.Picture: Invalid property value (vaInt8 instead of vaBinary)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The property under test sits in an otherwise valid component named C1; the final two
        // zero bytes end its properties and its children.
        const QByteArray data = QByteArray("TPF0") + Hex("0C") + "TTestControl" + Hex("02") + "C1" +
                                c.property + Hex("0000");
        EXPECT_EQ(ReadFailure(data), c.message) << c.rule;
    }
}

TEST_F(StreamTest, UnregisteredChildClassIsRejectedBeforeAnythingIsBuilt) {
    // An unnamed panel with one unnamed child. The terminators balance, with three zero bytes for
    // the child and one closing the root's children, so the class name TOther is the one thing
    // wrong.
    const QByteArray data = QByteArray("TPF0") + Hex("0A") + "TTestPanel" +
                            Hex("00"
                                "00") +
                            Hex("06") + "TOther" +
                            Hex("00"
                                "00"
                                "00") +
                            Hex("00");
    TByteCursor cursor(data);
    try {
        TReader::ReadComponent(cursor);
        // FAIL records the failure and returns, so a read that succeeds cannot pass unnoticed.
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TOther not found");
    }
}

TEST_F(StreamTest, EveryTruncationRaisesReadError) {
    const QByteArray bytes = TWriter::ComponentResource(*SampleTree());
    // Tries each length from 0 to one less than the full size, so cuts fall inside lengths, values
    // and terminators alike. The full length is left out because it is valid.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const QByteArray cut = bytes.left(n);
        TByteCursor cursor(cut, "component stream");
        EXPECT_THROW(TReader::ReadComponentResource(cursor), EReadError) << "length " << n;
    }
}

TEST_F(StreamTest, CorruptedStreamsRaiseReadErrorNamingTheOffset) {
    // Byte 4 is the class name's length, 17 the empty name, 18 the length of Left, 23 the value
    // type and 24 the value. So left(23) stops just before the type and left(18) just before the
    // first property. The string cases fail at 28: 23, plus one type byte, plus four length bytes.
    // The wide count 0xFFFFFFFF doubles to 8589934590 bytes, which has to be computed in more than
    // 32 bits.
    const QByteArray good = QByteArray("TPF0") + Hex("0C") + "TTestControl" + Hex("00") +
                            Hex("04") + "Left" + Hex("0205") + Hex("0000");
    struct Case {
        const char* rule;
        QByteArray data;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"bad signature", QByteArray("TPF1") + good.mid(4), "Invalid stream format (no TPF0 signature) in data at offset 0"},
        {"unknown value type", good.left(23) + Hex("63") + good.mid(24), "Invalid value type 99 in data at offset 23"},
        {"vaNull as a value", good.left(23) + Hex("00") + good.mid(24), "Invalid value type 0 in data at offset 23"},
        {"string longer than the data", good.left(23) + Hex("0C" "FFFFFF7F"),
         "Unexpected end of data at offset 28: 2147483647 bytes needed, 0 left"},
        {"wide string count overflowing", good.left(23) + Hex("12" "FFFFFFFF"),
         "Unexpected end of data at offset 28: 8589934590 bytes needed, 0 left"},
        {"class name not an identifier", QByteArray("TPF0") + Hex("02") + "1x" + Hex("00000000"),
         "Invalid class name in data at offset 4"},
        {"collection item without vaList", good.left(18) + Hex("05") + "Items" + Hex("0E" "05") + Hex("0000"),
         "Collection item does not start with vaList in data at offset 25"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ReadFailure(c.data), c.message) << c.rule;
}

TEST_F(StreamTest, NestingDeeperThanTheLimitIsRejected) {
    QByteArray data = QByteArray("TPF0") + Hex("0A") + "TTestPanel" +
                      Hex("00"
                          "00");
    // 70 nested panels below the root go past the limit of 64.
    const int depth = 70;
    for (int i = 0; i < depth; ++i)
        data += Hex("0A") + "TTestPanel" +
                Hex("00"
                    "00");
    // One zero ends the children of each of the 70 nested panels and one more those of the root,
    // so the data is well formed apart from its depth.
    data += QByteArray(depth + 1, '\0');
    EXPECT_TRUE(ReadFailure(data).startsWith("Nesting deeper than 64 levels"))
        << ReadFailure(data).toStdString();
    // Starts with one open list, wraps it 100 times and closes the innermost or outermost with the
    // last zero: 101 balanced lists, also too deep.
    QByteArray list = Hex("01");
    for (int i = 0; i < 100; ++i) list = Hex("01") + list + Hex("00");
    list += Hex("00");
    TByteCursor values(list);
    EXPECT_THROW(ParseValue(values, 0, 64), EReadError);
}

TEST_F(StreamTest, ReadingIntoAnExistingRootLeavesItUnchangedOnFailure) {
    TTestPanel root;
    root.SetName("Keep");
    root.SetWidth(7);
    new TTestControl(&root);
    const QByteArray good = TWriter::ComponentResource(*SampleTree());
    QByteArray bad = good;
    // Deep is the last component in the stream, so the error comes after everything else has
    // already been read; this is the hardest moment at which to leave the root untouched.
    const qsizetype at = bad.indexOf("Deep");
    ASSERT_GT(at, 0);
    bad.insert(at + 4, Hex("05") + "Bogus" + Hex("0201"));  // unknown property in the last child
    // The data grew by 8 bytes, so the size in the header must be rewritten for the unknown
    // property to be the sole fault. The search starts at 3, where the resource name begins. For
    // TTESTPANEL the zero after the name is at 13; one byte for it and two for the flags put the
    // size field at 16, and four more put the data at 20.
    PatchResourceSize(bad, bad.indexOf('\0', 3) + 3,
                      static_cast<uint32_t>(bad.size() - (bad.indexOf('\0', 3) + 7)));
    TByteCursor badCursor(bad);
    try {
        TReader::ReadComponentResourceInto(badCursor, root);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Error reading Deep.Bogus: Property Bogus does not exist");
    }
    EXPECT_EQ(root.Name(), "Keep");
    EXPECT_EQ(root.Width(), 7);
    EXPECT_EQ(root.ComponentCount(), 1);

    TByteCursor goodCursor(good);
    TReader::ReadComponentResourceInto(goodCursor, root);
    EXPECT_EQ(root.Name(), "Panel1");
    EXPECT_EQ(root.Width(), 640);
    // One child of its own plus Label1 and Inner from the stream.
    EXPECT_EQ(root.ComponentCount(), 3);  // children are added to what the root had
}

TEST_F(StreamTest, NamesAreLeftEmptyWhenNotApplied) {
    TReadOptions options;
    options.ApplyNames = false;
    const auto panel = ReadResource<TTestPanel>(TWriter::ComponentResource(*SampleTree()), options);
    EXPECT_EQ(panel->Name(), "");
    EXPECT_EQ(panel->Components(0)->Name(), "");
    auto* deep = dynamic_cast<TTestControl*>(panel->Components(1)->Components(0));
    // Label1 has an empty name here, so the link can only have been resolved by the name in the
    // stream, not by searching the finished components.
    EXPECT_EQ(deep->Link(), panel->Components(0));  // references still use the stored names
}

TEST_F(StreamTest, ReferencesOutsideTheTreeResolveThroughTheResolverOrStayNil) {
    TTestControl outside;
    outside.SetName("Table1");
    // Declared after outside and so destroyed before it, which keeps its link valid for its whole
    // life.
    TTestControl c;
    c.SetLink(&outside);
    const QByteArray bytes = TWriter::ComponentResource(c);
    QStringList unresolved;
    TReadOptions options;
    // Runs for a name found nowhere; the link then stays null and the read still succeeds.
    options.OnUnresolvedReference = [&](TPersistent&, const TPropInfo& p, const QString& name) {
        unresolved << p.Name + "=" + name;
    };
    EXPECT_EQ(ReadResource<TTestControl>(bytes, options)->Link(), nullptr);
    EXPECT_EQ(unresolved, QStringList{"Link=Table1"});
    // The same bytes are read again with a lookup for names outside the tree, which now supplies
    // the target.
    options.FindGlobalComponent = [&](const QString& name) -> TComponent* {
        return name == "Table1" ? &outside : nullptr;
    };
    EXPECT_EQ(ReadResource<TTestControl>(bytes, options)->Link(), &outside);
}

TEST_F(StreamTest, CustomChildrenAndReadStateHooksAreUsed) {
    // Streams only children whose Tag is 0, and counts its ReadState calls.
    class TPicky : public TTestPanel {
    public:
        using TTestPanel::TTestPanel;
        // Calls proc for the children to be written; a child that is not passed on does not appear
        // in the stream.
        void GetChildren(const std::function<void(TComponent*)>& proc) const override {
            for (int i = 0; i < ComponentCount(); ++i)
                if (Components(i)->Tag() == 0) proc(Components(i));
        }
        void ReadState(TReader& reader) override {
            // Must come before the inherited call, which adds the streamed children: without it
            // the two existing ones would stay and the count would be 3. It also removes the
            // control that hidden points to, so that pointer must not be used after the read.
            DestroyComponents();  // a stream replaces the children
            TTestPanel::ReadState(reader);
        }
    };
    TPicky picky;
    (new TTestControl(&picky))->SetName("Shown");
    auto* hidden = new TTestControl(&picky);
    hidden->SetName("Hidden");
    hidden->SetTag(1);
    QByteArray stream;
    TWriter::WriteComponent(stream, picky);
    EXPECT_FALSE(stream.contains("Hidden"));
    TByteCursor cursor(stream);
    TReader::ReadComponentInto(cursor, picky);
    ASSERT_EQ(picky.ComponentCount(), 1);
    EXPECT_EQ(picky.Components(0)->Name(), "Shown");
}

}  // namespace
}  // namespace klv
