// The cloud module "ButterflyData": the whole local record as documented, the partial writes of a hatch
// and of a won level, and the cloud copy taken over: checked whole first, then written in one
// transaction, keeping the season's eggs.
#include <gtest/gtest.h>

#include "events/butterfly/ButterflyFixture.h"
#include "events/butterfly/ButterflySyncHelper.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::testing {
namespace {

// Checks what the butterfly records send to the cloud and what they accept from it, with the
// fixture's cloud list catching the outgoing writes. Each test seeds scene 101 through SetRecord,
// whose arguments are the eggs, the hatches, the level and the butterflies' text. The sending
// tests read the path, value and whole flag of the caught writes. The restoring tests hand a JSON
// copy to LoadSyncData, then look at the stored row through Stored() and at the live scene through
// Active(), which must agree.
class ButterflyCloudTest : public ButterflyTest {};

TEST_F(ButterflyCloudTest, TheLocalRecordHoldsEveryScenesRecordInItsKeyOrder) {
    ButterflyData b(kScene, 2, 202, "Io");
    SetRecord(4, 3, 2, ButterfliesToJson({b}));
    const std::string list = ButterfliesToJson({b});
    // The record carries its butterflies as text inside the JSON, so the list is wrapped as a JSON
    // string and dump() adds the quotes and backslashes. Pasting the list itself would give an
    // array and fail the comparison.
    nlohmann::json escaped = list;
    // Comparing dumped text makes the key order count: a plain nlohmann::json object would sort
    // ActivityId to the front, while SceneId has to come first. Scene 102 was not seeded and still
    // appears, with level 1 and zeros.
    EXPECT_EQ(ButterflySyncHelper::LocalRecord().dump(),
              "{\"Butterflies\":{\"101\":{\"SceneId\":101,\"Level\":2,\"Egg\":4,\"HatchCount\":3,\"Butterflies\":" + escaped.dump() +
                  ",\"ActivityId\":1,\"ButterflyList\":[]},\"102\":{\"SceneId\":102,\"Level\":1,\"Egg\":0,\"HatchCount\":0,"
                  "\"Butterflies\":\"\",\"ActivityId\":0,\"ButterflyList\":[]}}}");
}

TEST_F(ButterflyCloudTest, AHatchSendsTheWholeRecordAndAWonLevelTheEggsAlone) {
    SetRecord(7, 0);
    cloud.clear();
    ASSERT_TRUE(Scenes().HatchOne());
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_EQ(cloud[0].path, "Butterflies/101");
    EXPECT_TRUE(cloud[0].whole);
    EXPECT_EQ(cloud[0].value["HatchCount"], 1);
    // The hatch has used up the 7 eggs set above, so the single field sent here is 0.
    ButterflySceneManager::UpdateButterflySceneReward(Active().LocalData);
    EXPECT_EQ(cloud.back().path, "Butterflies/101/Egg");
    EXPECT_FALSE(cloud.back().whole);
    EXPECT_EQ(cloud.back().value, 0);
}

TEST_F(ButterflyCloudTest, ARestoreAfterANewSeasonKeepsTheSeasonsEggs) {
    // Season 1 played; season 2 opens on the same scene and a level pays 3 cocoons.
    ChangeConfig("UPDATE ButterflyOpenConfig SET sceneId = 101 WHERE id = 2;");
    SetRecord(9, 0);
    cloud.clear();
    // The clock and the config change above must both be in place before Init picks the season.
    // Seasons 1 and 2 then share the one record of scene 101.
    SetServerTime(engine::DateTime(2026, 1, 20, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    ActivityManager::Instance()->Init();
    ASSERT_EQ(Scenes().ActiveActivityId, 2);
    EXPECT_EQ(Active().LocalData.Egg, 0) << "a new season on the scene drops the old eggs";
    ASSERT_EQ(cloud.size(), 1u) << "the season start mirrors the record";
    nlohmann::json remote = {{"Butterflies", {{"101", nlohmann::json::parse(cloud[0].value.dump())}}}};
    ASSERT_TRUE(Active().DoRewardEgg(3));
    remote["Butterflies"]["101"]["Egg"] = 3;  // the level's partial write
    // The copy now holds 3 eggs under season 2, like the local record. A restore that started the
    // season afresh would drop them to 0, as the start above did with the 9.
    ASSERT_TRUE(Scenes().LoadSyncData(remote));
    ASSERT_TRUE(Scenes().GetActiveScene()) << "the running season is active again";
    EXPECT_EQ(Active().LocalData.Egg, 3);
    EXPECT_EQ(Stored()->Egg, 3);
    EXPECT_EQ(Stored()->ActivityId, 2);
}

TEST_F(ButterflyCloudTest, AMalformedCloudCopyChangesNothing) {
    ButterflyData b(kScene, 1, 201, "");
    SetRecord(5, 1, 1, ButterfliesToJson({b}));
    // Builds a new copy on each call, so one case's damage cannot reach the next. Its eggs, level
    // and hatches (1, 2, 2) differ from the local 5, 1, 1, so a copy taken over by mistake would
    // show.
    const auto good = [&] {
        return nlohmann::json{{"Butterflies",
                               {{"101", {{"SceneId", 101}, {"Level", 2}, {"Egg", 1}, {"HatchCount", 2}, {"Butterflies", ButterfliesToJson({b})},
                                         {"ActivityId", 1}, {"ButterflyList", nlohmann::json::array()}}}}}};
    };
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
    };
    // Each case breaks one thing in an otherwise good copy. The key x1 stands beside an intact
    // 101, so a single bad entry has to refuse the whole copy.
    const std::vector<Case> cases = {
        {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }},
        {"the map is a number", [](nlohmann::json& j) { j["Butterflies"] = 3; }},
        {"key and id differ", [](nlohmann::json& j) { j["Butterflies"]["101"]["SceneId"] = 102; }},
        {"a key not in digits", [](nlohmann::json& j) { j["Butterflies"]["x1"] = j["Butterflies"]["101"]; }},
        {"negative eggs", [](nlohmann::json& j) { j["Butterflies"]["101"]["Egg"] = -4; }},
        {"negative hatches", [](nlohmann::json& j) { j["Butterflies"]["101"]["HatchCount"] = -1; }},
        {"level 0", [](nlohmann::json& j) { j["Butterflies"]["101"]["Level"] = 0; }},
        {"level above the entries", [](nlohmann::json& j) { j["Butterflies"]["101"]["Level"] = 6; }},
        {"eggs as text", [](nlohmann::json& j) { j["Butterflies"]["101"]["Egg"] = "1"; }},
        {"butterflies that do not read", [](nlohmann::json& j) { j["Butterflies"]["101"]["Butterflies"] = "[{"; }},
        {"a butterfly at level 4", [](nlohmann::json& j) { j["Butterflies"]["101"]["Butterflies"] = "[{\"Level\":4,\"Type\":201}]"; }},
        {"an unknown kind", [](nlohmann::json& j) { j["Butterflies"]["101"]["Butterflies"] = "[{\"Level\":1,\"Type\":7}]"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json remote = good();
        c.spoil(remote);
        LogCapture log;
        EXPECT_FALSE(Scenes().LoadSyncData(remote));
        EXPECT_EQ(log.Count("the cloud copy is refused"), 1u);
        EXPECT_EQ(Stored()->Egg, 5);
        EXPECT_EQ(Stored()->Butterflies, ButterfliesToJson({b}));
        EXPECT_EQ(Active().LocalData.Egg, 5);
    }
    // The unspoiled copy is accepted, which shows that the refusals above came from the damage and
    // not from the base copy.
    ASSERT_TRUE(Scenes().LoadSyncData(good()));
    EXPECT_EQ(Stored()->Egg, 1);
    EXPECT_EQ(Stored()->Level, 2);
    EXPECT_EQ(Active().LocalData.HatchCount, 2);
}

TEST_F(ButterflyCloudTest, AnEmptyCopyResetsEveryScene_AndAFailedWriteKeepsTheLocalRecords) {
    SetRecord(5, 2, 2);
    // The write fails half-way: nothing of the local records is lost.
    int writes = 0;
    // The first record is really written and the second reports failure, so the transaction has
    // something to roll back.
    ButterflySceneManager::SetRecordWriter([&](const ButterflySceneLocalData& r) { return ++writes < 2 && Db().UpdateOrInsert(r); });
    nlohmann::json two = {{"Butterflies",
                           {{"101", ButterflySceneManager::RecordJson(ButterflySceneLocalData())}, {"102", ButterflySceneManager::RecordJson(ButterflySceneLocalData())}}}};
    // A default record does not carry its scene's id. Without these two lines the key check would
    // refuse the copy before any write, and the failing writer would not be reached.
    two["Butterflies"]["101"]["SceneId"] = 101;
    two["Butterflies"]["102"]["SceneId"] = 102;
    EXPECT_FALSE(Scenes().LoadSyncData(two));
    EXPECT_EQ(Stored()->Egg, 5);
    EXPECT_EQ(Stored(102)->SceneId, 102);
    // The writer is static and its lambda refers to locals of this test, so it must be taken out
    // before the test ends. The checks above are EXPECTs, which let a failing run still get here.
    ButterflySceneManager::SetRecordWriter(nullptr);
    // A copy with an empty map: every scene fresh.
    ASSERT_TRUE(Scenes().LoadSyncData(nlohmann::json{{"Butterflies", nlohmann::json::object()}}));
    EXPECT_EQ(Stored()->Egg, 0);
    EXPECT_EQ(Stored()->HatchCount, 0);
    EXPECT_EQ(Stored()->Level, 1);
    // Choosing the cloud copy when none was retrieved changes nothing.
    SetRecord(4, 0);
    // No copy differs from an empty one: the empty map above reset the eggs to 0, here the 4 must
    // stay.
    ButterflySyncHelper helper;
    helper.OnComfirmUseRemoteData();
    EXPECT_EQ(Stored()->Egg, 4);
}

}  // namespace
}  // namespace lexora::testing
