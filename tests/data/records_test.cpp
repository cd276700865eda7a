// Record mapping: column tables, single-column updates with conversion, and change listeners.
#include <gtest/gtest.h>

#include "DataTestSupport.h"

using namespace lexora;
using lexora::testing::KindsRecord;
using lexora::testing::LogCapture;
using lexora::testing::PairRecord;
using lexora::testing::PairRecordPlus;

namespace {

// The column indices run 0 then 2. The missing 1 breaks the required sequence, and the test below
// depends on that gap.
class BadNumbering : public SyncBase {
    LEXORA_SYNC_RECORD(BadNumbering)
public:
    int32_t A = 0;
    int32_t B = 0;
};
LEXORA_SYNC_COLUMNS(BadNumbering, SyncColumn::Of(0, "A", &BadNumbering::A), SyncColumn::Of(2, "B", &BadNumbering::B))

TEST(RecordMappingTest, ColumnTableGivesNameOrderAndKinds) {
    const SyncProperty& p = SyncFactory::GetSyncProperty<PairRecord>();
    EXPECT_EQ(p.ClassName, "PairRecord");
    EXPECT_EQ(p.InfosLength, 2);  // the unstored member is not a column
    EXPECT_EQ(p.Infos[1]->Name, "Text");
    const SyncProperty& sub = SyncFactory::GetSyncProperty<PairRecordPlus>();
    EXPECT_EQ(sub.ClassName, "PairRecordPlus");
    EXPECT_EQ(sub.InfosLength, 3);
    // Both calls must return the same pointer, so the mapping is shared by later requests instead
    // of being built again for each one.
    EXPECT_EQ(SyncFactory::GetOrCreateSyncFactory<PairRecord>(), SyncFactory::GetOrCreateSyncFactory<PairRecord>());
}

TEST(RecordMappingTest, BadNumberingIsLoggedAndGivesNoMapping) {
    // The capture has to exist before the mapping is requested, because the message is logged
    // during that call.
    LogCapture log;
    EXPECT_EQ(SyncFactory::GetOrCreateSyncFactory<BadNumbering>(), nullptr);
    EXPECT_TRUE(log.Contains("BadNumbering Create SyncFactory Error : Please set SyncAttribute to the property according to "
                             "the sequence."));
    // A record with a bad column table can still be constructed; the error surfaces as a
    // logic_error once a column is set.
    BadNumbering r;
    EXPECT_THROW(r.OnSyncOne(0, Value(1)), std::logic_error);
}

TEST(RecordMappingTest, OnSyncOneConvertsAndNotifies) {
    KindsRecord r;
    std::vector<std::pair<Value, Value>> seen;
    // The listener records each old and new value in order, so the size of the list also shows
    // whether an update notified at all.
    SyncBase::DlgtPropertyChanged listener([&](const Value& a, const Value& b) { seen.emplace_back(a, b); });
    r.RegisterPropertyChanged("Id", listener);

    r.OnSyncOne(0, Value(0));  // same value, same type: nothing
    EXPECT_TRUE(seen.empty());
    r.OnSyncOne(0, Value(std::string("0")));  // a stored text of the same number: converted, set, told
    ASSERT_EQ(seen.size(), 1u);
    // Both sides are the converted number 0. Had the listener been handed the raw text, the pair
    // would differ in type and not compare equal.
    EXPECT_EQ(seen[0].first, seen[0].second);
    r.OnSyncOne(0, Value(int64_t(12)));
    EXPECT_EQ(r.Id, 12);
    // std::get throws on any other held type, so this also proves that the 64-bit 12 was narrowed
    // to the property's type before the listener ran.
    EXPECT_EQ(std::get<int32_t>(seen.back().second), 12);

    r.OnSyncOne(2, Value(std::string("1")));
    EXPECT_TRUE(r.Flag);
    r.OnSyncOne(2, Value(std::string("False")));
    EXPECT_FALSE(r.Flag);
    r.OnSyncOne(7, Value(std::string("1|2|3")));
    EXPECT_EQ(r.Numbers, (std::vector<int32_t>{1, 2, 3}));
    // The text splits at & into rows first, then at | into items: "a|b&c" gives "a|b" and "c",
    // then {a, b} and {c}.
    r.OnSyncOne(8, Value(std::string("a|b&c")));
    EXPECT_EQ(r.Grid, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
    r.OnSyncOne(5, Value());  // an absent value sets nothing
    EXPECT_EQ(r.Name, "");

    // A value that does not convert reaches the caller; the property keeps its value.
    EXPECT_THROW(r.OnSyncOne(0, Value(std::string("abc"))), std::invalid_argument);
    EXPECT_EQ(r.Id, 12);
    // 2 to the power 40 does not fit in 32 bits, and the conversion throws instead of cutting the
    // value down.
    EXPECT_THROW(r.OnSyncOne(0, Value(int64_t(1) << 40)), std::out_of_range);
}

TEST(RecordMappingTest, ArgumentErrors) {
    PairRecord r;
    try {
        r.OnSyncOne(9, Value(1));
        // Without this a call that throws nothing would pass unnoticed, since the message is
        // checked only inside the catch.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "9< 0 || 9 >= 2");
    }
    auto* f = SyncFactory::GetOrCreateSyncFactory<PairRecord>();
    EXPECT_THROW(f->OnSyncOne(r, std::string("Nope"), Value(1)), std::invalid_argument);
    PairRecordPlus sub;
    try {
        // Index 0 is valid in both records, so only the exact type check can reject this call.
        f->OnSyncOne(sub, 0, Value(1));  // a subclass record through the base class's mapping
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The input type not matched.");
    }
    // Through its own mapping the subclass keeps the inherited columns at 0 and 1, and its added
    // column follows at 2.
    sub.OnSyncOne(2, Value(5));
    EXPECT_EQ(sub.Extra, 5);
    // OnSyncAll sets the first values, then fails at the first value past the columns.
    EXPECT_THROW(r.OnSyncAll({Value(3), Value(std::string("t")), Value(1)}), std::out_of_range);
    // There is no rollback: the values at 0 and 1 stay set although the third one threw.
    EXPECT_EQ(r.Id, 3);
    EXPECT_EQ(r.Text, "t");
}

TEST(RecordMappingTest, ListenerRegistration) {
    PairRecord r;
    int calls = 0;
    SyncBase::DlgtPropertyChanged a([&](const Value&, const Value&) { ++calls; });
    r.UnRegisterPropertyChanged("Text", a);  // no entry: nothing
    r.RegisterPropertyChanged("Text", a);
    // Registering the same listener again adds a second entry, so one change calls it twice.
    r.RegisterPropertyChanged("Text", a);
    r.OnSyncOne(1, Value(std::string("x")));
    EXPECT_EQ(calls, 2);
    // One call removes a single entry. The next change therefore adds one call, taking the count
    // from 2 to 3.
    r.UnRegisterPropertyChanged("Text", a);
    r.OnSyncOne(1, Value(std::string("y")));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(r.ColumnsText(), "PairRecord : Id = 0, Text = y");
}

TEST(ConvertTypeUtilityTest, ArrayTextAndStoredForms) {
    EXPECT_EQ(ConvertTypeUtility::ArrayToString(std::vector<int32_t>{1, 2, 3}), "1|2|3");
    EXPECT_EQ(ConvertTypeUtility::ArrayToString(std::vector<std::vector<int32_t>>{{1, 2}, {3}}), "1|2&3");
    // Separators go by depth, | innermost, then &, then @. The innermost lists here hold one
    // number each, so no | appears.
    EXPECT_EQ(ConvertTypeUtility::ArrayToString(std::vector<std::vector<std::vector<int32_t>>>{{{1}, {2}}, {{3}}}), "1&2@3");
    EXPECT_EQ(ConvertTypeUtility::ArrayToString(std::vector<int32_t>{}), "");
    EXPECT_EQ((ConvertTypeUtility::StringToArray<std::vector<std::vector<int32_t>>>("1|2&3")),
              (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
    // Empty text gives an empty list, not a list with one empty item that would then have to
    // convert to a number.
    EXPECT_TRUE(ConvertTypeUtility::StringToArray<std::vector<int32_t>>("").empty());
    EXPECT_EQ(ConvertTypeUtility::ChangeType(Value(true)), Value(int32_t(1)));
    EXPECT_EQ(ConvertTypeUtility::ChangeSyncType(Value(1), ColumnKind::Bool), Value(true));
    EXPECT_EQ(ConvertTypeUtility::ChangeSyncType(Value(std::string("True")), ColumnKind::Bool), Value(true));
    EXPECT_EQ(ConvertTypeUtility::ChangeSyncType(Value(0), ColumnKind::Bool), Value(false));
    EXPECT_EQ(ConvertTypeUtility::ChangeSyncType(Value(2.5), ColumnKind::Int), Value(int32_t(2)));  // halves to even
    EXPECT_EQ(ConvertTypeUtility::ChangeSyncType(Value(7), ColumnKind::Text), Value(std::string("7")));
}

}  // namespace
