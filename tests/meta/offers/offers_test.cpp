// The endless gift chain and the offer packs: the weekly windows and event ids as plain functions of the
// configuration text and the time, the install-time rule and the tick texts; then the managers over the
// packaged databases with a scripted shop (segment, gifts on offer, catalogue rows): the chain's start,
// its free-step progress and a pay step moved on only when the bought step is still current; the
// ice-break gate, timing and once-only offer; the holiday pick with the remove-ads skip and the shared
// shown list; and the loop ladder's walk.
#include <gtest/gtest.h>

#include <map>

#include "app/core/EventDispatcher.h"
#include "app/core/FinishLevelParam.h"
#include "data/archive/UPlayerPrefs.h"
#include "support/PackagedDataFixture.h"
#include "meta/offers/EndlessGiftManager.h"
#include "meta/offers/OfferPackManagers.h"
#include "meta/offers/OfferWindows.h"
#include "online/AccountApi.h"
#include "shop/ShopApi.h"

namespace lexora::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Fixed to UTC with seconds and milliseconds at zero, so the window boundaries in the tests fall
// on exact minutes.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0) { return DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Utc); }

// --- Windows and texts -------------------------------------------------------------------------------------

TEST(OfferWindows, TheEndlessWindowIsChosenByDayAndHoldsByItsClauses) {
    // W1 Monday 00:00 to Wednesday 05:00, W2 Wednesday 12:00 to Sunday 23:00; 2024-01-01 is a Monday.
    const auto windows = offers::ParseEndlessWindows("2024/01/01;1;0&0&0,2&5,2&12&0,6&23");
    // The parser answers with an optional; a fatal assertion stops the test here, since the rows
    // below dereference it.
    ASSERT_TRUE(windows);
    struct Row {
        DateTime time;
        std::optional<int> id;
    };
    // An event id is the base id plus two for each whole week since the base date, plus one in W2.
    // For 2024-01-11, a Thursday one week on, that gives 1 + 2 + 1 = 4.
    const std::vector<Row> rows = {
        {Utc(2024, 1, 1, 0, 0), 1},       // the exact start minute holds
        {Utc(2024, 1, 3, 4, 59), 1},
        {Utc(2024, 1, 3, 5, 0), std::nullopt},   // the end hour's first minute does not
        {Utc(2024, 1, 3, 13, 0), std::nullopt},  // Wednesday lies in W1's days: W2 is not tested
        {Utc(2024, 1, 4, 9, 0), 2},       // W2 of the same week: id + 1
        {Utc(2024, 1, 7, 22, 59), 2},
        {Utc(2024, 1, 7, 23, 0), std::nullopt},
        {Utc(2024, 1, 8, 10, 0), 3},      // the next week: base + 2
        {Utc(2024, 1, 11, 10, 0), 4},
    };
    for (const Row& r : rows) {
        const auto now = offers::EndlessWindowAt(*windows, r.time);
        EXPECT_EQ(now.has_value(), r.id.has_value()) << r.time.ToString();
        // The id is compared only when both sides hold one. A mismatch in presence has already
        // been reported by the line above, which does not stop the loop.
        if (now && r.id) { EXPECT_EQ(now->eventId, *r.id) << r.time.ToString(); }
    }
    // Day numbers count from Monday as 0, so the clause 2&5 read in the week of January 1 ends on
    // Wednesday the 3rd at 05:00.
    EXPECT_EQ(offers::EndlessWindowAt(*windows, Utc(2024, 1, 1, 10, 0))->end.Ticks(), Utc(2024, 1, 3, 5, 0).Ticks());
    EXPECT_EQ(offers::EndlessWindowAt(*windows, Utc(2024, 1, 5, 8, 0))->end.Ticks(), Utc(2024, 1, 7, 23, 0).Ticks());

    // A window of one day holds where either clause does: from 10:30 on, and before 08:00.
    const auto sameDay = offers::ParseEndlessWindows("2024/01/01;1;1&10&30,1&8,3&0&0,3&1");
    ASSERT_TRUE(sameDay);
    // 2024-01-02 is a Tuesday, day 1. At 07:00 only the "before 08:00" clause holds, at 09:00
    // neither does, and at 10:30 the start clause takes over with its own minute included.
    EXPECT_TRUE(offers::EndlessWindowAt(*sameDay, Utc(2024, 1, 2, 7, 0)));
    EXPECT_FALSE(offers::EndlessWindowAt(*sameDay, Utc(2024, 1, 2, 9, 0)));
    EXPECT_TRUE(offers::EndlessWindowAt(*sameDay, Utc(2024, 1, 2, 10, 30)));
}

TEST(OfferWindows, MalformedWindowTextsOpenNothing) {
    // Each text breaks one thing: nothing at all, a bare negative number, missing parts, an id
    // that is no number, a date that is none, and three window clauses where four are needed.
    for (const char* text : {"", "-1", "2024/01/01", "2024/01/01;1", "2024/01/01;x;0&0&0,2&5,2&12&0,6&23",
                             "someday;1;0&0&0,2&5,2&12&0,6&23", "2024/01/01;1;0&0&0,2&5,2&12"}) {
        EXPECT_FALSE(offers::ParseEndlessWindows(text)) << text;
    }
}

TEST(OfferWindows, TheWeeklyHolidayWindowAndItsWeekNumbers) {
    // The clause 4&0 starts on Friday at 00:00 and 6&23&59 ends on Sunday at 23:59. Unlike the
    // endless text, this one carries no base id and only one window.
    const auto window = offers::ParseHolidayWindow("2024/1/1;4&0,6&23&59");
    ASSERT_TRUE(window);
    // Holds knows no date, only weekday, hour and minute. The weekday has to come from
    // WeekdayIndex, which matches the Monday-first numbers of the text.
    auto holds = [&](const DateTime& t) { return window->window.Holds(offers::WeekdayIndex(t), t.Hour(), t.Minute()); };
    EXPECT_FALSE(holds(Utc(2024, 1, 4, 23, 59)));
    EXPECT_TRUE(holds(Utc(2024, 1, 5, 0, 0)));
    EXPECT_TRUE(holds(Utc(2024, 1, 7, 23, 58)));
    EXPECT_FALSE(holds(Utc(2024, 1, 7, 23, 59))) << "the end minute itself is outside";
    // Week numbers start at 1: January 5 is 4 days after the base date, in week 1, and January 12
    // is 11 days after it, in week 2.
    EXPECT_EQ(offers::HolidayWeekNumber(*window, Utc(2024, 1, 5)), 1);
    EXPECT_EQ(offers::HolidayWeekNumber(*window, Utc(2024, 1, 12)), 2);
    EXPECT_FALSE(offers::ParseHolidayWindow("2024/1/1"));
    EXPECT_FALSE(offers::ParseHolidayWindow("2024/1/1;4&0"));
}

TEST(OfferWindows, TheInstallTimeRangeIncludesBothEnds) {
    // The range and the install time are written differently, slashes with an unpadded month
    // against dashes with padding. The comparison must therefore be one of times; comparing the
    // texts would not work.
    const std::string range = "2024/6/01 00:00:00&2024/6/30 23:59:59";
    EXPECT_TRUE(offers::InstallTimeInRange(range, "2024-06-01 00:00:00"));
    EXPECT_TRUE(offers::InstallTimeInRange(range, "2024-06-30 23:59:59"));
    EXPECT_FALSE(offers::InstallTimeInRange(range, "2024-07-01 00:00:00"));
    EXPECT_FALSE(offers::InstallTimeInRange(range, "")) << "no install time reads 1970";
    EXPECT_TRUE(offers::InstallTimeInRange("1970/1/01 00:00:00&1971/1/01 00:00:00", ""));
    // A range with no text, or with its start missing, matches nobody; an absent bound does not
    // mean an open end.
    EXPECT_FALSE(offers::InstallTimeInRange("", "2024-06-10 00:00:00"));
    EXPECT_FALSE(offers::InstallTimeInRange("&2024/6/30 23:59:59", "2024-06-10 00:00:00"));
}

TEST(OfferWindows, TicksRoundTripAsDotNetTicks) {
    const DateTime time = Utc(2026, 3, 2, 10, 0);
    const std::string text = offers::TicksText(time);
    // .NET ticks count 100 ns units from year 1, and 62135596800 seconds lie between that and
    // 1970. Here 1772445600 + 62135596800 = 63908042400 seconds, so the text is
    // 639080424000000000.
    EXPECT_EQ(text, std::to_string((time.ToUnixMilliseconds() / 1000 + 62135596800LL) * 10000000LL));
    ASSERT_TRUE(offers::FromTicksText(text));
    EXPECT_EQ(offers::FromTicksText(text)->Ticks(), time.Ticks());
    // Zero, negative numbers, digits followed by letters and date texts are all refused, so a
    // caller that may meet a stored date has to read that form separately.
    for (const char* bad : {"", "0", "-5", "12abc", "2026/3/2"}) EXPECT_FALSE(offers::FromTicksText(bad)) << bad;
}

// --- Managers ----------------------------------------------------------------------------------------------

// The shop as these rules see it: the segment, the gifts on offer and the catalogue rows.
struct ScriptedShop : ShopApi::Absent {
    // 1002 is among the segments that the Holiday and Loop rows below list, so tests that leave it
    // alone pass the segment check.
    int tag = 1002;
    std::vector<int> gifts;
    std::map<std::string, ShopOffer> products;
    int GetUserTag() override { return tag; }
    std::vector<int> GiftTypes() override { return gifts; }
    // An id that was not scripted gives no offer, as a product absent from the catalogue would.
    std::optional<ShopOffer> ProductOffer(const std::string& id) override {
        auto it = products.find(id);
        if (it == products.end()) return std::nullopt;
        return it->second;
    }
};

// Keeps the uploads in call order, so a test can compare the whole list and notice an extra or
// repeated upload too.
struct RecordingAccount : AccountApi::Absent {
    std::vector<std::pair<std::string, std::string>> uploads;
    void UploadUserBase(const std::string& key, const std::string& value) override { uploads.emplace_back(key, value); }
};

// The managers are singletons, so the tests steer them only through what is shared: the installed
// shop and account, the server time, the archive and the event dispatcher. Offers are observed
// through the gift event, whose product ids collect in shown.
class OffersTest : public PackagedDataTest {
protected:
    // Both fakes and the clock are in place before a test body runs, and so before any manager's
    // Init there. The fixture keeps its own pointers so that a test can change the segment or the
    // gifts midway.
    OffersTest() {
        shop = std::make_shared<ScriptedShop>();
        ShopApi::Install(shop);
        account = std::make_shared<RecordingAccount>();
        AccountApi::Install(account);
        onGift = Callback<std::string>::Make([this](const std::string& id) { shown.push_back(id); });
        EventDispatcher::AddEventListener(EventKey::E_ShowGift, onGift);
        SetServerTime(Utc(2027, 1, 4, 10, 0));  // a Monday, inside W1
    }
    // Reports a win through the event the game uses, with only the mode set. No manager is called
    // directly, so the test covers the listening as well.
    static void Win(LevelMode mode) {
        FinishLevelParam param;
        param.levelMode = mode;
        EventDispatcher::TriggerEvent<EventKey::FinishLevel>(param);
    }
    std::shared_ptr<ScriptedShop> shop;
    std::shared_ptr<RecordingAccount> account;
    Callback<std::string> onGift;
    std::vector<std::string> shown;
};

TEST_F(OffersTest, AWindowStartsItsSegmentsChainAndAnUnknownSegmentGetsTheCampaignChain) {
    EndlessGiftManager* gift = EndlessGiftManager::Instance();
    gift->Init();
    // Changed before the first active check, because the chain takes its segment when the window
    // starts.
    shop->tag = 999;
    ASSERT_TRUE(gift->EndlessGiftIsActive());
    // 2024-01-01 to 2027-01-04 is 1099 days, or 157 weeks, so the first window's id is 315 and the
    // second's, checked further down, is 316.
    EXPECT_EQ(UPlayerPrefs::GetInt(EndlessGiftManager::kActiveId, 0), 1 + 2 * 157) << "157 weeks after 2024-01-01";
    EXPECT_EQ(gift->EndlessGiftUserTag(), 1002);
    // The step id is the segment followed by a two-digit step number: 1002 and step 01 give
    // 100201.
    EXPECT_EQ(gift->EndlessGiftCurrentRewardId(), 100201);
    EXPECT_EQ(gift->GetCurrentRewardType(), EndlessGiftGetRewardType::Free);
    EXPECT_FALSE(gift->EndlessGiftGuideDone());

    // The segment stays for the window, whatever it becomes meanwhile.
    shop->tag = 1001;
    // Moved off the first step so that a wrong restart would show: the next check would then put
    // the chain back on a first step.
    gift->SetEndlessGiftCurrentRewardId(100203);
    ASSERT_TRUE(gift->EndlessGiftIsActive());
    EXPECT_EQ(gift->EndlessGiftUserTag(), 1002);
    EXPECT_EQ(gift->EndlessGiftCurrentRewardId(), 100203);

    // W2 of the same week: the next id, the new segment's chain from its first step.
    SetServerTime(Utc(2027, 1, 8, 10, 0));
    // The state is read only after this check, which notices the new window id and restarts the
    // chain with the segment of that moment.
    ASSERT_TRUE(gift->EndlessGiftIsActive());
    EXPECT_EQ(UPlayerPrefs::GetInt(EndlessGiftManager::kActiveId, 0), 2 + 2 * 157);
    EXPECT_EQ(gift->EndlessGiftUserTag(), 1001);
    EXPECT_EQ(gift->EndlessGiftCurrentRewardId(), 100101);

    // Between the windows nothing changes.
    SetServerTime(Utc(2027, 1, 7, 8, 0));
    // The clock goes back from Friday to Thursday morning. An inactive answer must leave the
    // stored step as the W2 check left it.
    EXPECT_FALSE(gift->EndlessGiftIsActive());
    EXPECT_EQ(gift->EndlessGiftCurrentRewardId(), 100101);
}

TEST_F(OffersTest, FreeProgressCountsMainAndEndlessWinsUpToTheStepsLevelOnly) {
    EndlessGiftManager* gift = EndlessGiftManager::Instance();
    gift->Init();
    ASSERT_TRUE(gift->EndlessGiftIsActive());
    // The counts below rest on this packaged value, so a change to the first step's level should
    // stop the test here.
    ASSERT_EQ(gift->GetCurrentRewardNeedTotalLevelProgress(), 2);
    Win(LevelMode::Daily);
    Win(LevelMode::MainOld);
    EXPECT_EQ(gift->EndlessGiftCurrentLevelProgress(), 0) << "daily levels and replays do not count";
    Win(LevelMode::Main);
    Win(LevelMode::Master);
    Win(LevelMode::Main);
    EXPECT_EQ(gift->EndlessGiftCurrentLevelProgress(), 2) << "capped at the step's level";

    gift->SetEndlessGiftCurrentRewardId(100202);  // an advert step
    // Cleared by hand because the earlier step left it at 2; from zero, a win wrongly counted on
    // an advert step would be visible.
    gift->SetEndlessGiftCurrentLevelProgress(0);
    Win(LevelMode::Main);
    EXPECT_EQ(gift->EndlessGiftCurrentLevelProgress(), 0);
    gift->SetEndlessGiftCurrentRewardId(100208);  // past the last step
    EXPECT_TRUE(gift->IsCompleted());
    Win(LevelMode::Main);
    EXPECT_EQ(gift->EndlessGiftCurrentLevelProgress(), 0);
}

TEST_F(OffersTest, APayStepMovesOnOnlyWhenTheStepBoughtIsStillTheCurrentOne) {
    EndlessGiftManager* gift = EndlessGiftManager::Instance();
    gift->Init();
    ASSERT_TRUE(gift->EndlessGiftIsActive());
    gift->SetEndlessGiftCurrentRewardId(100203);
    // The rest of the test needs a pay step at this id; with another type in the packaged chain
    // its results would mean nothing.
    ASSERT_EQ(gift->GetCurrentRewardType(), EndlessGiftGetRewardType::Pay);

    gift->ApplicationQuitBeforeBuyFinish("com.lexora.endless_step");
    EXPECT_EQ(gift->EndlessGiftCurrentRewardId(), 100203) << "a purchase not started here moves nothing";

    // BeginPurchase notes which step is being bought, and the completion call needs that note to
    // move the chain. The same completion without it did nothing above.
    gift->BeginPurchase(100203);
    gift->ApplicationQuitBeforeBuyFinish("com.lexora.endless_step");
    EXPECT_EQ(gift->EndlessGiftCurrentRewardId(), 100204);
    gift->ApplicationQuitBeforeBuyFinish("com.lexora.endless_step");
    EXPECT_EQ(gift->EndlessGiftCurrentRewardId(), 100204) << "one grant, one step";

    // The purchase completes after a new window restarted the chain: the new chain keeps its step.
    gift->SetEndlessGiftCurrentRewardId(100203);
    gift->BeginPurchase(100203);
    SetServerTime(Utc(2027, 1, 8, 10, 0));
    ASSERT_TRUE(gift->EndlessGiftIsActive());
    // Puts the new chain on the very id that was bought in the old window. Equal step ids alone
    // must therefore not be enough to move it on.
    gift->SetEndlessGiftCurrentRewardId(100203);
    gift->ApplicationQuitBeforeBuyFinish("com.lexora.endless_step");
    EXPECT_EQ(gift->EndlessGiftCurrentRewardId(), 100203);

    // Another product than the step's.
    gift->BeginPurchase(100203);
    gift->ApplicationQuitBeforeBuyFinish("com.lexora.endless_step_2");
    EXPECT_EQ(gift->EndlessGiftCurrentRewardId(), 100203);
}

TEST_F(OffersTest, TheIceBreakPackIsOfferedOnceAfterTheWinOfItsLevelBehindItsGate) {
    IceBreakManager* ice = IceBreakManager::Instance();
    ice->Init();
    // The second argument tells the moment of the call: 0 at the level's start, 1 after its win.
    ice->TryShowIceBreakBundle(5, 0);
    EXPECT_TRUE(shown.empty()) << "the packaged row is offered after the win, not at the start";
    shop->gifts = {3, 5};
    ice->TryShowIceBreakBundle(5, 1);
    EXPECT_TRUE(shown.empty()) << "two gifts on offer, neither of them limited";
    shop->tag = 1003;
    // These two gifts do not block the offer: the call after the next segment change succeeds with
    // the same list. The refusal here thus comes from the segment alone.
    shop->gifts = {5, 2};
    ice->TryShowIceBreakBundle(5, 1);
    EXPECT_TRUE(shown.empty()) << "a segment the row does not list";
    shop->tag = 1002;
    ice->TryShowIceBreakBundle(5, 1);
    EXPECT_EQ(shown, std::vector<std::string>{"com.lexora.icebreak_pack"});
    // The flag is kept as text in the archive and the same value goes up to the account, exactly
    // once.
    EXPECT_EQ(Archive().GetString(IceBreakManager::kShownKey, ""), "1");
    EXPECT_EQ(account->uploads, (std::vector<std::pair<std::string, std::string>>{{"IceBreakFlag", "1"}}));
    ice->TryShowIceBreakBundle(5, 1);
    EXPECT_EQ(shown.size(), 1u) << "once per row";
    EXPECT_TRUE(ice->IsIceBreakBundle("com.lexora.icebreak_pack"));

    // The cloud copy's flag taken over.
    ice->SyncFirebaseIcebreakFlag("");
    ice->TryShowIceBreakBundle(5, 1);
    EXPECT_EQ(shown.size(), 2u);
}

// In these tests an openType of 1 marks a pack bound to its start and end dates, and 0 a weekly
// one bound to the configured weekly window.
HolidayPackConfig Holiday(int id, const std::string& product, int type, int openType, const std::string& start = "2027/1/1",
                          const std::string& end = "2027/1/10 23:59:59") {
    HolidayPackConfig row;
    row.Id = id;
    row.ProductID = product;
    row.StartTime = start;
    row.EndTime = end;
    row.HolidayType = type;
    row.StartLevel = 10;
    row.TagId = "1001,1002";
    row.OpenType = openType;
    return row;
}

TEST_F(OffersTest, TheHolidayPickSkipsRemoveAdsPacksForOwnersAndSharesOneShownList) {
    HolidayPackManager* holiday = HolidayPackManager::Instance();
    holiday->Init();
    // The last field lists what the product grants. Here it includes 10024, the item the player is
    // given below to become a remove-ads owner.
    shop->products["com.lexora.holiday_noads"] = ShopOffer{"com.lexora.holiday_noads", 3.99f, 0, 1, {}, "$3.99", 6, "10024,10010"};
    shop->products["com.lexora.holiday_pack"] = ShopOffer{"com.lexora.holiday_pack", 3.99f, 0, 1, {}, "$3.99", 6, "10010,10011"};
    holiday->SetRows({Holiday(1, "com.lexora.holiday_noads", 7, 1), Holiday(2, "com.lexora.holiday_pack", 8, 1),
                      Holiday(3, "com.lexora.holiday_weekly", 0, 0)});
    Player().AddProp(10024, 1);
    EXPECT_FALSE(holiday->GetHolidayPackConfig(9)) << "below the start level";
    EXPECT_FALSE(holiday->GetHolidayPackConfig(100001)) << "above level number 100000";
    // The call is more than a lookup: picking row 2 also enters its holiday type 8 in the shown
    // list, which is why the same call returns nothing next time.
    std::optional<HolidayPackConfig> row = holiday->GetHolidayPackConfig(20);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Id, 2) << "a remove-ads owner skips the pack that grants remove-ads";
    EXPECT_FALSE(holiday->GetHolidayPackConfig(20)) << "type 8 shown; 2027-01-04 is a Monday, outside the weekly window";

    // The weekly pack: inside constant 31's window (Friday to Sunday), once per week number.
    SetServerTime(Utc(2027, 1, 8, 10, 0));
    holiday->SetRows({Holiday(3, "com.lexora.holiday_weekly", 0, 0)});
    row = holiday->GetHolidayPackConfig(20);
    ASSERT_TRUE(row);
    // 2027-01-08 is 1103 days after the base date, 157 full weeks and a part, so the week number
    // is 158.
    const int week = offers::HolidayWeekNumber(*offers::ParseHolidayWindow("2024/1/1;4&0,6&23&59"), Utc(2027, 1, 8, 10, 0));
    // A weekly pack enters its week number where a dated pack enters its holiday type, both in
    // this one list.
    EXPECT_EQ(holiday->Shown().back(), week);
    EXPECT_FALSE(holiday->GetHolidayPackConfig(20)) << "once in the week";
    SetServerTime(Utc(2027, 1, 15, 10, 0));
    EXPECT_TRUE(holiday->GetHolidayPackConfig(20)) << "again the next week";

    // One list: a dated pack whose holiday type equals a shown week number is blocked.
    holiday->SetRows({Holiday(4, "com.lexora.holiday_pack", week, 1, "2027/1/1", "2027/1/31")});
    EXPECT_FALSE(holiday->GetHolidayPackConfig(20));

    // A holiday gift already on offer blocks a second holiday offer.
    holiday->SetRows({Holiday(5, "com.lexora.holiday_pack", 9, 1, "2027/1/1", "2027/1/31")});
    shop->gifts = {6};
    // The refused offer must not use up holiday type 9, or the second call, made once the gift is
    // gone, would find nothing to show.
    holiday->ShowHolidayPackBundle(true, 20);
    // Also shows that the earlier picks raised no gift event: GetHolidayPackConfig only chooses
    // and records, and the event comes from ShowHolidayPackBundle.
    EXPECT_TRUE(shown.empty());
    shop->gifts = {};
    holiday->ShowHolidayPackBundle(true, 20);
    EXPECT_EQ(shown, std::vector<std::string>{"com.lexora.holiday_pack"});
}

// Times are in seconds: 100 on offer and 50 of pause, so a further pack can come only when more
// than 150 have passed since the last one started.
LoopPackConfig Loop(const std::string& id, int hierarchy, int grade) {
    LoopPackConfig row;
    row.ProductID = id;
    row.LimitTime_I = 100;
    row.IntervalTime = 50;
    row.StartLevel = 8;
    row.Hierarchy = hierarchy;
    row.Grade = grade;
    row.TagId = "1001,1002";
    return row;
}

TEST_F(OffersTest, TheLoopLadderClimbsWithPurchasesAndWalksTheGradesWithout) {
    LoopPackManager* loop = LoopPackManager::Instance();
    loop->Init();
    // Given out of order on purpose. The first offer must still be the lowest rung's lowest grade,
    // h0g0, though it stands second.
    loop->SetRows({Loop("h1g1", 1, 1), Loop("h0g0", 0, 0), Loop("h0g1", 0, 1), Loop("h1g0", 1, 0)});
    const DateTime start = Utc(2027, 1, 4, 10, 0);
    // Seconds count from the fixed start, not from the previous call.
    auto at = [&](int seconds) { SetServerTime(start.AddSeconds(seconds)); };
    auto current = [&] { return loop->Current() ? loop->Current()->ProductID : std::string(); };

    EXPECT_FALSE(loop->GetCurLoopPackConfig(7)) << "below the first row's start level";
    EXPECT_FALSE(loop->GetCurLoopPackConfig(100001));
    loop->ShowLoopPackBundle(true, 20);
    EXPECT_EQ(current(), "h0g0");
    EXPECT_EQ(Archive().GetString(LoopPackManager::kStartKey, ""), offers::TicksText(start));
    EXPECT_EQ(Archive().GetString(LoopPackManager::kCurrentKey, ""), "h0g0");

    at(150);
    loop->ShowLoopPackBundle(true, 20);
    EXPECT_EQ(shown.size(), 1u) << "not at the exact end of time plus pause";
    at(151);
    shop->gifts = {5, 6};
    loop->ShowLoopPackBundle(true, 20);
    EXPECT_EQ(shown.size(), 1u) << "not while other gifts are on offer";
    shop->gifts = {6};
    loop->ShowLoopPackBundle(true, 20);
    // This offer restarts the timer at second 151, so the next one is possible from 302 on; the
    // call at 400 is well past that.
    EXPECT_EQ(current(), "h0g1") << "no purchase: the next grade";
    EXPECT_EQ(loop->HierarchyLoopNum(), 1);

    at(400);
    shop->gifts = {};
    loop->ShowLoopPackBundle(true, 20);
    EXPECT_EQ(current(), "h0g0") << "every grade seen, no rung below and none bought: on through the grades";
    EXPECT_EQ(loop->HierarchyLoopNum(), 1);

    // Records the outcome without offering anything; the move up the ladder is made by the next
    // ShowLoopPackBundle.
    loop->PackEnded(true, "h0g0");
    at(600);
    loop->ShowLoopPackBundle(true, 20);
    EXPECT_EQ(current(), "h1g0") << "bought: one rung up on the same grade";
    // No PackEnded comes between, so the recorded purchase still holds. With no rung above 1 the
    // pack repeats, where an unbought one would have gone on to h1g1.
    at(800);
    loop->ShowLoopPackBundle(true, 20);
    EXPECT_EQ(current(), "h1g0") << "bought at the top: the same pack again";
    // The five offers so far are h0g0, h0g1, h0g0, h1g0 and h1g0; the refused calls raised no
    // event.
    EXPECT_EQ(shown.size(), 5u);

    loop->PackEnded(false, "h1g0");
    at(1000);
    loop->ShowLoopPackBundle(true, 20);
    EXPECT_EQ(current(), "h1g1");
    at(1200);
    loop->ShowLoopPackBundle(true, 20);
    EXPECT_EQ(current(), "h0g0") << "the rung's grades seen: one rung down to the grade last bought";
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(Archive().GetInt(LoopPackManager::kLoopNumKey, -1), 0);

    // A ladder without the row a move names offers nothing.
    loop->SetRows({Loop("h0g0", 0, 0), Loop("h0g1", 0, 1)});
    loop->PackEnded(true, "h0g0");
    // The purchase on rung 0 asks for h1g0, which this ladder lacks. The existing h2g0 must not be
    // taken in its place.
    loop->SetRows({Loop("h0g0", 0, 0), Loop("h0g1", 0, 1), Loop("h2g0", 2, 0)});
    const size_t offers = shown.size();
    // 200 seconds after the last offer, so the timing allows a new one and only the missing row
    // holds it back.
    at(1400);
    loop->ShowLoopPackBundle(true, 20);
    EXPECT_EQ(shown.size(), offers);
    EXPECT_EQ(current(), "h0g0");
}

TEST_F(OffersTest, AStoredLoopStartInAnOlderFormIsReadOnceAndKeptAsTicks) {
    // Both keys are written before Init, which restores the running pack from them; the product
    // has to be one of the packaged rows for Current to find it.
    Archive().SetString(LoopPackManager::kCurrentKey, "com.lexora.loop_pack");
    Archive().SetString(LoopPackManager::kStartKey, "2026/12/30 08:00:00");
    LoopPackManager* loop = LoopPackManager::Instance();
    loop->Init();
    ASSERT_TRUE(loop->Current());
    EXPECT_EQ(loop->StartTime().Ticks(), DateTime(2026, 12, 30, 8, 0, 0).Ticks());
    // Init has rewritten the stored date as ticks, so a later start reads the usual form.
    EXPECT_EQ(Archive().GetString(LoopPackManager::kStartKey, ""), offers::TicksText(DateTime(2026, 12, 30, 8, 0, 0)));
    // 08:00 on the 30th plus 24 hours on offer and 1 hour of pause gives 09:00 on the 31st.
    EXPECT_EQ(loop->GetNextLoopPackStartTime().Ticks(), DateTime(2026, 12, 31, 9, 0, 0).Ticks()) << "one day on offer, one hour's pause";
}

}  // namespace
}  // namespace lexora::testing
