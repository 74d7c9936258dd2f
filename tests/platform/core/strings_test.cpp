/*
 * Checks the text forms of TStrings through TStringList, then the list's sorting, bounds, objects,
 * assignment, change notices and streaming. Lines and Fill use just Count, Strings, Clear and Add,
 * so tests of text conversion can compare plain QStringLists without relying on the conversion
 * itself. The last test replaces the stream with TRecordingFiler, which captures the callbacks a
 * list registers so that the test can call them directly.
 */
#include "platform/core/Strings.h"

#include "platform/core/Filer.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace klv {
namespace {

QStringList Lines(const TStrings& s) {
    QStringList out;
    for (int i = 0; i < s.Count(); ++i) out << s.Strings(i);
    return out;
}

// Goes through Add, so the lines follow the list's sorting and duplicate rules if those are
// switched on.
void Fill(TStrings& s, const QStringList& lines) {
    s.Clear();
    for (const QString& line : lines) s.Add(line);
}

TEST(Strings, TextSplitsAtAnyLineBreak) {
    // A break ends a line instead of separating two, so a final one adds nothing, while in "a\n\n"
    // the second break ends an empty line. CR LF counts as one break.
    struct Case {
        const char* text;
        QStringList lines;
    };
    // clang-format off
    const Case cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},                      // a final break adds no line
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"", {}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},          // LF CR is two breaks
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Lines(list), c.lines);
    }
}

TEST(Strings, TextEndsEveryLineWithTheLineBreak) {
    TStringList list;
    Fill(list, {"a", "", "b"});
    // Three lines give three breaks, the last line included. This is what lets SetText tell a
    // final empty line from none.
    EXPECT_EQ(list.Text(), "a\n\nb\n");
    list.SetLineBreak("\r\n");
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
    list.Clear();
    EXPECT_EQ(list.Text(), "");
}

TEST(Strings, CommaTextQuotesItemsThatNeedIt) {
    // A list holding one empty line is written as a pair of quotes, because empty text would read
    // back as no lines. In ",x" the comma already shows the empty item, so no quotes are needed.
    // Quotes inside an item are doubled.
    struct Case {
        QStringList lines;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {{"a", "b"}, "a,b"},
        {{"a b", "c"}, "\"a b\",c"},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{""}, "\"\""},
        {{"", "x"}, ",x"},
        {{"tab\there"}, "\"tab\there\""},
        {{}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList list;
        Fill(list, c.lines);
        EXPECT_EQ(list.CommaText(), c.text);
        TStringList back;
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(Lines(back), c.lines);
    }
}

TEST(Strings, SetCommaTextSplitsAtCommasAndBlanksOutsideQuotes) {
    // Blanks next to a comma belong to that separator, so " \"a b\" , c " has two items, not more.
    // A comma at the end is followed by an empty item: "a," gives two and ",," gives three.
    struct Case {
        const char* text;
        QStringList lines;
    };
    // clang-format off
    const Case cases[] = {
        {"a b,c", {"a", "b", "c"}},
        {" \"a b\" , c ", {"a b", "c"}},
        {"a,", {"a", ""}},
        {",,", {"", "", ""}},
        {"\"x\"\"y\"", {"x\"y"}},
        {"\"open", {"open"}},                // an unclosed quote runs to the end
        {"", {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(Lines(list), c.lines);
    }
}

TEST(Strings, StrictDelimiterSplitsOnlyAtTheDelimiter) {
    TStringList list;
    list.SetDelimiter(';');
    // In strict mode a blank is ordinary text: " d" keeps its leading blank, and "a b" is written
    // back without quotes.
    list.SetStrictDelimiter(true);
    list.SetDelimitedText("a b;c; d");
    EXPECT_EQ(Lines(list), QStringList({"a b", "c", " d"}));
    EXPECT_EQ(list.DelimitedText(), "a b;c; d");
    list.SetQuoteChar('\'');
    Fill(list, {"x;y", "it's"});
    // The first item is quoted for its delimiter, the second for containing the quote character,
    // which is doubled.
    EXPECT_EQ(list.DelimitedText(), "'x;y';'it''s'");
}

TEST(Strings, LookupsIgnoreCaseUnlessCaseSensitive) {
    TStringList list;
    Fill(list, {"Alpha", "beta", "name=Value"});
    EXPECT_EQ(list.IndexOf("ALPHA"), 0);
    EXPECT_EQ(list.IndexOfName("NAME"), 2);
    EXPECT_EQ(list.Values("Name"), "Value");
    // The setting applies to names as well as whole lines, so Values no longer finds "name" under
    // "Name" and returns an empty string.
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("ALPHA"), -1);
    EXPECT_EQ(list.IndexOf("Alpha"), 0);
    EXPECT_EQ(list.Values("Name"), "");
}

TEST(Strings, NameValueLines) {
    TStringList list;
    Fill(list, {"a=1", "b=2=3", "plain"});
    // A line is split at its first separator, so the rest of "2=3" stays in the value. A line
    // without a separator has an empty name.
    EXPECT_EQ(list.Names(1), "b");
    EXPECT_EQ(list.ValueFromIndex(1), "2=3");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.Values("missing"), "");
    list.SetValues("a", "9");
    // No line has this name yet, so one is appended at the end, after "plain".
    list.SetValues("c", "4");
    list.SetValues("b", "");  // an empty value deletes the line
    EXPECT_EQ(Lines(list), QStringList({"a=9", "plain", "c=4"}));
    list.SetNameValueSeparator(':');
    list.SetValues("d", "5");
    // The new separator is used for the added line; the earlier lines keep their text.
    EXPECT_EQ(list.Strings(3), "d:5");
}

TEST(StringList, SortedListKeepsOrderAndHandlesDuplicates) {
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"pear", "Apple", "fig", "apple"}) list.Add(s);
    EXPECT_EQ(Lines(list), QStringList({"Apple", "fig", "pear"}));  // dupIgnore, case-insensitive
    // FIG matches "fig" when case is ignored, so nothing is added and the index of the existing
    // line is returned.
    EXPECT_EQ(list.Add("FIG"), 1);
    int index = -1;
    EXPECT_TRUE(list.Find("PEAR", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find("grape", index));
    // "grape" sorts between "fig" at 1 and "pear" at 2, so it would be inserted at 2. IndexOf
    // reports -1 for the same text, so the two results must not be mixed up.
    EXPECT_EQ(index, 2);  // where it would go
    EXPECT_EQ(list.IndexOf("grape"), -1);

    list.SetDuplicates(TDuplicates::dupAccept);
    list.Add("fig");
    EXPECT_EQ(list.Count(), 4);
    list.SetDuplicates(TDuplicates::dupError);
    try {
        list.Add("fig");
        ADD_FAILURE();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "String list does not allow duplicates");
    }
    // A sorted list decides positions itself, so placing or replacing a line by index is refused.
    // "x" is not a duplicate, which means the refusal comes from the sorting.
    EXPECT_THROW(list.Insert(0, "x"), EListError);
    EXPECT_THROW(list.SetStrings(0, "x"), EListError);
}

TEST(StringList, SortingLaterAndCaseSensitiveOrder) {
    TStringList list;
    Fill(list, {"b", "C", "a"});
    list.SetSorted(true);
    EXPECT_EQ(Lines(list), QStringList({"a", "b", "C"}));
    // Changing the case rule must sort the list again, or later searches would rely on the wrong
    // order. Upper-case C (67) now comes before a (97).
    list.SetCaseSensitive(true);
    EXPECT_EQ(Lines(list), QStringList({"C", "a", "b"}));
}

TEST(StringList, IndexesOutsideTheListRaise) {
    TStringList list;
    Fill(list, {"a"});
    try {
        list.Strings(5);
        ADD_FAILURE();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    EXPECT_THROW(list.Delete(-1), EListError);
    // Insert accepts 0 to Count, one more than the other index methods. With one line, 2 is
    // refused here but 1 is accepted below.
    EXPECT_THROW(list.Insert(2, "x"), EListError);
    EXPECT_THROW(list.Objects(1), EListError);
    list.Insert(1, "b");  // inserting at Count appends
    EXPECT_EQ(list.Strings(1), "b");
}

TEST(StringList, ObjectsTravelWithTheirLines) {
    int first = 1;
    int second = 2;
    TStringList list;
    list.AddObject("b", &second);
    list.AddObject("a", &first);
    list.SetSorted(true);
    // Sorting moves "a" to the front, and its pointer must move with it. The pointers lead to
    // local variables, so the list must not try to free them.
    EXPECT_EQ(list.Objects(0), &first);
    EXPECT_EQ(list.IndexOfObject(&second), 1);
    list.SetObjects(1, nullptr);
    EXPECT_EQ(list.IndexOfObject(&second), -1);
}

TEST(StringList, AssignCopiesLinesObjectsAndOptions) {
    int tag = 0;
    TStringList source;
    source.SetDelimiter(';');
    source.AddObject("x", &tag);
    source.Add("y");
    TStringList target;
    target.Add("old");
    target.Assign(source);
    EXPECT_EQ(Lines(target), QStringList({"x", "y"}));
    EXPECT_EQ(target.Objects(0), &tag);
    // The semicolon shows that the delimiter was copied along with the lines.
    EXPECT_EQ(target.DelimitedText(), "x;y");
    EXPECT_TRUE(target.Equals(source));
    // Self-assignment must not clear the list before copying from it.
    target.Assign(target);
    EXPECT_EQ(target.Count(), 2);

    class Unrelated : public TPersistent {};
    EXPECT_THROW(target.Assign(Unrelated()), EConvertError);
}

TEST(StringList, ChangeNoticesWaitForTheOutermostUpdate) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&changes] { ++changes; };
    list.Add("a");
    EXPECT_EQ(changes, 1);
    // Three lines replace the old one, yet listeners get a single notice.
    list.SetText("x\ny\nz");
    EXPECT_EQ(changes, 2);
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("b");
    list.EndUpdate();
    // The inner EndUpdate has run but one BeginUpdate is still open, so this deletion and the
    // earlier Add wait and are reported together by the last EndUpdate.
    list.Delete(0);
    EXPECT_EQ(changes, 2);
    list.EndUpdate();
    EXPECT_EQ(changes, 3);
}

// Records what a list registers with a filer, so both directions can be exercised.
class TRecordingFiler : public TFiler {
public:
    // Keeps the callbacks instead of calling them. A further property would overwrite the previous
    // one, which suffices for a list that defines one. The callbacks work on the list that
    // registered them, so it must still exist when they are called.
    void DefineProperty(const QString& name, ValueReader read, ValueWriter write,
                        bool hasData) override {
        Name = name;
        Read = std::move(read);
        Write = std::move(write);
        HasData = hasData;
    }
    QString Name;
    ValueReader Read;
    ValueWriter Write;
    bool HasData = false;
};

TEST(StringList, StreamsAsAListOfStrings) {
    TStringList source;
    Fill(source, {"one", "zwei"});
    TRecordingFiler writer;
    source.DefineProperties(writer);
    EXPECT_EQ(writer.Name, "Strings");
    EXPECT_TRUE(writer.HasData);
    const TStreamValue value = writer.Write();
    ASSERT_EQ(value.Type, TValueType::vaList);
    ASSERT_EQ(value.List.size(), 2u);

    TStringList target;
    TRecordingFiler reader;
    target.DefineProperties(reader);
    EXPECT_FALSE(reader.HasData);  // an empty list writes nothing
    reader.Read(value);
    EXPECT_EQ(Lines(target), QStringList({"one", "zwei"}));

    TStreamValue bad = value;
    // An integer after two valid strings shows that the type of the elements is checked, not just
    // that of the list; the last check passes a value that is no list at all.
    bad.List.push_back(TStreamValue::Integer(3));
    EXPECT_THROW(reader.Read(bad), EReadError);
    EXPECT_THROW(reader.Read(TStreamValue::String("x")), EReadError);
}

}  // namespace
}  // namespace klv
