// Head icons: the rebuild from the two preference texts, the save forms, chips, wearing, the cloud
// take-over, the id tests over one fixture of every kind, and the profile page's eight-pass order.
#include <gtest/gtest.h>

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "meta/profile/UIProfile.h"
#include "support/EngineOnlyFixture.h"
#include "meta/profile/ProfileFixture.h"

namespace lexora::testing {
namespace {

// Builds a small avatar table, loads it into the icon manager and checks what the manager keeps in
// memory, in its two preference texts and in the profile's worn-icon setting. Init joins the table
// with ten built-in defaults and the stored states and chips. Chips, unlocks and wearing then
// change an avatar's state and save it, and a cloud sync makes the manager read the state text
// again. The stored states are 1 for ToBeUnlock, 2 for Unlocked and 3 for Equiped. The tests share
// these rules, so a change to the table moves the expected counts and lists in several of them.
PortraitConfig Row(int id, int chip, int count, PortraitType kind, int rarity = 0, bool anim = false) {
    PortraitConfig row;
    row.headIconId = id;
    row.chipId = chip;
    row.chipCount = count;
    row.isPortraitEvent = static_cast<int>(kind);
    row.portraitRarity = rarity;
    row.isAnim = anim ? 1 : 0;
    row.sourceDescription = 83010;
    return row;
}

// One avatar of each kind, a chips avatar that is animated, and a special collected portrait.
std::vector<PortraitConfig> Fixture() {
    // The ids are reused as literals below. 2001 and 2002 need several chips, 2003 and 2004 come
    // whole with no chip, and the rarity of -1 is what marks 1302 as special.
    return {Row(1101, 4101, 3, PortraitType::PortraitEvent), Row(1201, 4201, 3, PortraitType::Tile),
            Row(1301, 4301, 3, PortraitType::MtLuckEvent, 0, true), Row(1302, 4302, 1, PortraitType::MtLuckEvent, -1),
            Row(2001, 5001, 5, PortraitType::Others), Row(2002, 5002, 3, PortraitType::Others, 0, true),
            Row(2003, 0, 1, PortraitType::Others), Row(2004, 0, 1, PortraitType::Others, 0, true)};
}

class HeadIconTest : public ProfileTest {
protected:
    // Init reads the preference texts and the worn setting, so a test that needs stored values
    // writes them before calling this.
    void Start(std::vector<PortraitConfig> rows = Fixture()) {
        Icons().SetConfigRowsForTest(std::move(rows));
        Icons().Init();
    }
    // The lookup result is used without a null check, so pass only ids that the loaded table or
    // the defaults contain.
    HeadIconState State(int id) { return Icons().GetHeadIconInfo(id)->state; }
    // Reads the profile's own setting, not the manager's state, so the tests can check that the
    // two agree.
    int Worn() { return DataManager::Instance()->GetInt("TournamentLocalDefaultIcon", 0); }
};

TEST_F(HeadIconTest, FirstRunWearsTheProfilesRandomDefaultAndWritesNothing) {
    Start();
    const int worn = Worn();
    // The default is picked at random from 1 to 10, so the test reads it back and builds its
    // expectations from it instead of naming an id.
    ASSERT_GE(worn, 1);
    ASSERT_LE(worn, 10);
    for (const HeadIconInfo& icon : Icons().AllHeadIconInfos()) {
        const HeadIconState expected = icon.PortraitID == worn ? HeadIconState::Equiped
                                       : icon.isDefault        ? HeadIconState::Unlocked
                                                               : HeadIconState::Locked;
        EXPECT_EQ(icon.state, expected) << icon.PortraitID;
    }
    // Ten defaults and the eight rows of the fixture.
    EXPECT_EQ(Icons().AllHeadIconInfos().size(), 18u);
    // Choosing the first avatar sets the profile's setting only; the two texts appear with the
    // first save.
    EXPECT_FALSE(UPlayerPrefs::HasKey(HeadIconManager::kStateKey));
    EXPECT_FALSE(UPlayerPrefs::HasKey(HeadIconManager::kChipKey));
}

TEST_F(HeadIconTest, RebuildReadsStatesAndChipsSkipsUnknownIdsAndTheStoredWornIconBecomesTheProfiles) {
    // 9999 and 8888 have no row and must be passed over without disturbing their neighbours.
    UPlayerPrefs::SetString(HeadIconManager::kStateKey, R"({"2003":3,"9999":2,"2004":1})");
    UPlayerPrefs::SetString(HeadIconManager::kChipKey, R"({"2001":2,"8888":1})");
    // The setting names 4 while the state text marks 2003 as worn. The state text wins: the
    // setting is rewritten to 2003 and 4 falls back to a plain unlocked default.
    DataManager::Instance()->SetInt("TournamentLocalDefaultIcon", 4);
    Start();
    EXPECT_EQ(Worn(), 2003);
    EXPECT_EQ(State(2003), HeadIconState::Equiped);
    EXPECT_EQ(State(4), HeadIconState::Unlocked);
    EXPECT_EQ(State(2004), HeadIconState::ToBeUnlock);
    EXPECT_EQ(Icons().GetCurrentChipCount(2001), 2);
    // Five chips needed less two held.
    EXPECT_EQ(Icons().GetLackChipCount(2001), 3);
}

TEST_F(HeadIconTest, DamagedStateTextGivesTheDefaultsWithOneLogLine) {
    UPlayerPrefs::SetString(HeadIconManager::kStateKey, "{not json");
    // This text is valid JSON with one bad member. Only 2001 is dropped, with its own log line,
    // and the count for 2002 beside it is kept, unlike the state text, which is given up whole.
    UPlayerPrefs::SetString(HeadIconManager::kChipKey, R"({"2001":"x","2002":2})");
    LogCapture log;
    Start();
    EXPECT_EQ(log.Count("HeadIconStateInfos is not a JSON object"), 1u);
    EXPECT_EQ(log.Count("HeadIconChipInfos: member skipped: 2001"), 1u);
    EXPECT_EQ(State(2001), HeadIconState::Locked);
    EXPECT_EQ(Icons().GetCurrentChipCount(2002), 2);
    // With no usable states the avatar from the profile's setting is still the worn one.
    EXPECT_EQ(State(Worn()), HeadIconState::Equiped);
}

TEST_F(HeadIconTest, SaveWritesTheWornDefaultWithThreeAnEmptyChipObjectAndUploadsTheStates) {
    DataManager::Instance()->SetInt("TournamentLocalDefaultIcon", 6);
    Start();
    Icons().SaveHeadIconInfos();
    // Of the ten unlocked defaults only the worn one is written. The others are implied, so a
    // missing default means unlocked, while a missing avatar from the table means locked.
    EXPECT_EQ(UPlayerPrefs::GetString(HeadIconManager::kStateKey, ""), R"({"6":3})");
    EXPECT_EQ(UPlayerPrefs::GetString(HeadIconManager::kChipKey, ""), "{}");
    EXPECT_EQ(CloudField("HeadIconJson"), std::vector<std::string>{R"({"6":3})"});
}

TEST_F(HeadIconTest, ChipsThreeAndFourOfFiveMakeTheAvatarToBeUnlockAndLeaveTheChipDictionary) {
    Start();
    // Three of five chips: still locked, so the count is kept in the chip text.
    Icons().GainHeadIconChip(2001, 3);
    EXPECT_EQ(Pref(HeadIconManager::kChipKey), nlohmann::json::parse(R"({"2001":3})"));
    Icons().GainHeadIconChip(2001, 4);
    const HeadIconInfo* icon = Icons().GetHeadIconInfo(2001);
    // The stored number is the plain sum, 3 + 4 = 7, while the count shown stops at 5 and the
    // number lacking at 0.
    EXPECT_EQ(icon->storedChips, 7);
    EXPECT_EQ(icon->state, HeadIconState::ToBeUnlock);
    EXPECT_EQ(icon->currentChipCount(), 5);
    EXPECT_EQ(Icons().GetLackChipCount(2001), 0);
    // Once the avatar is earned its state of 1 takes over, and the chip entry is removed.
    EXPECT_EQ(Pref(HeadIconManager::kChipKey), nlohmann::json::object());
    EXPECT_EQ(Pref(HeadIconManager::kStateKey).value("2001", -1), 1);
    EXPECT_TRUE(Icons().HaveIconTobeUnlocked());

    LogCapture log;
    const std::string before = UPlayerPrefs::GetString(HeadIconManager::kStateKey, "");
    // A chip for an avatar that is no longer locked is logged and dropped: the sum stays 7 and the
    // stored states do not change.
    Icons().GainHeadIconChip(2001, 1);
    EXPECT_TRUE(log.Contains("HeadIconManager.GetHeadIconChip: ID not found : 2001"));
    EXPECT_EQ(Icons().GetHeadIconInfo(2001)->storedChips, 7);
    EXPECT_EQ(UPlayerPrefs::GetString(HeadIconManager::kStateKey, ""), before);
}

TEST_F(HeadIconTest, WearingTheWornAvatarSavesNothingAndWearingAnotherUnwearsTheOldOnce) {
    DataManager::Instance()->SetInt("TournamentLocalDefaultIcon", 3);
    Start();
    int refreshes = 0;
    auto counter = Callback<>::Make([&] { ++refreshes; });
    EventDispatcher::AddEventListener(EventKey::E_RefreshInfoHeadIcon, counter);
    // Avatar 3 is already worn, so the call ends without a save or a refresh event.
    Icons().WearHeadIcon(3);
    EXPECT_FALSE(UPlayerPrefs::HasKey(HeadIconManager::kStateKey));
    EXPECT_EQ(refreshes, 0);

    Icons().WearHeadIcon(7);
    EXPECT_EQ(State(3), HeadIconState::Unlocked);
    EXPECT_EQ(State(7), HeadIconState::Equiped);
    EXPECT_EQ(Worn(), 7);
    EXPECT_EQ(refreshes, 1);
    // Avatar 3 goes back to an unlocked default and so leaves the text; only the newly worn 7 is
    // written.
    EXPECT_EQ(UPlayerPrefs::GetString(HeadIconManager::kStateKey, ""), R"({"7":3})");

    // An id without an avatar still takes off the worn one, after which there is nothing left to
    // write.
    Icons().WearHeadIcon(424242);
    for (const HeadIconInfo& icon : Icons().AllHeadIconInfos()) EXPECT_NE(icon.state, HeadIconState::Equiped) << icon.PortraitID;
    EXPECT_EQ(UPlayerPrefs::GetString(HeadIconManager::kStateKey, ""), "{}");
    // The callback refers to a local counter, so it must not outlive this test.
    EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoHeadIcon, counter);
}

TEST_F(HeadIconTest, UnlockingTheWornAvatarKeepsItWornInTheSavedStates) {
    Start();
    Icons().UnlockAvatar({2003}, PortraitEnterType::normal);
    Icons().WearHeadIcon(2003);
    // 2003 is worn and named again here. The unlock must not push it from 3 back to 2, while 2004
    // in the same list goes to 2.
    Icons().UnlockAvatar({2003, 2004}, PortraitEnterType::normal);
    EXPECT_EQ(State(2003), HeadIconState::Equiped);
    EXPECT_EQ(State(2004), HeadIconState::Unlocked);
    EXPECT_EQ(Pref(HeadIconManager::kStateKey), nlohmann::json::parse(R"({"2003":3,"2004":2})"));
}

TEST_F(HeadIconTest, TakingTheCloudStatesReplacesTheLocalOnesAndKeepsTheLocalChips) {
    Start();
    Icons().GainHeadIconChip(2001, 2);
    Icons().UnlockAvatar({2004}, PortraitEnterType::normal);
    // What the cloud sync writes when the player takes the cloud archive.
    UPlayerPrefs::SetString(HeadIconManager::kStateKey, R"({"2003":3})");
    EventDispatcher::TriggerEvent<EventKey::E_FIREBASE_SYNC_SUCCESS>();
    EXPECT_EQ(State(2003), HeadIconState::Equiped);
    // The new text does not mention 2004, so its local unlock is gone. Avatars are replaced as a
    // whole, where head frames are merged one by one.
    EXPECT_EQ(State(2004), HeadIconState::Locked);
    EXPECT_EQ(Icons().GetCurrentChipCount(2001), 2);
    EXPECT_EQ(Worn(), 2003);
}

TEST_F(HeadIconTest, IdTestsOverEveryKind) {
    Start();
    struct Case {
        int id;
        // The flags stand in the order in which the loop below checks them.
        bool icon, deflt, chips, stat, dyn, reward, tour, portrait, tile, luck, luckDyn, collected, special, anim;
    };
    // Some columns follow from others: a reward avatar is a static or a dynamic one, the tour set
    // is the defaults plus the rewards, and collected covers the portrait, tile and luck kinds.
    // 2002 has chips and is animated, so it counts as dynamic and not as static.
    const Case cases[] = {
        {5, true, true, false, false, false, false, true, false, false, false, false, false, false, false},
        {1101, true, false, false, false, false, false, false, true, false, false, false, true, false, false},
        {1201, true, false, false, false, false, false, false, false, true, false, false, true, false, false},
        {1301, true, false, false, false, false, false, false, false, false, true, true, true, false, true},
        {1302, true, false, false, false, false, false, false, false, false, true, false, true, true, false},
        {2001, true, false, true, true, false, true, true, false, false, false, false, false, false, false},
        {2002, true, false, true, false, true, true, true, false, false, false, false, false, false, true},
        {2003, true, false, false, true, false, true, true, false, false, false, false, false, false, false},
        {2004, true, false, false, false, true, true, true, false, false, false, false, false, false, true},
        {77, false, false, false, false, false, false, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Icons().IsHeadIcon(c.id), c.icon);
        // The second lookup must give the same answer as the first for known and unknown ids
        // alike.
        EXPECT_EQ(Icons().IsHeadIconByWalk(c.id), c.icon);
        EXPECT_EQ(Icons().IsDefaultHeadIcon(c.id), c.deflt);
        EXPECT_EQ(Icons().IsChipsHeadIcon(c.id), c.chips);
        EXPECT_EQ(Icons().IsRewardStaticHeadIcon(c.id), c.stat);
        EXPECT_EQ(Icons().IsRewardDynamicHeadIcon(c.id), c.dyn);
        EXPECT_EQ(Icons().IsRewardHeadIcon(c.id), c.reward);
        EXPECT_EQ(Icons().IsTourAvatarHeadIcon(c.id), c.tour);
        EXPECT_EQ(Icons().IsPortraitHeadIcon(c.id), c.portrait);
        EXPECT_EQ(Icons().IsTileHeadIcon(c.id), c.tile);
        EXPECT_EQ(Icons().IsMtLuckEventHeadIcon(c.id), c.luck);
        EXPECT_EQ(Icons().IsMtLuckEventDynamicHeadIcon(c.id), c.luckDyn);
        EXPECT_EQ(Icons().IsCollectedPortraitEventHeadIcon(c.id), c.collected);
        EXPECT_EQ(Icons().IsCollectedPortraitSpecialHeadIcon(c.id), c.special);
        EXPECT_EQ(Icons().IsDynamicHeadIcon(c.id), c.anim);
    }
    EXPECT_TRUE(Icons().IsHeadIconChip(5001));
    EXPECT_FALSE(Icons().IsHeadIconChip(4101));
    EXPECT_TRUE(Icons().IsCollectedPortraitHeadIconChip(4201));
    EXPECT_TRUE(Icons().IsMtLuckEventHeadIconChip(4101));
    EXPECT_EQ(Icons().GetCollectedPortraitHeadIconIDByChipID(4301), 1301);
    LogCapture log;
    // Chip 4101 belongs to a collected portrait, so the plain chip lookup returns 0 and logs it,
    // even though a row uses that chip.
    EXPECT_EQ(Icons().GetHeadIconIDByChipID(4101), 0);
    EXPECT_TRUE(log.Contains("4101 is not a headicon chip id"));
    EXPECT_FALSE(Icons().IsDynamicHeadIcon(77));
    EXPECT_TRUE(log.Contains("Can not find HeadIcon , ID: 77"));
}

TEST_F(HeadIconTest, TheProfileListsAvatarsInEightPassesAndAChipAnimatedAvatarOnce) {
    Start();
    // Locked: the animated chips avatar comes in pass 6, before the static chips avatar of pass 7.
    std::vector<int> order = UIProfile::AvatarPasses(Icons());
    // The four collected portraits are missing while locked; locked reward avatars are still
    // listed, the animated ones first.
    const std::vector<int> locked = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2002, 2004, 2001, 2003};
    EXPECT_EQ(order, locked);
    Icons().UnlockAvatar({2002, 1101, 2003}, PortraitEnterType::normal);
    order = UIProfile::AvatarPasses(Icons());
    // Owned avatars move to the front: the animated reward, the collected portrait, then the
    // static reward, followed by the defaults. 1101 appears now that it is owned, and 2002 is
    // listed once although it is both animated and made of chips.
    const std::vector<int> owned = {2002, 1101, 2003, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2004, 2001};
    EXPECT_EQ(order, owned);
}

TEST_F(HeadIconTest, PackagedAvatarsAreTheDefaultsThenThePortraitTableInTableOrder) {
    Icons().Init();
    const auto& all = Icons().AllHeadIconInfos();
    // Guards the fixed indexes below. The ten defaults fill 0 to 9, so index 10 is the first row
    // of the portrait table.
    ASSERT_GT(all.size(), 14u);
    EXPECT_EQ(all[0].PortraitID, 1);
    EXPECT_EQ(all[10].PortraitID, 100701);
    EXPECT_TRUE(Icons().IsChipsHeadIcon(200101));
    EXPECT_TRUE(Icons().IsRewardDynamicHeadIcon(200102));
    EXPECT_EQ(CommonMethod::GetHeadIconIDByChipID(300101), 200101);
    // Chip and whole-avatar grants through the item switch.
    CommonMethod::AddItem({.id = 300101, .count = 3, .from = PropFrom::Unknown});
    EXPECT_EQ(Icons().GetCurrentChipCount(200101), 3);
    CommonMethod::AddItem({.id = 200104, .count = 1, .from = PropFrom::Unknown});
    EXPECT_EQ(Icons().GetHeadIconInfo(200104)->state, HeadIconState::Unlocked);
}

}  // namespace
}  // namespace lexora::testing
