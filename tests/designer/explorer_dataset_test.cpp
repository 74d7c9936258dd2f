// The report explorer's data sources: the dataset dialog adding and editing SQL datasets on the
// chosen connection or SQLite file only, applying on OK and not on Cancel, and no connection
// password in what it shows or in a saved report.
#include "../controls/ModalAnswer.h"
#include "../controls/RecordingMessageBox.h"
#include "designer/ReportExplorer.h"
#include "dialogs/DatasetDialog.h"
#include "explorer_answering_box.h"
#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/data/QtSqlDataSet.h"
#include "platform/data/SQLiteQuery.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace klv {
namespace {

// Covers the path from a dataset definition to a running dataset in the report explorer. The
// dialog's fields form a definition, DatasetStatement turns it into SQL, and on OK the explorer
// adds or updates a dataset and shows it in its tree. The fixture supplies a small SQLite file and
// a data manager whose first entry is a memory dataset, so a dataset added by a test appears at
// index 1. Dialogs are modal, so their answer is queued before the explorer call that opens them.
TEST(DatasetStatement, TablesAreQuotedAndAFilterWrapsTheStatement) {
    using K = TDatasetSourceKind;
    struct TCase {
        // Printed when the row fails, so it states the rule that was broken.
        const char* rule;
        TDatasetDefinition definition;
        QString statement;
    };
    // The definition's fields are name, database, kind, table, query and filter, in that order.
    // The kind decides which text is used: the last row has a valid query, but its kind is table
    // and the table name is blank, so the result is empty and the filter is not wrapped around
    // nothing.
    const TCase cases[] = {
        {"a table reads every row",
         {"D", "db", K::dkTable, "orders", "", ""},
         "SELECT * FROM \"orders\""},
        {"a table name cannot end the identifier",
         {"D", "db", K::dkTable, "a\" ; DROP x", "", ""},
         "SELECT * FROM \"a\"\" ; DROP x\""},
        {"a query runs as typed", {"D", "db", K::dkQuery, "orders", " SELECT 1 ", ""}, "SELECT 1"},
        {"a filter keeps the rows that satisfy it",
         {"D", "db", K::dkQuery, "", "SELECT 1 AS a", "a > 0"},
         "SELECT * FROM (SELECT 1 AS a) WHERE a > 0"},
        {"nothing to run", {"D", "db", K::dkTable, " ", "SELECT 1", "a > 0"}, ""},
    };
    for (const TCase& c : cases) EXPECT_EQ(DatasetStatement(c.definition), c.statement) << c.rule;
}

// Members are destroyed in reverse order: the explorer goes before the report, the manager and the
// memory dataset it shows, and the folder holding the database file goes last.
class ExplorerDatasets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterReportModelClasses(); }

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        database = folder.filePath(QStringLiteral("shop.db"));
        sqlite3* db = nullptr;
        // Opening a path that does not exist yet creates the database file.
        ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
        // The amounts 1.5, 7 and 9 make a filter of "amount > 5" return two of three rows. The
        // second table's name contains a double quote, written doubled in SQL, to test that names
        // are handled as plain text.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE orders (id INTEGER, amount REAL);"
                               "INSERT INTO orders VALUES (1, 1.5), (2, 7), (3, 9);"
                               "CREATE TABLE \"we\"\"ird\" (x INTEGER);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closes the setup connection so that the code under test works with a finished file.
        sqlite3_close(db);
        memory.SetName(QStringLiteral("Memory"));
        memory.AddField(QStringLiteral("ID"), TFieldType::ftInteger);
        // Takes index 0 in the manager and in the tree, and serves as the dataset that is not SQL.
        manager.Datasets().Add()->SetDataset(&memory);
        report.SetDataManager(&manager);
        explorer.OnChanged = [this] { ++changed; };
        // Comes after SetDataManager so that the explorer finds the memory dataset when it
        // receives the report.
        explorer.SetReport(&report);
    }

    // Fills the dialog with a query on `databaseName`.
    static void Fill(TfrmEditDS& d, const QString& name, const QString& databaseName,
                     const QString& sql) {
        d.edName->setText(name);
        d.cbDatabase->setCurrentText(databaseName);
        d.rbQuery->setChecked(true);
        d.memSQL->setPlainText(sql);
    }
    // Gives null when the dataset at that index is not a SQL query.
    TCustomQuery* Dataset(int i) const { return dynamic_cast<TCustomQuery*>(manager.DatasetAt(i)); }

    QTemporaryDir folder;
    QString database;
    TMemoryDataSet memory;
    TKlvDataManager manager;
    TKalvento report;
    TfrmKlvExplorer explorer;
    int changed = 0;
};

TEST_F(ExplorerDatasets, DatabaseTablesListsTheTablesOfAFileOrNothing) {
    // Names come back as they are, without SQL quoting: we"ird has a single quote mark here.
    EXPECT_EQ(DatabaseTables(database), QStringList({"orders", "we\"ird"}));
    EXPECT_TRUE(DatabaseTables(folder.filePath(QStringLiteral("missing.db"))).isEmpty());
    // A plain SQLite open would create the missing file, so merely listing tables must not leave
    // one behind.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("missing.db"))));
}

TEST_F(ExplorerDatasets, AddRunsTheTypedQueryOnTheChosenFileOnlyOnOk) {
    // Cancel goes first: the count must stay at 1, and only the OK pass raises it to 2.
    for (bool ok : {false, true}) {
        test::AnswerNextDialog<TfrmEditDS>(ok, [this](TfrmEditDS& d) {
            Fill(d, QStringLiteral("Big"), database,
                 QStringLiteral("SELECT id, amount FROM orders WHERE amount > 5"));
        });
        explorer.AddDataset();
        ASSERT_EQ(manager.DatasetCount(), ok ? 2 : 1);
    }
    // A file path as the database yields a TSQLiteQuery; a connection name yields a TQtSqlDataSet,
    // as a later test shows.
    auto* added = dynamic_cast<TSQLiteQuery*>(manager.DatasetAt(1));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Name(), "Big");
    EXPECT_EQ(added->DatabaseName(), database);
    ASSERT_TRUE(added->Active());
    // The rows with amounts 7 and 9.
    EXPECT_EQ(added->RecordCount(), 2);
    // One event for two dialogs: the cancelled one must not report a change.
    EXPECT_EQ(changed, 1);
    QTreeWidgetItem* node = explorer.tvDataSources->topLevelItem(1);
    EXPECT_EQ(node->text(0), "Big");
    // The dataset's fields, id and amount, appear as child nodes because the query is open.
    EXPECT_EQ(node->childCount(), 2);
}

TEST_F(ExplorerDatasets, TheHostsQueryBuilderEditsTheQueryText) {
    // The handler receives the SQL by reference, so appending to it changes the text the dialog
    // takes back.
    manager.OnQueryBuilder = [this](TComponent* sender, QString& sql) {
        EXPECT_EQ(sender, &manager);
        sql += QStringLiteral(" WHERE amount > 5");
    };
    test::AnswerNextDialog<TfrmEditDS>(true, [this](TfrmEditDS& d) {
        Fill(d, QStringLiteral("Built"), database, QStringLiteral("SELECT * FROM orders"));
        EXPECT_FALSE(d.btnQueryBuilder->isHidden());
        d.btnQueryBuilder->click();
        d.rbTable->setChecked(true);
        EXPECT_TRUE(d.btnQueryBuilder->isHidden());  // a table has no query to build
        // Switches back before OK so that the definition is a query again. The built text must
        // have survived the change to a table and back.
        d.rbQuery->setChecked(true);
    });
    explorer.AddDataset();
    ASSERT_EQ(manager.DatasetCount(), 2);
    EXPECT_EQ(Dataset(1)->SQL(), "SELECT * FROM orders WHERE amount > 5");
}

TEST_F(ExplorerDatasets, ADatabaseThatIsNeitherAConnectionNorAFileIsRefused) {
    test::TRecordedMessages messages;
    const QString missing = folder.filePath(QStringLiteral("missing.db"));
    // The second name is the one Qt gives its default connection. No such connection is added
    // here, so the name must be refused just like the missing file.
    for (const QString& name : {missing, QStringLiteral("qt_sql_default_connection")}) {
        test::AnswerNextDialog<TfrmEditDS>(false, [&](TfrmEditDS& d) {
            Fill(d, QStringLiteral("Big"), name, QStringLiteral("SELECT 1"));
            // Called directly to try OK while the dialog is still open. The false passed to
            // AnswerNextDialog then ends it as cancelled.
            d.accept();
            EXPECT_TRUE(d.isVisible());  // the dialog stays open with the reason
        });
        explorer.AddDataset();
    }
    // One message for each refused name.
    ASSERT_EQ(messages.Texts().size(), 2);
    EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("neither")))
        << messages.Texts()[0].toStdString();
    EXPECT_EQ(manager.DatasetCount(), 1);
    // Checking the name must not create an empty database at that path.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(ExplorerDatasets, AddOnAnApplicationConnectionBindsTheDatasetToThatConnection) {
    const QString connection = QStringLiteral("klv_explorer_test");
    {
        // The handle lives only in this scope, while Qt keeps the connection under its name. A
        // handle still alive at removeDatabase would make Qt warn that the connection is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(database);
    }
    test::AnswerNextDialog<TfrmEditDS>(true, [&](TfrmEditDS& d) {
        EXPECT_GE(d.cbDatabase->findText(connection), 0);  // offered in the list
        Fill(d, QStringLiteral("Conn"), connection, QStringLiteral("SELECT * FROM orders"));
    });
    explorer.AddDataset();
    auto* added = dynamic_cast<TQtSqlDataSet*>(manager.DatasetAt(1));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ConnectionName(), connection);
    EXPECT_TRUE(added->Active());
    EXPECT_EQ(added->RecordCount(), 3);
    // The dataset is closed and deleted before its connection is removed, because Qt requires that
    // no query still uses a connection at that point.
    added->Close();
    delete added;
    QSqlDatabase::removeDatabase(connection);
}

TEST_F(ExplorerDatasets, EditAppliesATableWithAFilterOnOkAndNothingOnCancel) {
    TSQLiteQuery query(&manager);
    query.SetName(QStringLiteral("Q"));
    query.SetDatabaseName(database);
    query.SetSQL(QStringLiteral("SELECT id FROM orders"));
    manager.Datasets().Add()->SetDataset(&query);
    // The dataset was added straight to the manager, so the tree is brought up to date before its
    // node is selected.
    explorer.Refresh();
    QTreeWidgetItem* memoryNode = explorer.tvDataSources->topLevelItem(0);
    explorer.tvDataSources->setCurrentItem(memoryNode);
    EXPECT_FALSE(explorer.btnDSEdit->isEnabled());  // a memory dataset is no SQL dataset
    EXPECT_FALSE(explorer.btnDSDelete->isEnabled());
    // Cancel runs first, so the second opening of the dialog also proves that the original name,
    // database and query were left alone.
    for (bool ok : {false, true}) {
        // Looked up again in each pass, so no item pointer is kept across an edit that may rebuild
        // the tree.
        explorer.tvDataSources->setCurrentItem(explorer.tvDataSources->topLevelItem(1));
        ASSERT_TRUE(explorer.btnDSEdit->isEnabled());
        test::AnswerNextDialog<TfrmEditDS>(ok, [this](TfrmEditDS& d) {
            EXPECT_EQ(d.edName->text(), "Q");
            EXPECT_EQ(d.cbDatabase->currentText(), database);
            EXPECT_EQ(d.memSQL->toPlainText(), "SELECT id FROM orders");
            d.edName->setText(QStringLiteral("Expensive"));
            d.rbTable->setChecked(true);
            // Choosing a table offers the tables of the database entered, with orders first.
            EXPECT_EQ(d.cbTableName->findText(QStringLiteral("orders")), 0);
            d.cbTableName->setCurrentText(QStringLiteral("orders"));
            d.edFilter->setText(QStringLiteral("amount > 5"));
        });
        explorer.EditDataset();
        EXPECT_EQ(query.Name(), ok ? "Expensive" : "Q");
        // The table becomes the inner SELECT and the filter is wrapped around it, so the old query
        // text no longer plays a part.
        EXPECT_EQ(query.SQL(), ok ? "SELECT * FROM (SELECT * FROM \"orders\") WHERE amount > 5"
                                  : "SELECT id FROM orders");
    }
    ASSERT_TRUE(query.Active());
    EXPECT_EQ(query.RecordCount(), 2);
    // The original query selected just id; a table reads both columns, so a second child shows
    // that the fields were refreshed.
    EXPECT_EQ(explorer.tvDataSources->topLevelItem(1)->childCount(), 2);  // id, amount
}

TEST_F(ExplorerDatasets, DeleteAsksAndRemovesOnlyTheDataManagersItem) {
    TSQLiteQuery query(&manager);
    query.SetName(QStringLiteral("Q"));
    manager.Datasets().Add()->SetDataset(&query);
    explorer.Refresh();
    for (TMsgDlgBtn answer : {TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes}) {
        // Built inside the loop, so the previous message-box service is restored at the end of
        // each pass, before the next answer is installed.
        test::TAnsweredQuestions questions(answer);
        explorer.tvDataSources->setCurrentItem(explorer.tvDataSources->topLevelItem(1));
        explorer.DeleteDataset();
        EXPECT_EQ(questions.Asked(), 1);
        // Answering No keeps both entries; answering Yes leaves the memory dataset alone.
        EXPECT_EQ(manager.DatasetCount(), answer == TMsgDlgBtn::mbYes ? 1 : 2);
    }
    EXPECT_EQ(explorer.tvDataSources->topLevelItemCount(), 1);
    // Deleting removes the manager's entry but does not free the dataset, which here is a local
    // variable of the test.
    EXPECT_EQ(query.Owner(), &manager);  // the dataset itself stays
}

TEST_F(ExplorerDatasets, NoConnectionPasswordIsShownOrWrittenIntoTheReportFile) {
    const QString password = QStringLiteral("Pw-7f3e-secret");
    // The dataset is never opened, so the test needs no server.
    TQtSqlDataSet server(&manager);
    server.SetName(QStringLiteral("Server"));
    server.SetDriverName(QStringLiteral("QPSQL"));
    server.SetHostName(QStringLiteral("db.example"));
    server.SetUserName(QStringLiteral("reports"));
    server.SetPassword(password);
    server.SetDatabaseName(QStringLiteral("sales"));
    server.SetSQL(QStringLiteral("SELECT 1"));
    manager.Datasets().Add()->SetDataset(&server);
    // Makes the report refer to the dataset, so that something about it has to be written to the
    // stream.
    report.SetDataSet(&server);

    const QByteArray stream = report.SaveReportToBytes();
    EXPECT_TRUE(stream.contains("Server"));  // the reference is kept, by name
    // The password is searched for as UTF-8, as Latin-1 and as the raw two-byte units of the
    // QString, since a stream may store text in any of these forms.
    for (const QByteArray& form :
         {password.toUtf8(), password.toLatin1(),
          QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)})
        EXPECT_FALSE(stream.contains(form));

    TfrmEditDS dialog;
    dialog.SetDS(&server);
    EXPECT_EQ(dialog.cbDatabase->currentText(), "sales");
    // The search covers nested widgets too, such as the edit field inside an editable combo box.
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        EXPECT_FALSE(edit->text().contains(password));
    for (const QPlainTextEdit* memo : dialog.findChildren<QPlainTextEdit*>())
        EXPECT_FALSE(memo->toPlainText().contains(password));
    // A server dataset keeps its own connection, and its password, when edited.
    dialog.memSQL->setPlainText(QStringLiteral("SELECT 2"));
    // The definition carries neither host nor password, so applying it must change the statement
    // and leave these settings of the dataset untouched.
    ApplyDefinition(dialog.Definition(), server);
    EXPECT_EQ(server.Password(), password);
    EXPECT_EQ(server.HostName(), "db.example");
    EXPECT_EQ(server.SQL(), "SELECT 2");
}

}  // namespace
}  // namespace klv
