// Typed table operations over record classes.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/archive/ArchiveRecords.h"
#include "data/records/ConfigRecords.h"

using namespace lexora;
using lexora::testing::KindsRecord;
using lexora::testing::LogCapture;
using lexora::testing::OpenMemory;
using lexora::testing::PairRecord;

namespace {

// Returns a shared pointer because InsertAllT takes a list of them. Calls that want a record by
// reference dereference the temporary, which stays alive until the end of the full expression.
std::shared_ptr<PairRecord> Pair(int id, std::string text) {
    auto r = std::make_shared<PairRecord>();
    r->Id = id;
    r->Text = std::move(text);
    return r;
}

TEST(TypedTableTest, CreateInsertSelectRoundTripsEveryKind) {
    auto db = OpenMemory();
    // Capture starts before the first CreateTable and lasts to the end of the test, so the final
    // check for errors also covers the insert and both lookups.
    LogCapture log;
    ASSERT_TRUE(db->CreateTable<PropLocalData>(true));
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
    // Reads the schema text that SQLite itself stored. The comparison is on exact text, so even a
    // change of spacing in the generated column list breaks it.
    auto sql = db->SelectSingleObject("sql", "sqlite_master", "name", Value(std::string("PropLocalData")));
    ASSERT_TRUE(sql);
    EXPECT_EQ(std::get<std::string>(*sql), "CREATE TABLE PropLocalData(Id INTEGER , Count INTEGER )");

    ASSERT_TRUE(db->CreateTable<KindsRecord>(false));
    KindsRecord r;
    r.Id = 4;
    // Nine billion is beyond the 32-bit limit of 2,147,483,647, so a column bound or read as a
    // plain int would come back changed.
    r.Big = 9'000'000'000LL;
    r.Flag = true;
    r.Ratio = 0.25f;
    // One third has no exact binary form. Passing it through a float, or storing it as a short
    // decimal, would lose digits and fail the double comparison below.
    r.Exact = 1.0 / 3;
    // Holds both kinds of quote and a semicolon, so text pasted into the statement without binding
    // or escaping would end the literal early.
    r.Name = "it's \"quoted\" ; DROP TABLE KindsRecord";
    r.Letter = 'Q';
    r.Numbers = {5, -6};
    // The inner lists differ in length, two and one, so the stored form has to keep row boundaries
    // and not just a flat run of strings.
    r.Grid = {{"a", "b"}, {"c"}};
    ASSERT_TRUE(db->InsertT(r));
    auto back = db->SelectTbyId<KindsRecord>(Value(4));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Big, r.Big);
    EXPECT_TRUE(back->Flag);
    EXPECT_FLOAT_EQ(back->Ratio, 0.25f);
    EXPECT_DOUBLE_EQ(back->Exact, r.Exact);
    EXPECT_EQ(back->Name, r.Name);
    EXPECT_EQ(back->Letter, 'Q');
    EXPECT_EQ(back->Numbers, r.Numbers);
    EXPECT_EQ(back->Grid, r.Grid);
    EXPECT_EQ(db->SelectTbyId<KindsRecord>(Value(5)), nullptr);
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());  // a missing row is not an error
}

// Follows the row with key 1 from absent through "a", "b" and "c" to deleted, then refills and
// empties the table. Each step depends on the state left by the one before, so the order matters.
TEST(TypedTableTest, UpdatesDeletesAndExistence) {
    auto db = OpenMemory();
    ASSERT_TRUE(db->CreateTable<PairRecord>(true));
    EXPECT_TRUE(db->UpdateT(*Pair(1, "none")));  // no row: runs, changes nothing
    EXPECT_EQ(db->SelectTbyId<PairRecord>(Value(1)), nullptr);
    EXPECT_TRUE(db->UpdateOrInsert(*Pair(1, "a")));
    EXPECT_TRUE(db->UpdateOrInsert(*Pair(1, "b")));
    EXPECT_EQ(db->SelectTbyId<PairRecord>(Value(1))->Text, "b");
    EXPECT_TRUE(db->ValueExists<PairRecord>(Value(std::string("b")), 1));
    // Column index 0 is Id and 1 is Text. The text "zzz" is not stored anywhere, yet this succeeds
    // because just the Id of the passed record is compared.
    EXPECT_TRUE(db->ValueExists(*Pair(1, "zzz"), 0));
    auto p = Pair(1, "c");
    // The stored text is still "b" at this point, so matching on the new text would find no row.
    // The lookup by "c" below shows that the row with Id 1 was changed.
    EXPECT_TRUE(db->UpdateTByKeyValue(1, *p));
    EXPECT_EQ(db->SelectTByKeyValue<PairRecord>(std::string("Text"), Value(std::string("c")))->Id, 1);
    // A column index beyond the record's columns throws, unlike a key without a row, which gives
    // null.
    EXPECT_THROW(db->SelectTByKeyValue<PairRecord>(5, Value(1)), std::out_of_range);
    // The template argument is spelled out because nullptr carries no record type to deduce. A
    // null record is refused with false and no exception.
    EXPECT_FALSE(db->DeleteT<PairRecord>(nullptr));
    EXPECT_TRUE(db->DeleteT(p.get()));
    EXPECT_EQ(db->SelectTbyId<PairRecord>(Value(1)), nullptr);
    EXPECT_TRUE(db->InsertAllT<PairRecord>({}));
    // The table is empty here, so SQLite numbers the new rows from 1 again, which is what the
    // zero-based index lookup below relies on.
    EXPECT_TRUE(db->InsertAllT<PairRecord>({Pair(1, "x"), Pair(2, "y"), Pair(3, "z")}));
    EXPECT_EQ(db->SelectTByIndex<PairRecord>(0)->Text, "x");  // rowid 1
    EXPECT_TRUE(db->DeleteAllT<PairRecord>());
    EXPECT_TRUE(db->SelectArrayT<PairRecord>()->empty());
}

TEST(TypedTableTest, SelectAllFormsKeepOrderAndFirstKey) {
    auto db = OpenMemory();
    ASSERT_TRUE(db->CreateTable<PairRecord>(true));
    // Key 3 appears twice and the keys are not sorted, so a dictionary that ordered its keys, or
    // let the last duplicate win, would fail the checks below.
    ASSERT_TRUE(db->InsertAllT<PairRecord>({Pair(3, "first"), Pair(1, "one"), Pair(3, "second"), Pair(2, "two")}));
    auto dict = db->SelectDictT<PairRecord>();
    ASSERT_TRUE(dict);
    ASSERT_EQ(dict->size(), 3u);
    EXPECT_EQ((*dict->Find(3))->Text, "first");  // first row with a key wins
    std::vector<int> order;
    for (auto& [k, v] : *dict) order.push_back(k);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));  // the order the rows were read
    // Reads as Id > 1 AND Text <> 'two'. That drops Ids 1 and 2 and leaves both rows with Id 3,
    // since arrays keep duplicates.
    auto some = db->SelectArrayT<PairRecord>({"Id", "Text"}, {">", "<>"}, {Value(1), Value(std::string("two"))}, {"AND"});
    ASSERT_TRUE(some);
    EXPECT_EQ(some->size(), 2u);
    // This form keys the result by string, so the row with Id 2 is found under "2".
    auto byText = db->SelectDictT_S<PairRecord>("Id = ?", {Value(2)});
    ASSERT_TRUE(byText && byText->Contains("2"));
    // Two conditions need a connective between them, and leaving it out throws. The single
    // condition on the next line needs none and matches Ids 3, 3 and 2.
    EXPECT_THROW(db->SelectArrayT<PairRecord>(std::vector<int>{0, 1}, {"=", "="}, {Value(1), Value(2)}), std::invalid_argument);
    EXPECT_EQ(db->SelectArrayT<PairRecord>(std::vector<int>{0}, {">="}, {Value(2)})->size(), 3u);

    LogCapture log;
    EXPECT_FALSE(db->SelectArrayT<ItemConfig>().has_value());  // a missing table gives none, not an empty array
    EXPECT_TRUE(log.Contains("no such table: ItemConfig"));
    EXPECT_FALSE(db->SelectDictTWithExtraName<ItemConfig>({}, "_New").has_value());
    // A table name cannot be bound as a parameter, so a suffix with SQL punctuation is rejected by
    // an exception, while a plain suffix with no table gives none.
    EXPECT_THROW(db->SelectDictTWithExtraName<ItemConfig>({}, "; DROP TABLE PairRecord"), std::invalid_argument);
}

TEST(TypedTableTest, ReadingRulesForStoredValues) {
    auto db = OpenMemory();
    // BLOB affinity makes SQLite keep each value in the type it was given, so Flag really holds
    // text, an integer and a real in the three rows.
    ASSERT_TRUE(db->CreateTable("KindsRecord", {"Id INTEGER", "Big INTEGER", "Flag BLOB"}, true));
    // Fewer columns than the record: the missing ones read as defaults.
    ASSERT_TRUE(db->Exec("INSERT INTO KindsRecord VALUES(1, 2, 'True')"));
    ASSERT_TRUE(db->Exec("INSERT INTO KindsRecord VALUES(2, 2, 2)"));
    ASSERT_TRUE(db->Exec("INSERT INTO KindsRecord VALUES(3, 2, 1.9)"));
    auto rows = db->SelectArrayT<KindsRecord>();
    ASSERT_TRUE(rows && rows->size() == 3);
    // The text 'True' reads as true, the integer 2 as false and the real 1.9 as true, which fits
    // cutting 1.9 down to 1 and accepting 1 but not 2.
    EXPECT_TRUE((*rows)[0]->Flag);
    EXPECT_FALSE((*rows)[1]->Flag);
    EXPECT_TRUE((*rows)[2]->Flag);
    EXPECT_EQ((*rows)[0]->Name, "");
    EXPECT_EQ(db->SelectTbyId<KindsRecord>(Value(2))->Exact, 0.0);

    // More columns than the record (a newer configuration table): the known columns are read, the
    // extra ones ignored, once logged.
    ASSERT_TRUE(db->CreateTable("PairRecord", {"Id INTEGER", "Text TEXT", "Later TEXT"}, true));
    ASSERT_TRUE(db->Exec("INSERT INTO PairRecord VALUES(1, 'a', 'x')"));
    ASSERT_TRUE(db->Exec("INSERT INTO PairRecord VALUES(2, 'b', 'y')"));
    LogCapture log;
    auto pairs = db->SelectArrayT<PairRecord>();
    ASSERT_TRUE(pairs && pairs->size() == 2);
    EXPECT_EQ((*pairs)[1]->Text, "b");
    // A second read of the same table through another method. With two rows and two reads, the
    // count of one shows that the message is repeated neither per row nor per read.
    db->SelectDictT<PairRecord>();
    EXPECT_EQ(log.Count("the extra columns are ignored"), 1u);
}

TEST(TypedTableTest, ConfigurationRecordShapes) {
    // The count is 50, so the last column has index 49, and the enum value has to match it. Adding
    // or moving a column means keeping all three in step.
    EXPECT_EQ(SyncFactory::GetSyncProperty<LevelConfig>().InfosLength, 50);
    EXPECT_EQ(SyncFactory::GetSyncProperty<LevelConfig>().Infos[49]->Name, "Word20Reverse");
    EXPECT_EQ(static_cast<int>(LevelConfigEnum::Word20Reverse), 49);
    EXPECT_EQ(SyncFactory::GetSyncProperty<ItemConfig>().InfosLength, 10);
    LevelConfig level;
    level.Word[0] = "ONE";
    level.Word[1] = "TWO";
    // Slot 2 stays empty, so Answers stops there and returns two words. The value is still stored,
    // as the read back at the end of the test shows.
    level.Word[3] = "FOUR";  // after an empty word: ignored
    EXPECT_EQ(level.Answers(), (std::vector<std::string>{"ONE", "TWO"}));
    ConstantConfig c;
    c.Id = 7;
    c.Value = "3";
    EXPECT_EQ(c.ColumnsText(), "ConstantConfig : Id = 7, Value = 3");

    auto db = OpenMemory();
    ASSERT_TRUE(db->CreateTable<LevelConfig>(true));
    // Reuses the record filled above. The Id is larger than 32,767, so it would not survive a
    // signed 16-bit column.
    level.Id = 40000;
    level.WordReverse[19] = 1;
    ASSERT_TRUE(db->InsertT(level));
    auto back = db->SelectTbyId<LevelConfig>(Value(40000));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Word[3], "FOUR");
    EXPECT_EQ(back->WordReverse[19], 1);
}

}  // namespace
