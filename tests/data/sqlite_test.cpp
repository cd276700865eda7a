// The connection: statements, binding, names, schema changes and untyped rows.
#include <gtest/gtest.h>

#include <fstream>

#include "DataTestSupport.h"

using namespace lexora;
using lexora::testing::LogCapture;
using lexora::testing::OpenMemory;
using lexora::testing::TempDir;

namespace {

TEST(SQLite3OperateTest, ValuesAreBoundNeverPasted) {
    auto db = OpenMemory();
    ASSERT_TRUE(db->CreateTable("T", {"Id INTEGER", "Name TEXT"}, false));
    const std::string hostile = "x'); DROP TABLE T; --";
    EXPECT_TRUE(db->Insert("T", {Value(1), Value(std::string("O'Brien"))}));
    EXPECT_TRUE(db->Insert("T", {Value(2), Value(hostile)}));
    EXPECT_TRUE(db->TableExists("T"));
    EXPECT_TRUE(db->ValueExists("T", "Name", Value(hostile)));
    auto v = db->SelectSingleObject("Name", "T", "Id", Value(1));
    ASSERT_TRUE(v);
    EXPECT_EQ(std::get<std::string>(*v), "O'Brien");
    // A bound text is a value, not SQL: the condition matches no row instead of every row.
    auto rows = db->SelectObject("Id", "T", {"Name"}, {"="}, {Value(std::string("' OR '1'='1"))}, {});
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
}

// A failure is logged with the failing statement and what SQLite said of it, never "not an error":
// the table check that tells a missing table from a damaged one used to reset the message first.
TEST(SQLite3OperateTest, FailuresNameTheStatementAndTheRealMessage) {
    TempDir dir;
    const std::string path = (dir.Path() / "damaged.db").string();
    {
        SQLite3Operate db(path, SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        ASSERT_TRUE(db.CreateTable<lexora::testing::PairRecord>(true));
        db.Exec("BEGIN TRANSACTION;");
        for (int i = 0; i < 400; ++i) {
            lexora::testing::PairRecord r;
            r.Id = i;
            r.Text = std::string(300, static_cast<char>('a' + i % 26));
            ASSERT_TRUE(db.InsertT(r));
        }
        db.Exec("COMMIT TRANSACTION;");
        db.CloseDb();
    }
    {
        // A page in the middle of the table's rows.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 20);
        f.write(std::string(4096, '\x5a').data(), 4096);
    }
    SQLite3Operate db(path, SQLite3OpenFlags::ReadWrite);
    std::string problem;
    EXPECT_FALSE(db.QuickCheck(&problem));
    EXPECT_FALSE(problem.empty());
    LogCapture log;
    auto rows = db.SelectArrayT<lexora::testing::PairRecord>();
    EXPECT_TRUE(rows);
    EXPECT_LT(rows->size(), 400u);
    ASSERT_EQ(log.Of(engine::LogType::Error).size(), 1u);
    const std::string line = log.Of(engine::LogType::Error)[0];
    EXPECT_EQ(line.rfind("SELECT * FROM PairRecord\nError: database disk image is malformed", 0), 0u) << line;
    EXPECT_EQ(line.find("not an error"), std::string::npos) << line;
    log.Clear();
    // A query where a statement was expected: the result is named.
    EXPECT_FALSE(db.Exec("SELECT 1"));
    ASSERT_EQ(log.Of(engine::LogType::Error).size(), 1u);
    EXPECT_EQ(log.Of(engine::LogType::Error)[0], "SELECT 1\nError: another row available (Row)");
}

TEST(SQLite3OperateTest, NamesAndOperatorsAreChecked) {
    auto db = OpenMemory();
    ASSERT_TRUE(db->CreateTable("T", {"Id INTEGER"}, false));
    EXPECT_THROW(db->ValueExists("T; DROP TABLE T", "Id", Value(1)), std::invalid_argument);
    EXPECT_THROW(db->Insert("T(Id) VALUES(1);--", {Value(1)}), std::invalid_argument);
    EXPECT_THROW(db->SelectObject("Id", "T", {"Id"}, {"= 1 OR 1 ="}, {Value(1)}, {}), std::invalid_argument);
    EXPECT_THROW(db->SelectObject("Id", "T", {"Id", "Id"}, {"=", "="}, {Value(1), Value(2)}, {"; DROP"}),
                 std::invalid_argument);
    EXPECT_THROW(db->CreateTable("U", {"Id INTEGER DEFAULT 1); DROP TABLE T; --"}, false), std::invalid_argument);
    EXPECT_THROW(db->SelectObject("Id", "T", {"Id"}, {"=", "="}, {Value(1)}, {}), std::invalid_argument);
    auto ok = db->SelectObject("Id", "T", {"Id", "Id"}, {">=", "LIKE"}, {Value(0), Value(std::string("%"))}, {"and"});
    EXPECT_TRUE(ok);
    EXPECT_TRUE(db->TableExists("T"));
}

TEST(SQLite3OperateTest, FailuresAreLoggedWithTheStatement) {
    auto db = OpenMemory();
    ASSERT_TRUE(db->CreateTable("T", {"Id INTEGER"}, false));
    ASSERT_TRUE(db->Insert("T", {Value(1)}));
    LogCapture log;
    // A query that returns a row is not a statement that ran to its end.
    EXPECT_FALSE(db->Exec("SELECT * FROM T"));
    ASSERT_EQ(log.Of(engine::LogType::Error).size(), 1u);
    EXPECT_EQ(log.Of(engine::LogType::Error)[0].rfind("SELECT * FROM T\nError: ", 0), 0u);
    log.Clear();
    EXPECT_FALSE(db->Exec("SELECT * FROM Missing"));
    EXPECT_TRUE(log.Contains("no such table: Missing"));
    // A text of two statements runs neither and says so; a trailing semicolon or comment is no statement.
    log.Clear();
    EXPECT_FALSE(db->Exec("DELETE FROM T WHERE Id = 1; DROP TABLE T"));
    EXPECT_TRUE(log.Contains("more than one statement"));
    EXPECT_TRUE(db->TableExists("T"));
    EXPECT_TRUE(db->CheckExists("SELECT 1 FROM T WHERE Id = 1"));
    EXPECT_TRUE(db->Exec("UPDATE T SET Id = 1 WHERE Id = 1; -- the same row"));
    // Deleting nothing still succeeds; two result columns give no single object.
    EXPECT_TRUE(db->Delete("T", "Id", Value(99)));
    ASSERT_TRUE(db->CreateTable("Two", {"A INTEGER", "B INTEGER"}, false));
    ASSERT_TRUE(db->Insert("Two", {Value(1), Value(2)}));
    EXPECT_FALSE(db->SelectSingleObject("*", "Two", "A", Value(1)));
}

TEST(SQLite3OperateTest, SchemaChangesAndColumnTests) {
    auto db = OpenMemory();
    ASSERT_TRUE(db->CreateTable("PlayerData", {"Id INTEGER", "ExtraRewardId INTEGER"}, false));
    ASSERT_TRUE(db->Insert("PlayerData", {Value(0), Value(1)}));
    EXPECT_TRUE(db->FieldExists("PlayerData", "Id"));
    EXPECT_TRUE(db->FieldExists("PlayerData", "extrarewardid"));
    // An exact test: a name inside another column's name is not a column.
    EXPECT_FALSE(db->FieldExists("PlayerData", "Reward"));
    EXPECT_FALSE(db->FieldExists("PlayerData", "Player"));

    LogCapture log;
    db->AlterAddColumn("Missing", "X", SQLite3DataType::Integer, Default);
    db->AlterAddColumn("PlayerData", "Id", SQLite3DataType::Integer, Default);
    EXPECT_TRUE(log.Entries().empty());
    db->AlterAddColumn("PlayerData", "EndlessLevelIndex", SQLite3DataType::Integer, Default);
    db->AlterAddColumnWithDefaultInt("PlayerData", "OrderState", SQLite3DataType::Integer, 3, Default);
    db->AlterAddColumnWithDefaultString("PlayerData", "guideStepOrder", SQLite3DataType::Text, "[]", Default);
    db->AlterAddColumnWithDefaultString("PlayerData", "Quoted", SQLite3DataType::Text, "'O''Brien'", Default);
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
    auto rows = db->SelectObject("*", "PlayerData", {"Id"}, {"="}, {Value(0)}, {});
    ASSERT_TRUE(rows && rows->size() == 1);
    const auto& r = (*rows)[0];
    ASSERT_EQ(r.size(), 6u);
    EXPECT_TRUE(IsAbsent(r[2]));                        // no default
    EXPECT_EQ(std::get<int32_t>(r[3]), 3);              // DEFAULT 3
    EXPECT_EQ(std::get<std::string>(r[4]), "");         // DEFAULT [] reads as the empty text
    EXPECT_EQ(std::get<std::string>(r[5]), "O'Brien");
}

TEST(SQLite3OperateTest, ObjectsKeepTheirStoredTypes) {
    auto db = OpenMemory();
    EXPECT_THROW(db->CreateTable("T", {"Id INTEGER", "V"}, false), std::invalid_argument);  // a definition needs a type
    ASSERT_TRUE(db->CreateTable("T", {"Id INTEGER", "Big INTEGER", "R REAL", "S TEXT", "B BLOB", "N TEXT"}, false));
    const int64_t big = 5'000'000'000LL;
    ASSERT_TRUE(db->Insert("T", {Value(1), Value(big), Value(2.5), Value(std::string("s")), Value(Blob{{1, 2, 0, 3}}),
                                 Value(true)}));
    auto rows = db->SelectObject("*", "T", {"Id"}, {"="}, {Value(1)}, {});
    ASSERT_TRUE(rows && rows->size() == 1);
    const auto& r = (*rows)[0];
    EXPECT_EQ(std::get<int32_t>(r[0]), 1);
    EXPECT_EQ(std::get<int64_t>(r[1]), big);  // not cut to 32 bits
    EXPECT_EQ(std::get<double>(r[2]), 2.5);
    EXPECT_EQ(std::get<Blob>(r[4]).bytes, (std::vector<uint8_t>{1, 2, 0, 3}));
    EXPECT_EQ(std::get<std::string>(r[5]), "1");  // a boolean is stored as 1; TEXT affinity keeps "1"
}

TEST(SQLite3OperateTest, OpenFailureAndClose) {
    TempDir dir;
    LogCapture log;
    EXPECT_THROW(SQLite3Operate("", SQLite3OpenFlags::ReadOnly), std::invalid_argument);
    SQLite3Operate missing((dir.Path() / "none.db").string(), SQLite3OpenFlags::ReadOnly);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_TRUE(log.Contains("Database failed to open."));
    // Operations on a connection that is not open fail and log; nothing crashes.
    EXPECT_FALSE(missing.TableExists("T"));
    EXPECT_FALSE(missing.Exec("CREATE TABLE T (Id INTEGER)"));
    missing.CloseDb();

    SQLite3Operate db((dir.Path() / "a.db").string(), SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
    ASSERT_TRUE(db.IsOpen());
    db.CloseDb();
    EXPECT_FALSE(db.IsOpen());
}

TEST(SQLite3OperateTest, ParameterTokensAndUpdates) {
    EXPECT_EQ(SQLite3Operate::GetParameterTokens(0), "");
    EXPECT_EQ(SQLite3Operate::GetParameterTokens(3), "(?,?,?)");
    const std::string thirteen = SQLite3Operate::GetParameterTokens(13);
    EXPECT_EQ(std::count(thirteen.begin(), thirteen.end(), '?'), 13);
    EXPECT_EQ(SQLite3ConstraintText(PrimaryKey | NotNull), "PRIMARY KEY NOT NULL ");
    EXPECT_EQ(SQLite3ConstraintText(Default), "");

    auto db = OpenMemory();
    ASSERT_TRUE(db->CreateTable("T", {"Id INTEGER", "A TEXT", "B INTEGER"}, false));
    ASSERT_TRUE(db->Insert("T", {Value(1), Value(std::string("x")), Value(0)}));
    EXPECT_TRUE(db->Update("T", "A", Value(std::string("y")), "Id", Value(1)));
    EXPECT_TRUE(db->UpdateMultiValue("T", {"A", "B"}, {Value(std::string("z")), Value(9)}, "Id = ?", {Value(1)}));
    EXPECT_THROW(db->UpdateMultiValue("T", {"A"}, {Value(1), Value(2)}, "Id = ?", {Value(1)}), std::invalid_argument);
    auto rows = db->SelectObject("*", "T", {"Id"}, {"="}, {Value(1)}, {});
    ASSERT_TRUE(rows);
    EXPECT_EQ(std::get<std::string>((*rows)[0][1]), "z");
    EXPECT_EQ(std::get<int32_t>((*rows)[0][2]), 9);
    auto query = db->Prepare("SELECT 1 FROM T WHERE A = ?");
    EXPECT_TRUE(query.Exists({Value(std::string("z"))}));
    EXPECT_FALSE(query.Exists({Value(std::string("q"))}));
    EXPECT_TRUE(query.Exists({Value(std::string("z"))}));
}

}  // namespace

// A batch commits its writes together when the outermost batch ends: another connection sees none of
// them before, all of them after.
TEST(SQLite3BatchTest, WritesCommitTogetherWhenTheOutermostBatchEnds) {
    TempDir dir;
    const std::string path = (dir.Path() / "batch.db").string();
    SQLite3Operate writer(path, SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
    ASSERT_TRUE(writer.CreateTable("T", {"Id INTEGER"}, false));
    SQLite3Operate reader(path, SQLite3OpenFlags::ReadOnly);
    auto count = [&] { return reader.SelectObject("Id", "T", {"Id"}, {">"}, {Value(0)}, {})->size(); };
    {
        SQLite3Batch outer(&writer);
        EXPECT_TRUE(writer.Insert("T", {Value(1)}));
        {
            SQLite3Batch inner(&writer);
            EXPECT_TRUE(writer.Insert("T", {Value(2)}));
        }
        EXPECT_EQ(count(), 0u);  // the inner batch does not commit
    }
    EXPECT_EQ(count(), 2u);
    SQLite3Batch none(nullptr);  // a missing connection: nothing to do
}
