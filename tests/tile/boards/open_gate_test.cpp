// The tile activity's opening gate: user group, player tag, campaign and version rules, and its list.
#include <gtest/gtest.h>

#include "../engine2d/TileBoardFixture.h"
#include "data/archive/UPlayerPrefs.h"
#include "tile/TileGameOpenManager.h"

namespace lexora::testing {
namespace {

// Tries the gate's admission rules and the storing of its activity list. The group, tag and
// version rules are static calls checked against tables of inputs. The other tests go through the
// one shared gate instance: they put text under its preference keys, call it, and read the outcome
// from its public list and the log. Init fills that list from the preferences and SaveActivities
// writes it back.
TEST(TileGameOpenRulesTest, GroupsTagsAndVersions) {
    const struct {
        const char* group;
        int user;
        bool in;
    } groups[] = {{"a", 1, true}, {"a", 2, false}, {"b", 2, true}, {"b", 1, false}, {"ab", 1, true},
                  {"ba", 2, true}, {"A", 1, false}, {"", 1, false}, {"c", 2, false}};
    // Group letters are matched by case: user 1 is in "a" but not in "A". A group of several
    // letters admits the users of each, so "ab" takes user 1 and "ba" user 2.
    for (const auto& g : groups) EXPECT_EQ(TileGameOpenManager::IsTargetUserGroup(g.group, g.user), g.in) << g.group << g.user;
    EXPECT_TRUE(TileGameOpenManager::IsTargetUserType("1001,1004", 1004));
    EXPECT_FALSE(TileGameOpenManager::IsTargetUserType("1001,1004", 1002));
    EXPECT_FALSE(TileGameOpenManager::IsTargetUserType("", 0));
    const struct {
        const char *a, *b;
        bool atLeast;
    } versions[] = {{"1.10.0", "1.9.9", true}, {"1.2.3", "1.2.3", true}, {"1.2.3", "1.3.0", false},
                    {"2.0.0.1", "2.0.0.5", true}, {"1.2", "1.2.0", true}, {"1.x.0", "1.1.0", false}};
    for (const auto& v : versions) EXPECT_EQ(TileGameOpenManager::checkVersion(v.a, v.b), v.atLeast) << v.a << " " << v.b;
}

class TileGameOpenManagerTest : public TileBoardTest {};

TEST_F(TileGameOpenManagerTest, StoredActivitiesThatDoNotReadAreLeftOutAndLogged) {
    // An entry with a field of the wrong type or a number out of its range is left out; the rest read.
    UPlayerPrefs::SetString(TileGameOpenManager::ActivitiesKey,
                            R"([{"Id":"3"},{"Id":4444444444.5},{"JoinTime":1e300},{"isOpen":1},)"
                            R"({"Id":7,"JoinTime":1735689600,"EndTime":1736294400,"isOpen":true}])");
    // The capture has to exist before Init, which logs the entries it drops.
    LogCapture log;
    TileGameOpenManager* gate = TileGameOpenManager::Instance();
    gate->Init();
    ASSERT_EQ(gate->tilegameActivities.size(), 1u);
    EXPECT_EQ(gate->tilegameActivities[0].Id(), 7);
    EXPECT_EQ(gate->tilegameActivities[0].EndTime(), 1736294400);
    EXPECT_TRUE(gate->tilegameActivities[0].isOpen);
    // One line for each dropped entry: an Id given as text, an Id with a fraction, a JoinTime no
    // integer type can hold, and an isOpen that is a number.
    EXPECT_EQ(log.Count("tilegameActivities: an entry does not read"), 4u);
}

TEST_F(TileGameOpenManagerTest, CampaignsFromTheAttributionData) {
    TileGameOpenManager* gate = TileGameOpenManager::Instance();
    // One capture spans the whole test, so each step is told apart by a message of its own.
    LogCapture log;
    EXPECT_FALSE(gate->isTargetCampaignId(""));
    EXPECT_TRUE(log.Contains("tilegameopenmanager empty config"));
    EXPECT_TRUE(gate->isTargetCampaignId("9"));  // every campaign, even without attribution data
    EXPECT_FALSE(gate->isTargetCampaignId("autumn,spring"));
    EXPECT_TRUE(log.Contains("tilegameopenmanager PrefsKey.AppsflyerCallBack empty"));
    UPlayerPrefs::SetString(TileGameOpenManager::AttributionKey, "not json");
    EXPECT_FALSE(gate->isTargetCampaignId("autumn,spring"));
    EXPECT_TRUE(log.Contains("tilegameopenmanager empty data"));
    UPlayerPrefs::SetString(TileGameOpenManager::AttributionKey, R"({"campaign_id": "", "campaign": "spring"})");
    EXPECT_TRUE(gate->isTargetCampaignId("autumn,spring"));
    EXPECT_TRUE(log.Contains("tilegameopenmanager campaignids.Contains(campaignid) True"));
    UPlayerPrefs::SetString(TileGameOpenManager::AttributionKey, R"({"campaign_id": "77", "campaign": "spring"})");
    // A filled campaign_id is compared instead of the campaign name: 77 is not in the list, though
    // spring is.
    EXPECT_FALSE(gate->isTargetCampaignId("autumn,spring"));
    EXPECT_TRUE(gate->isTargetCampaignId("77"));
}

TEST_F(TileGameOpenManagerTest, TheAdmittedActivitiesAreKept) {
    TileGameOpenManager* gate = TileGameOpenManager::Instance();
    gate->Init();
    EXPECT_TRUE(gate->tilegameActivities.empty());
    gate->tilegameActivities.push_back({12, 100, 200, false, true, false});
    gate->SaveActivities();
    // With the list emptied in memory, whatever the second Init shows must come from the
    // preferences.
    gate->tilegameActivities.clear();
    LogCapture log;
    gate->Init();
    ASSERT_EQ(gate->tilegameActivities.size(), 1u);
    EXPECT_EQ(gate->tilegameActivities[0].EndTime(), 200);
    EXPECT_TRUE(gate->tilegameActivities[0].isOpen);
    EXPECT_TRUE(gate->isActivitiesContainsId(12));
    EXPECT_FALSE(gate->isActivitiesContainsId(13));
    EXPECT_TRUE(log.Contains("tilegameActivities:[{"));
}

}  // namespace
}  // namespace lexora::testing
