// The tile activity's portrait copy over the packaged databases, with the tile activity answering through
// a fake: the case and counters by play mode, the per-week reset and its first-entry text, the acorn
// grants and boxes with their report rows, the cloud restore, a run ended between a grant's two writes,
// a damaged record, and the entrance on the tile start page (its bar, red dot and acorn flights).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "events/portrait/PortraitCollection.h"
#include "events/portrait/tileactivity/PortraitMiniGameEntrance.h"
#include "events/portrait/tileactivity/PortraitMiniGameManager.h"
#include "events/portrait/PortraitFixture.h"
#include "tile/TileApi.h"

namespace lexora::testing::portrait_minigame_test {
namespace {

// The week of the tile activity as the copy asks it.
class FakeTile : public TileApi::Absent {
public:
    bool open = true;
    int mode = 6;
    int id = 52;
    bool IsOpen() override { return open; }
    int PlayMode() override { return open ? mode : -1; }
    int EventId() override { return open ? id : -1; }
    engine::DateTime EndDateTime() override { return engine::DateTime(2026, 1, 16, 5, 0, 0, 0, engine::DateTimeKind::Utc); }
    // Constant 33 lists 5, 6 and 7.
    bool CurModelIsOpen() override { return open && (mode == 5 || mode == 6 || mode == 7); }
};

class PortraitMiniGameTest : public PortraitTest {
protected:
    PortraitMiniGameTest() {
        tile = std::make_shared<FakeTile>();
        TileApi::Install(tile);
        PortraitMiniGameManager::SetCloudSink([this](const std::string& text) { miniCloud.push_back(text); });
        Mini().Init();
    }
    // The one reset while the mini-game's cloud record is still there: its sink writes into it.
    ~PortraitMiniGameTest() override { Registrations::ResetAll(); }
    static PortraitMiniGameManager& Mini() { return *PortraitMiniGameManager::Instance(); }
    static int Counter(const char* key) { return DataManager::Instance()->GetInt(key, 0); }
    // Completes every normal portrait of the case (ids case*100 + 1..12).
    static void CompleteCase(int caseId) {
        for (int n = 1; n <= 12; ++n) {
            PortraitItemData* e = Mini().GetItemDataByAvatarID(100000 + caseId * 100 + n);
            ASSERT_TRUE(e) << n;
            e->existChip = e->chipSynthetiseNum;
        }
        Mini().SavePortraitArchiveCache();
    }
    // The week changes as the tile activity tells it.
    void Week(bool open, int mode, int id = 52) {
        tile->open = open;
        tile->mode = mode;
        tile->id = id;
        Mini().RefreshPortraitData();
    }

    std::shared_ptr<FakeTile> tile;
    std::vector<std::string> miniCloud;
};

TEST_F(PortraitMiniGameTest, ThePlayModeChoosesTheCaseAndTheCounterThatFillsTheBox) {
    struct Step {
        const char* what;
        bool open;
        int mode, week;
        int caseId;
        bool isOpen;
        // After 4 tile acorns (19030) and 7 jam acorns (19031) are granted: the box and both counters.
        int acorns, tileCounter, jamCounter;
    };
    // A week per step (each a new id, so each starts from a reset), then the activity closed.
    const std::vector<Step> steps = {
        {"Pebblix: case 16, the tile acorns fill the box", true, 6, 52, 16, true, 4, 4, 7},
        {"jam: case 17, the jam acorns fill the box", true, 5, 53, 17, true, 7, 4, 7},
        {"screw: case 17 and the jam counter, as jam", true, 7, 54, 17, true, 7, 4, 7},
        {"another mode leaves the case as it was and fills no box", true, 3, 55, 17, false, 0, 4, 7},
        {"closed: case 0; the counters still count", false, 0, 55, 0, false, 0, 8, 14},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Week(s.open, s.mode, s.week);
        EXPECT_EQ(Mini().CurStageIndex(), s.caseId);
        EXPECT_EQ(Mini().IsOpen(), s.isOpen);
        Mini().SetRewardAcorn(PortraitMiniGameManager::kTileAcorn, 4);
        Mini().SetRewardAcorn(PortraitMiniGameManager::kJamAcorn, 7);
        EXPECT_EQ(Mini().GetAcornNum(), s.acorns);
        EXPECT_EQ(Counter(PortraitMiniGameManager::Acorn_Tile_Item), s.tileCounter);
        EXPECT_EQ(Counter(PortraitMiniGameManager::Acorn_Jam_Item), s.jamCounter);
    }
    EXPECT_EQ(Mini().GetCurrentCaseConfig()->Id, 16) << "a closed activity falls back to case 16";
    // Every grant is saved and reported with entry type 1; an item of the kind that is no acorn counts
    // nothing but is saved and reported too.
    const size_t saves = miniCloud.size();
    Mini().SetRewardAcorn(19099, 3);
    EXPECT_EQ(miniCloud.size(), saves + 1);
    EXPECT_EQ(Mini().GetAcornNum(), 0);
    ASSERT_EQ(rows->basic.size(), 11u);
    EXPECT_EQ(rows->basic.front(), "4 0 e1");
    EXPECT_EQ(rows->basic.back(), "3 0 e1");
}

TEST_F(PortraitMiniGameTest, AWeeksFirstRefreshResetsTheAcornsAndWritesWhetherTheCaseWasAlreadyComplete) {
    Week(true, 6, 51);
    Mini().SetRewardAcorn(PortraitMiniGameManager::kTileAcorn, 12);
    Mini().MutableRecord().ExcessChip = 4;
    CompleteCase(16);
    EXPECT_EQ(Mini().IsCompleteEnterFirst(), "51_0");
    // Week 52 asks first: the reset runs before the answer.
    tile->id = 52;
    EXPECT_TRUE(Mini().GetFirstEnterIsComplete());
    EXPECT_EQ(Mini().IsCompleteEnterFirst(), "52_1");
    EXPECT_EQ(Mini().Record().CaseCache, 52);
    EXPECT_EQ(Mini().GetAcornNum(), 0);
    EXPECT_EQ(Mini().Record().ExcessChip, 0);
    EXPECT_EQ(Counter(PortraitMiniGameManager::Acorn_Tile_Item), 0);
    EXPECT_TRUE(Mini().IsCurCaseComplete);
    EXPECT_FALSE(Mini().ShowOnHomePage);
    EXPECT_FALSE(Mini().Record().NeedPopups);
    EXPECT_FALSE(Mini().Record().EntryShowPopups) << "the case holds chips";
    EXPECT_EQ(Mini().GetItemDataByAvatarID(101601)->existChip, 3) << "chips outlive the week";
    // A stored text of another week, or an empty one, answers false.
    DataManager::Instance()->SetString(PortraitMiniGameManager::kFirstEnterKey, "51_1");
    EXPECT_FALSE(Mini().GetFirstEnterIsComplete());
    DataManager::Instance()->SetString(PortraitMiniGameManager::kFirstEnterKey, "");
    EXPECT_FALSE(Mini().GetFirstEnterIsComplete());
}

TEST_F(PortraitMiniGameTest, ABoxSpendsTheRunningGamesAcornsAndItsChipsAreReportedAsTheCopys) {
    Week(true, 6);
    Mini().SetRewardAcorn(PortraitMiniGameManager::kTileAcorn, 23);
    EXPECT_EQ(Mini().GetTipsNum(), 2);
    ASSERT_TRUE(Mini().GetChipNormal());
    EXPECT_EQ(Mini().GetAcornNum(), 13);
    EXPECT_EQ(Counter(PortraitMiniGameManager::Acorn_Tile_Item), 13);
    EXPECT_EQ(Mini().ResultChips().size(), 2u);
    for (int id : Mini().ResultChips()) EXPECT_EQ(id / 100, 1016) << "a chip of case 16";
    ASSERT_EQ(rows->pieces.size(), 2u);
    EXPECT_EQ(rows->pieces[0].substr(rows->pieces[0].size() - 3), " e1");
    // The word-game event's record is not touched; the copy's page finds the copy.
    EXPECT_EQ(PortraitCollection::Core(1), static_cast<PortraitEventCore*>(&Mini()));
    EXPECT_EQ(PortraitCollection::For(1)->GetTipsNum(), 1);
    // Nine acorns open no box.
    Mini().MutableRecord().AcornCount = 9;
    EXPECT_FALSE(Mini().GetChipNormal());
}

TEST_F(PortraitMiniGameTest, ACloudRestoreTakesTheAcornsFromTheRunningGamesCounter) {
    Week(true, 6);
    Mini().SetRewardAcorn(PortraitMiniGameManager::kTileAcorn, 14);
    PortraitArchiveCache remote = Mini().Record();
    remote.AcornCount = 3;
    remote.ExcessChip = 5;
    remote.CdCounter = 2;
    remote.Safety = 1;
    remote.PortraitList.resize(4);
    ASSERT_TRUE(Mini().SetData(remote.ToJson()));
    EXPECT_EQ(Mini().GetAcornNum(), 14);
    EXPECT_EQ(Mini().Record().ExcessChip, 0);
    EXPECT_EQ(Mini().Record().CdCounter, 0);
    EXPECT_EQ(Mini().Record().Safety, 0);
    EXPECT_EQ(Mini().Record().PortraitList.size(), 26u) << "the missing portraits of kind Tile are added";
    // A text that is no record is refused: the local record stays, the text is kept aside.
    EXPECT_FALSE(Mini().SetData("{\"PortraitList\": 7"));
    EXPECT_EQ(Mini().GetAcornNum(), 14);
    EXPECT_EQ(UPlayerPrefs::GetString(PortraitMiniGameManager::kDamagedKey), "{\"PortraitList\": 7");
}

TEST_F(PortraitMiniGameTest, ARunEndedBetweenAGrantsTwoWritesFindsTheCounterAndTheRecordAgreeing) {
    Week(true, 5);
    Mini().SetRewardAcorn(PortraitMiniGameManager::kJamAcorn, 6);
    UPlayerPrefs::Save();
    struct Case {
        const char* what;
        int counter;
    };
    // The counter is written first: a run ended before the record's save leaves it ahead; a box paid
    // from the record whose run ended before the counter followed leaves it behind.
    for (const Case& c : {Case{"grant counted, record not saved", 11}, Case{"box paid in the record only", 1}}) {
        SCOPED_TRACE(c.what);
        DataManager::Instance()->SetInt(PortraitMiniGameManager::Acorn_Jam_Item, c.counter);
        RestartPortrait();
        TileApi::Install(tile);
        Mini().Init();
        EXPECT_EQ(Mini().GetAcornNum(), c.counter);
        EXPECT_EQ(PortraitArchiveCache::FromJson(UPlayerPrefs::GetString(PortraitMiniGameManager::kArchiveKey))->AcornCount, c.counter)
            << "the mended record is saved";
    }
}

TEST_F(PortraitMiniGameTest, ADamagedRecordIsBackedUpAndReplacedByAFreshOne) {
    UPlayerPrefs::SetString(PortraitMiniGameManager::kArchiveKey, "{\"PortraitList\": [{\"PortraitID\": \"x\"");
    Mini().InitData();
    EXPECT_EQ(UPlayerPrefs::GetString(PortraitMiniGameManager::kDamagedKey), "{\"PortraitList\": [{\"PortraitID\": \"x\"");
    EXPECT_EQ(Mini().Record().PortraitList.size(), 26u);
    EXPECT_EQ(Mini().GetItemDataByAvatarID(101713)->caseID, 17);
    EXPECT_FALSE(Mini().GetItemDataByAvatarID(100701)) << "the word-game event's portraits are not the copy's";
}

// --- The entrance on the tile start page ----------------------------------------------------------------

class TileEntranceTest : public PortraitMiniGameTest {
protected:
    TileEntranceTest() {
        host = engine::GameObject::Create("Portrait");
        Week(true, 6);
    }
    PortraitMiniGameEntrance& Entrance() {
        PortraitMiniGameEntrance* e = PortraitMiniGameEntrance::On(host);
        EXPECT_TRUE(e);
        return *e;
    }
    engine::GameObject* host = nullptr;
};

TEST_F(TileEntranceTest, SetSliderShowsTheBarBeforeTheAcornsJustWonThenCountsThemIn) {
    struct Case {
        int total, won;
        float before;
        std::string dotBefore;
        float after;
        std::string dotAfter;
    };
    const std::vector<Case> cases = {
        {37, 5, 0.2f, "3", 0.7f, "3"},
        {12, 5, 0.7f, "", 1.0f, "1"},
        {20, 4, 0.6f, "1", 1.0f, "2"},
        {8, 0, 0.8f, "", 0.8f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + "/" + std::to_string(c.won));
        Mini().MutableRecord().AcornCount = c.total;
        PortraitMiniGameEntrance& e = Entrance();
        e.SetSlider(c.won, false);
        EXPECT_NEAR(e.Fill(), c.before, 1e-4);
        EXPECT_EQ(e.RedPointText(), c.dotBefore);
        EXPECT_FALSE(e.FinishShown());
        e.SetSlider(c.won, true);
        Frames(30);
        EXPECT_NEAR(e.Fill(), c.after, 1e-4);
        EXPECT_EQ(e.RedPointText(), c.dotAfter);
    }
    // A complete case: full bar, finished mark, no dot.
    CompleteCase(16);
    Week(true, 6);
    Mini().MutableRecord().AcornCount = 25;
    Entrance().SetSlider(5, false);
    EXPECT_NEAR(Entrance().Fill(), 1, 1e-4);
    EXPECT_TRUE(Entrance().FinishShown());
    EXPECT_FALSE(Entrance().RedPointShown());
}

TEST_F(TileEntranceTest, EveryFlightStartsFromTheLayoutsPlaceAtFullSize) {
    PortraitMiniGameEntrance& e = Entrance();
    engine::GameObject* fly = e.FlyObject();
    ASSERT_TRUE(fly);
    const engine::Vec3 start = fly->LocalPosition();
    for (int flight = 1; flight <= 2; ++flight) {
        SCOPED_TRACE("flight " + std::to_string(flight));
        engine::Routine r = e.FlyAcron();
        e.StartRoutine(std::move(r));
        Frames(1);
        EXPECT_TRUE(fly->ActiveSelf()) << "the acorn is seen";
        EXPECT_NEAR(fly->LocalScale().x, 1, 0.05);
        Frames(40);
        EXPECT_FALSE(fly->ActiveSelf()) << "it is hidden once it landed";
        EXPECT_NEAR(fly->LocalScale().x, 0, 1e-3);
        EXPECT_NE(fly->LocalPosition().x, start.x) << "it ended at the entrance";
    }
    EXPECT_EQ(e.Flights(), 2);
}

}  // namespace
}  // namespace lexora::testing::portrait_minigame_test
