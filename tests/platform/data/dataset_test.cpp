// TDataSet behaviour that does not depend on the backend: lazy reading, controls, calculated
// fields, and the memory dataset's own rules.

#include "platform/data/MemoryDataSet.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// A source of `Rows` integers that counts how often it was asked and can fail at one row.
class TCountingDataSet : public TDataSet {
public:
    int Rows = 5;
    // FNext starts at 0 and grows, so -1 matches no row and the source works by default. A value
    // of 2 lets rows 1 and 2 through and breaks the third fetch.
    int FailAt = -1;
    int Fetches = 0;
    int Opened = 0;
    int Closed = 0;
    // Looks straight at the store, because RecordCount() would read the rest of the source and
    // hide how lazy the reading was.
    int Stored() const { return Records().RowCount(); }

protected:
    void InternalOpen() override {
        ++Opened;
        CreateField(QStringLiteral("n"), TFieldType::ftInteger);
        // FNext counts the rows delivered since opening, so a reopened source starts again at 1.
        FNext = 0;
    }
    bool FetchRow(TRecordStore& store) override {
        // Counted before the checks, so a fetch that throws or finds the end is included. Five
        // rows therefore cost six fetches.
        ++Fetches;
        if (FNext == FailAt) throw EDatabaseError(QStringLiteral("source broke"));
        if (FNext >= Rows) return false;
        store.BeginRow();
        // The increment comes first, so n equals the record's number counted from 1.
        store.AddInteger(++FNext);
        store.EndRow();
        return true;
    }
    void InternalClose() override { ++Closed; }

private:
    int FNext = 0;
};

TEST(DataSetTest, RowsAreReadOnlyWhenTheCursorNeedsThem) {
    TCountingDataSet ds;
    ds.Open();
    // Open has to fetch one row to place the cursor on it.
    EXPECT_EQ(ds.Stored(), 1);
    ds.Next();
    ds.Next();
    EXPECT_EQ(ds.Stored(), 3);
    ds.First();
    ds.Prior();
    EXPECT_EQ(ds.Fetches, 3);  // going back reads nothing again
    // The count is known once the source reports its end: fetches 4 and 5 bring rows and fetch 6
    // returns false.
    EXPECT_EQ(ds.RecordCount(), 5);
    EXPECT_EQ(ds.RecNo(), 1);  // counting does not move the cursor
    EXPECT_EQ(ds.Fetches, 6);  // five rows and the end
}

TEST(DataSetTest, SourceErrorKeepsTheRowsReadSoFar) {
    TCountingDataSet ds;
    ds.FailAt = 2;
    ds.Open();
    ds.Next();
    // Open fetched row 1 and the first Next row 2, so FNext is now 2 and equals FailAt.
    EXPECT_THROW(ds.Next(), EDatabaseError);
    EXPECT_TRUE(ds.Active());
    // The failed move leaves the cursor on the last good row.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("n"))->AsInteger(), 2);
    ds.Next();  // the broken source is not asked again
    EXPECT_TRUE(ds.Eof());
    // Counting does not ask the source either: FNext is still 2, so another fetch would throw
    // again.
    EXPECT_EQ(ds.RecordCount(), 2);
}

TEST(DataSetTest, FailedOpenLeavesTheDataSetClosedAndReleased) {
    TCountingDataSet ds;
    ds.FailAt = 0;
    // The first fetch happens inside Open, after InternalOpen has created the field, so there is
    // something to undo.
    EXPECT_THROW(ds.Open(), EDatabaseError);
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.Closed, 1);
    EXPECT_EQ(ds.FieldCount(), 0);
}

TEST(DataSetTest, OpenAndCloseEventsRunOnceEach) {
    TCountingDataSet ds;
    QStringList events;
    ds.BeforeOpen = [&](TDataSet&) { events << QStringLiteral("BeforeOpen"); };
    ds.AfterOpen = [&](TDataSet&) { events << QStringLiteral("AfterOpen"); };
    ds.BeforeClose = [&](TDataSet&) { events << QStringLiteral("BeforeClose"); };
    ds.AfterClose = [&](TDataSet&) { events << QStringLiteral("AfterClose"); };
    ds.Open();
    // Opening an open dataset does nothing: no events and no second InternalOpen.
    ds.Open();
    ds.Close();
    ds.Close();
    EXPECT_EQ(events.join(QLatin1Char(' ')),
              QStringLiteral("BeforeOpen AfterOpen BeforeClose AfterClose"));
    EXPECT_EQ(ds.Opened, 1);
}

TEST(DataSetTest, ControlsRefreshOnlyAfterTheOutermostEnable) {
    TCountingDataSet ds;
    ds.Open();
    int refreshes = 0;
    ds.OnDataChange = [&](TDataSet&) { ++refreshes; };
    ds.DisableControls();
    ds.DisableControls();
    // The cursor moves while controls are disabled, but the notification waits for the last
    // enable.
    ds.Next();
    ds.EnableControls();
    EXPECT_TRUE(ds.ControlsDisabled());
    EXPECT_EQ(refreshes, 0);
    ds.EnableControls();
    EXPECT_FALSE(ds.ControlsDisabled());
    EXPECT_EQ(refreshes, 1);
    ds.EnableControls();  // unmatched: ignored
    // If the unmatched enable had taken the count to -1, this call would bring it back to 0 and
    // the controls would stay enabled.
    ds.DisableControls();
    EXPECT_TRUE(ds.ControlsDisabled());
    ds.EnableControls();
    ds.Next();
    EXPECT_EQ(refreshes, 3);  // the enable and the move
}

// Fields go in before records because AddField refuses once the dataset has rows. The second
// record gives one value for three fields.
TMemoryDataSet& People(TMemoryDataSet& ds) {
    ds.AddField(QStringLiteral("Name"), TFieldType::ftString, 10);
    ds.AddField(QStringLiteral("Born"), TFieldType::ftDate);
    ds.AddField(QStringLiteral("Salary"), TFieldType::ftCurrency);
    ds.AppendRecord({Variant("Ada"), Variant::FromDateTime(10), Variant(1500.5)});
    ds.AppendRecord({Variant("Bo")});
    return ds;
}

TEST(MemoryDataSetTest, RowsAndFieldsSurviveClose) {
    TMemoryDataSet ds;
    People(ds);
    ds.Open();
    ds.Close();
    EXPECT_EQ(ds.FieldCount(), 3);
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 2);
    // Field names are found regardless of case, and the double 1500.5 has taken the field's
    // currency type.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("salary"))->Value().VarType(), TVarType::varCurrency);
    EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("born"))->AsDateTime(), 10.0);
}

TEST(MemoryDataSetTest, MissingTrailingValuesAreNull) {
    TMemoryDataSet ds;
    People(ds);
    ds.Open();
    // The last record is Bo, appended with a name alone.
    ds.Last();
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Born"))->IsNull());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Salary"))->Value().IsNull());
}

TEST(MemoryDataSetTest, BadValueAddsNoRecord) {
    TMemoryDataSet ds;
    ds.AddField(QStringLiteral("Name"), TFieldType::ftString, 10);
    ds.AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
    // The first value is good and the second cannot become an integer, so the record must be
    // dropped as a whole.
    EXPECT_ANY_THROW(ds.AppendRecord({Variant("x"), Variant("many")}));
    EXPECT_THROW(ds.AppendRecord({Variant("x"), Variant(1), Variant(2)}), EDatabaseError);
    ds.Open();
    EXPECT_TRUE(ds.IsEmpty());
}

TEST(MemoryDataSetTest, AppendWhileOpenMovesToTheNewRecord) {
    TMemoryDataSet ds;
    ds.AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
    ds.Open();
    EXPECT_TRUE(ds.Eof());
    ds.AppendRecord({Variant(7)});
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Qty"))->AsInteger(), 7);
}

TEST(MemoryDataSetTest, FieldsCanOnlyBeAddedWhileClosedAndEmpty) {
    TMemoryDataSet ds;
    ds.AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
    ds.Open();
    // Being open is enough for a refusal, even with no rows.
    EXPECT_THROW(ds.AddField(QStringLiteral("More"), TFieldType::ftInteger), EDatabaseError);
    ds.Close();
    ds.AppendRecord({Variant(1)});
    // Closed again, but the one stored row has no cell for a new field.
    EXPECT_THROW(ds.AddField(QStringLiteral("More"), TFieldType::ftInteger), EDatabaseError);
}

TEST(MemoryDataSetTest, EmptyDataSetInvalidatesBookmarks) {
    TMemoryDataSet ds;
    ds.AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
    ds.AppendRecord({Variant(1)});
    ds.Open();
    const TBookmark mark = ds.GetBookmark();
    ds.EmptyDataSet();
    // The new row takes the place the marked one had, so a check by position alone would wrongly
    // accept the old bookmark.
    ds.AppendRecord({Variant(2)});
    EXPECT_FALSE(ds.BookmarkValid(mark));
}

TEST(MemoryDataSetTest, DuplicateFieldNamesGetASuffix) {
    TMemoryDataSet ds;
    ds.AddField(QStringLiteral("id"), TFieldType::ftInteger);
    // Names clash without regard to case; the new field keeps its own spelling and gains the
    // suffix.
    EXPECT_EQ(ds.AddField(QStringLiteral("ID"), TFieldType::ftInteger).FieldName(),
              QStringLiteral("ID_1"));
}

TEST(CalculatedFieldTest, ValueComesFromOnCalcFieldsForEachRecord) {
    TMemoryDataSet ds;
    ds.AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
    TField& twice =
        ds.AddField(QStringLiteral("Twice"), TFieldType::ftInteger, 0, TFieldKind::fkCalculated);
    ds.AppendRecord({Variant(2)});
    ds.AppendRecord({Variant(5)});
    // SetValue is accepted while this handler runs. It works on the current record, so Qty 2 gives
    // 4 and, after Next, Qty 5 gives 10.
    ds.OnCalcFields = [](TDataSet& d) {
        d.FieldByName(QStringLiteral("Twice"))
            ->SetValue(Variant(d.FieldByName(QStringLiteral("Qty"))->AsInteger() * 2));
    };
    ds.Open();
    EXPECT_EQ(twice.AsInteger(), 4);
    ds.Next();
    EXPECT_EQ(twice.AsInteger(), 10);
    EXPECT_EQ(twice.FieldNo(), -1);
    EXPECT_EQ(twice.FieldKind(), TFieldKind::fkCalculated);
}

TEST(CalculatedFieldTest, SettingAFieldOutsideOnCalcFieldsIsRefused) {
    TMemoryDataSet ds;
    TField& qty = ds.AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
    TField& calc =
        ds.AddField(QStringLiteral("C"), TFieldType::ftInteger, 0, TFieldKind::fkCalculated);
    ds.Open();
    EXPECT_THROW(qty.SetValue(Variant(1)), EDatabaseError);
    EXPECT_THROW(calc.SetValue(Variant(1)), EDatabaseError);
    // The refused write left nothing behind in the calculated field.
    EXPECT_TRUE(calc.IsNull());
}

TEST(FieldsTest, IndexOutsideTheListIsAListError) {
    TMemoryDataSet ds;
    ds.AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
    EXPECT_EQ(ds.Fields()[0]->Index(), 0);
    // With one field the sole valid index is 0, so 1 is the first past the end.
    EXPECT_THROW(ds.Fields().Fields(1), EListError);
    EXPECT_THROW(ds.Fields().Fields(-1), EListError);
}

}  // namespace
}  // namespace klv
