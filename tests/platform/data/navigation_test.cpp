// Cursor and bookmark rules, checked on every backend over the same cases.

#include "tests/platform/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace klv::test {
namespace {

// State after one step: record number, Bof, Eof, and the id field of the current record
// (0 when there is no current record).
struct TState {
    // Counted from 1. An empty dataset reports 0 here, as the first case expects after each of its
    // steps.
    int RecNo;
    bool Bof;
    bool Eof;
    int Id;
    friend bool operator==(const TState&, const TState&) = default;
};

// Has to stay in the namespace of TState, where GoogleTest finds it by argument-dependent lookup.
// Without it a failed comparison would show the state as raw bytes.
void PrintTo(const TState& s, std::ostream* os) {
    *os << "{RecNo " << s.RecNo << ", Bof " << s.Bof << ", Eof " << s.Eof << ", id " << s.Id << "}";
}

// One script of cursor moves and the state wanted after each. The test indexes Expected by step
// number, so a new case needs as many states as it has words in Steps.
struct TCase {
    const char* Rule;
    int Rows;
    const char* Steps;             // blank-separated: open first next prior last by<n> recno<n>
    std::vector<TState> Expected;  // one per step
};

// clang-format off
const TCase Cases[] = {
    {"EmptyDataSetHasBofAndEofAndStays", 0, "open next prior last first by3 by-3",
     {{0, true, true, 0}, {0, true, true, 0}, {0, true, true, 0}, {0, true, true, 0},
      {0, true, true, 0}, {0, true, true, 0}, {0, true, true, 0}}},
    {"OpenStandsOnFirstWithBof", 3, "open", {{1, true, false, 1}}},
    {"NextOnLastSetsEofWithoutMoving", 3, "open next next next next",
     {{1, true, false, 1}, {2, false, false, 2}, {3, false, false, 3}, {3, false, true, 3},
      {3, false, true, 3}}},
    {"PriorOnFirstSetsBofWithoutMoving", 3, "open next prior prior",
     {{1, true, false, 1}, {2, false, false, 2}, {1, false, false, 1}, {1, true, false, 1}}},
    {"PriorAfterEofMovesBackFromLast", 3, "open last prior", 
     {{1, true, false, 1}, {3, false, true, 3}, {2, false, false, 2}}},
    {"FirstSetsBofAndClearsEof", 3, "open last first", 
     {{1, true, false, 1}, {3, false, true, 3}, {1, true, false, 1}}},
    {"SingleRecordIsBothFirstAndLast", 1, "open next prior last first",
     {{1, true, false, 1}, {1, false, true, 1}, {1, true, false, 1}, {1, false, true, 1},
      {1, true, false, 1}}},
    {"MoveByStopsAtTheEnds", 3, "open by5 by-5 by2",
     {{1, true, false, 1}, {3, false, true, 3}, {1, true, false, 1}, {3, false, false, 3}}},
    {"SetRecNoMovesWithoutBofOrEof", 3, "open recno3 recno1",
     {{1, true, false, 1}, {3, false, false, 3}, {1, false, false, 1}}},
};
// clang-format on

void PrintTo(const TCase& c, std::ostream* os) { *os << c.Rule; }

// Combine passes a tuple, so each rule runs once for each backend.
class NavigationTest : public testing::TestWithParam<std::tuple<TBackend, TCase>> {};

// Carries out one word of a script. The number follows the prefix directly and may be negative:
// "by-5" leaves "-5" after mid(2). A count that is no number becomes 0 in toInt() and is not
// reported. FAIL() leaves only this function, so the caller still compares the state after an
// unknown word.
void Apply(TDataSet& ds, const QString& step) {
    if (step == QLatin1String("open"))
        ds.Open();
    else if (step == QLatin1String("first"))
        ds.First();
    else if (step == QLatin1String("next"))
        ds.Next();
    else if (step == QLatin1String("prior"))
        ds.Prior();
    else if (step == QLatin1String("last"))
        ds.Last();
    else if (step.startsWith(QLatin1String("by")))
        ds.MoveBy(step.mid(2).toInt());
    else if (step.startsWith(QLatin1String("recno")))
        ds.SetRecNo(step.mid(5).toInt());
    else
        FAIL() << "unknown step " << step.toStdString();
}

// Asks for "ID" although the field is called "id", so each step also relies on lookup that ignores
// case. The null test comes first because an empty dataset still has its fields, and their null
// value is to show as id 0.
TState StateOf(TDataSet& ds) {
    const TField* id = ds.FieldByName(QStringLiteral("ID"));
    return {ds.RecNo(), ds.Bof(), ds.Eof(), id->IsNull() ? 0 : id->AsInteger()};
}

TEST_P(NavigationTest, FollowsCursorRules) {
    const auto& [backend, c] = GetParam();
    QTemporaryDir dir;
    // Declared after dir and so destroyed before it: the dataset is gone by the time the directory
    // is removed.
    auto ds = backend.Make(dir, c.Rows);
    const QStringList steps = QString::fromLatin1(c.Steps).split(QLatin1Char(' '));
    // Must stop the test on a mismatch, since the loop would otherwise read past the end of
    // Expected.
    ASSERT_EQ(steps.size(), static_cast<qsizetype>(c.Expected.size()));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        Apply(*ds, steps[i]);
        // EXPECT lets the remaining steps run after a mismatch. The states that follow may then be
        // wrong only because of the first one, so read the earliest failure first.
        EXPECT_EQ(StateOf(*ds), c.Expected[static_cast<size_t>(i)])
            << "after step " << i << " (" << steps[i].toStdString() << ")";
    }
    // Must hold wherever the script left the cursor. The case with the single step "open" still
    // stands on record 1 and has to report 3 records.
    EXPECT_EQ(ds->RecordCount(), c.Rows);
    EXPECT_EQ(ds->IsEmpty(), c.Rows == 0);
}

INSTANTIATE_TEST_SUITE_P(AllBackends, NavigationTest,
                         testing::Combine(testing::ValuesIn(Backends()), testing::ValuesIn(Cases)),
                         [](const auto& info) {
                             // The name may hold only letters, digits and underscores and must be
                             // unique, so a Rule has to be a plain identifier that no other case
                             // uses.
                             return std::string(std::get<0>(info.param).Name) + "_" +
                                    std::get<1>(info.param).Rule;
                         });

// GoogleTest builds a new fixture for each test, so each starts with its own empty directory. FDir
// is a member and therefore outlives the datasets, which are locals of the test bodies.
class BackendTest : public testing::TestWithParam<TBackend> {
protected:
    std::unique_ptr<TDataSet> Open(int rows) {
        auto ds = GetParam().Make(FDir, rows);
        ds->Open();
        return ds;
    }
    QTemporaryDir FDir;
};

// The cursor goes 1, 2, 5 and back to 2. Last() has set Eof, so the jump has to clear that flag as
// well as change the record.
TEST_P(BackendTest, GotoBookmarkReturnsToTheMarkedRecord) {
    auto ds = Open(5);
    ds->Next();
    const TBookmark mark = ds->GetBookmark();
    ds->Last();
    ASSERT_TRUE(ds->BookmarkValid(mark));
    ds->GotoBookmark(mark);
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("item2"));
    EXPECT_FALSE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
}

// Only records 1 to 3 have been visited when the cursor jumps back. Next() must then go on from
// the marked record and give 2, not continue from the furthest one with 4.
TEST_P(BackendTest, BookmarkOfEarlierRowWorksBeforeTheRestIsRead) {
    auto ds = Open(5);
    const TBookmark first = ds->GetBookmark();
    ds->Next();
    ds->Next();
    ds->GotoBookmark(first);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("id"))->AsInteger(), 1);
    ds->Next();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("id"))->AsInteger(), 2);
}

// Only the sign of the result counts. A null bookmark sorts before a real one.
TEST_P(BackendTest, BookmarksCompareByPosition) {
    auto ds = Open(3);
    const TBookmark a = ds->GetBookmark();
    ds->Next();
    const TBookmark b = ds->GetBookmark();
    EXPECT_LT(ds->CompareBookmarks(a, b), 0);
    EXPECT_GT(ds->CompareBookmarks(b, a), 0);
    EXPECT_EQ(ds->CompareBookmarks(a, a), 0);
    EXPECT_LT(ds->CompareBookmarks(TBookmark(), a), 0);
}

// Opening again does not revive the old bookmark, even though the same rows are there.
// FreeBookmark() has to accept such a dead bookmark and leave it null, which is why mark is not
// const.
TEST_P(BackendTest, BookmarkDiesWithItsSession) {
    auto ds = Open(3);
    TBookmark mark = ds->GetBookmark();
    ds->Close();
    EXPECT_FALSE(ds->BookmarkValid(mark));
    ds->Open();
    EXPECT_FALSE(ds->BookmarkValid(mark));
    EXPECT_THROW(ds->GotoBookmark(mark), EDatabaseError);
    ds->FreeBookmark(mark);
    EXPECT_TRUE(mark.IsNull());
}

// Both datasets have the same rows and stand on record 1, so position alone cannot tell the
// bookmarks apart. Validity has to depend on the dataset that gave the bookmark.
TEST_P(BackendTest, BookmarkOfAnotherDataSetIsInvalid) {
    auto a = Open(3);
    auto b = Open(3);
    EXPECT_FALSE(b->BookmarkValid(a->GetBookmark()));
}

TEST_P(BackendTest, EmptyDataSetGivesNullBookmarkAndNullFields) {
    auto ds = Open(0);
    EXPECT_TRUE(ds->GetBookmark().IsNull());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("name"))->IsNull());
    // A null QString equals an empty one, so this holds for either.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("name"))->AsString(), QString());
}

// SetActive(true) has to act as Open() does. The position on record 3 must not be carried over
// from the earlier session.
TEST_P(BackendTest, ReopenStartsAgainAtTheFirstRecord) {
    auto ds = Open(3);
    ds->Last();
    ds->Close();
    EXPECT_FALSE(ds->Active());
    ds->SetActive(true);
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(ds->RecordCount(), 3);
}

// FindField() answers null for an unknown name, while FieldByName() throws. Field indexes start at
// 0, so Fields(1) is "name".
TEST_P(BackendTest, FieldsAreFoundByNameIgnoringCase) {
    auto ds = Open(1);
    EXPECT_EQ(ds->FieldCount(), 2);
    EXPECT_EQ(ds->FindField(QStringLiteral("NAME")), ds->Fields().Fields(1));
    EXPECT_EQ(ds->FindField(QStringLiteral("missing")), nullptr);
    EXPECT_EQ(ds->FieldNames(), (QStringList{QStringLiteral("id"), QStringLiteral("name")}));
    try {
        ds->FieldByName(QStringLiteral("Missing"));
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        // The message repeats the name as the caller spelled it.
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'Missing' not found"));
    }
}

// The dataset is made but never opened. Each move must give the same message, and for
// GotoBookmark() that means the closed state is reported even though the bookmark is null.
TEST_P(BackendTest, NavigationOnAClosedDataSetIsRefused) {
    auto ds = GetParam().Make(FDir, 2);
    for (const auto& step : std::vector<std::function<void()>>{
             [&] { ds->First(); }, [&] { ds->Next(); }, [&] { ds->Prior(); }, [&] { ds->Last(); },
             [&] { ds->GotoBookmark(TBookmark()); }}) {
        try {
            step();
            // Records the failure without leaving the test, so the moves after this one are still
            // tried.
            ADD_FAILURE() << "no exception";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Cannot perform this operation on a closed dataset"));
        }
    }
    // Unlike the moves, these queries answer on a closed dataset instead of throwing: it looks
    // empty, although two rows were made for it.
    EXPECT_EQ(ds->RecNo(), 0);
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_TRUE(ds->IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AllBackends, BackendTest, testing::ValuesIn(Backends()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace klv::test
