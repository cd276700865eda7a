// The play page's combo-style cocoon counter and the butterfly combo guides, played through the
// automation driver by a player past the butterfly's unlock level on the first season's first day. The
// page keeps the counter hidden in every level, so the test shows it as a page would; from there the
// player's answers drive it: it slides aside while an answer's cocoons come in, counts them on its own
// clock, slides back, and hands them over when the level is won. The combo guides open by name, keep
// their button back for their time and write their flags when it is pressed.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/Callback.h"
#include "app/core/EventDispatcher.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/GameObject.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/WordCocoonCollect.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/PlayDump.h"
#include "CocoonPlaySupport.h"

namespace lexora::testing::cocoon_collect_script_test {
namespace {

using namespace cocoon_play;

const std::string kCollect = "UIRoot/PageRoot/UIGameMenu/Panel/Butterfly/Butterfly_CocoonCollect";
const std::string kNum = kCollect + "/Butterfly_CocoonCount/Num";

// The x of a node's rectangle in the run's dump.
float XOf(const std::string& out, const std::string& path) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == path && j["rect"].is_array()) return j["rect"][0].get<float>();
    }
    return -1e9f;
}

TEST(CocoonCollectScriptTest, TheHiddenComboCounterSlidesAsideCountsAnAnswersCocoonsOnItsClockAndHandsThemOver) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    DriverSession game(data);
    std::vector<int> flownIn;
    std::vector<std::pair<int, int>> comboSet;
    EventDispatcher::AddEventListener(EventKey::E_CocoonFlyToRightDone, Callback<>::Make([&flownIn] { flownIn.push_back(1); }));
    EventDispatcher::AddEventListener(EventKey::E_ButterflyComboSetNum,
                                      Callback<int32_t, int32_t>::Make([&comboSet](int32_t a, int32_t c) { comboSet.emplace_back(a, c); }));
    game("random 1\n" + kStart);
    ASSERT_TRUE(ClearPopups(game));
    DumpedBoard board = ParseDump(game("dump " + kBoard + "\nprefs\n"));
    ASSERT_FALSE(board.letters.empty());
    // Find answers active objects only: the counter is reached from its shown parent.
    engine::GameObject* butterfly = engine::GameObject::Find("UIRoot/PageRoot/UIGameMenu/Panel/Butterfly");
    engine::GameObject* collect = butterfly ? butterfly->FindChild("Butterfly_CocoonCollect") : nullptr;
    ASSERT_TRUE(collect);
    EXPECT_FALSE(collect->ActiveSelf()) << "the play page hides it in every level";
    engine::Handle<WordCocoonCollect> counter = collect->GetComponent<WordCocoonCollect>();
    ASSERT_TRUE(counter);
    EXPECT_TRUE(counter->AnimationDone());

    // Shown with a count left from an earlier level: it shows the saved count, and a new main level's
    // start with no answer found puts it back to 0.
    UPlayerPrefs::SetInt("UIHitWordCocoonCount", 4);
    collect->SetActive(true);
    EXPECT_EQ(TextOf(game("frames 1\ndump " + kCollect + "\n"), kNum), "4");
    EventDispatcher::TriggerEvent<EventKey::E_LevelStartAnimFinish>();
    const std::string shown = game("frames 1\ndump " + kCollect + "\n");
    EXPECT_EQ(TextOf(shown, kNum), "0");
    // What the level's start opens over the play page is closed, and the board read again.
    ASSERT_TRUE(ClearPopups(game));
    board = ParseDump(game("dump " + kBoard + "\nprefs\n"));
    const float home = XOf(shown, kCollect);

    // An answer over a cocoon (the level's last answer is never swiped here).
    ButterflySceneManager* scenes = ButterflySceneManager::Instance();
    int earned = 0;
    std::string aside, counted;
    for (int tries = 0; earned == 0; ++tries) {
        ASSERT_LT(tries, 20) << "no answer earns a cocoon";
        const std::optional<std::string> swipe = SwipeTowardACocoon(board);
        ASSERT_TRUE(swipe) << "no cocoon found before the last answer";
        aside = game(*swipe + "wait 0.3\ndump " + kCollect + "\n");
        earned = scenes->LevelProgressData.totalCocoonNum;
        if (earned == 0) {
            board = ParseDump(game("wait 4\ndump " + kBoard + "\nprefs\n"));
            continue;
        }
        EXPECT_FALSE(scenes->rewardAnimFinish) << "the word game's reward waits for the counter";
        counted = game("wait 4\ndump " + kCollect + "\ndump " + kBoard + "\nprefs\n");
        board = ParseDump(counted);
    }
    EXPECT_NEAR(XOf(aside, kCollect), home - 200, 1) << "aside while the cocoons come in";
    EXPECT_EQ(TextOf(aside, kNum), "0") << "the count rises only after a second";
    EXPECT_EQ(TextOf(counted, kNum), std::to_string(earned));
    EXPECT_EQ(board.prefs.value("UIHitWordCocoonCount", -1), earned);
    EXPECT_EQ(board.prefs.value("UIHitWordCocoonCountNoCombo", -1), earned) << "the top counter counts the same";
    EXPECT_NEAR(XOf(counted, kCollect), home, 1) << "back in its place";
    EXPECT_TRUE(scenes->rewardAnimFinish);
    EXPECT_EQ(static_cast<int>(flownIn.size()), earned) << "each copy tells it reached the counter";

    // A combo of 3 cocoons comes from the top of the page: the count rises by 3 and the combo's count
    // is told once the copies have flown (3 x 0.3 s and the flight).
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyComboRewardCocoon>(static_cast<int32_t>(3));
    game("wait 1.5\n");
    EXPECT_TRUE(comboSet.empty());
    const std::string combo = game("wait 2.5\ndump " + kCollect + "\nprefs\n");
    EXPECT_EQ(TextOf(combo, kNum), std::to_string(earned + 3));
    ASSERT_EQ(comboSet.size(), 1u);
    EXPECT_EQ(comboSet[0].first, static_cast<int>(nlohmann::json::parse(board.prefs.value("NormalArchiveProgress", std::string("{}")))
                                                      .value("allAnswers", std::vector<std::string>{})
                                                      .size()));

    // The win: the counter hands its cocoons over and runs down to 0, back in its place.
    WinWordLevel(game);
    const std::string end = game("wait 12\ndump " + kCollect + "\nprefs\n");
    ASSERT_TRUE(counter);
    EXPECT_TRUE(counter->AnimationDone()) << "the hand-over ran to its end";
    EXPECT_EQ(counter->Shown(), 0);
    EXPECT_EQ(ParseDump(end).prefs.value("UIHitWordCocoonCount", -1), 0);
    EXPECT_NEAR(XOf(end, kCollect), home, 1);
    EXPECT_TRUE(ButterFlyManager::Instance()->CocoonAniDone);
}

TEST(CocoonCollectScriptTest, ComboGuidesOpenByNameHoldTheirButtonBackAndWriteTheirFlags) {
    struct Case {
        const char* page;
        float delay;
        bool combo2;  // "guidebutterflycombo2" and "hasjoinbutterfly", else "guidebutterflycombo1"
    };
    const Case cases[] = {{"UIGuideButterflyCombo", 13, false}, {"UIGuideButterflyCombox", 12, false},
                          {"UIGuideButterflyCombo1", 13, true}, {"UIGuideButterflyCombo1x", 13, true}};
    TempDir dir;
    DriverSession game(MakePlayer(dir));
    game("clock 2026-01-12T10:00:00Z\nframes 400\n");
    ButterFlyManager& flags = *ButterFlyManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        for (const char* key : {ButterFlyManager::kIsGuideButterflyDone, ButterFlyManager::kGuideButteflyCombo1,
                                ButterFlyManager::kGuideButteflyCombo2, ButterFlyManager::kHasJoinButterfly}) {
            flags.SetGuideFlag(key, false);
        }
        flags.SetGuideFlag(ButterFlyManager::kGuideButterflyEntry, true);
        const std::string page = "UIRoot/PageRoot/" + std::string(c.page);
        const std::string button = page + "/Panel/Button";
        std::ostringstream early;
        early << "open " << c.page << "\nwait " << c.delay - 0.5f << "\ndump " << page << "\n";
        const std::string held = game(early.str());
        EXPECT_TRUE(Active(held, page));
        EXPECT_FALSE(Active(held, button)) << "the button is hidden for its time";
        const std::string pressed = game("wait 1\npress " + button + "\nwait 1\ndump UIRoot/PageRoot\n");
        EXPECT_FALSE(Active(pressed, page)) << "the button closes the guide";
        EXPECT_TRUE(flags.GuideFlag(ButterFlyManager::kIsGuideButterflyDone));
        EXPECT_EQ(flags.GuideFlag(ButterFlyManager::kGuideButteflyCombo2), c.combo2);
        EXPECT_EQ(flags.GuideFlag(ButterFlyManager::kHasJoinButterfly), c.combo2);
        EXPECT_EQ(flags.GuideFlag(ButterFlyManager::kGuideButterflyEntry), !c.combo2);
        EXPECT_EQ(flags.GuideFlag(ButterFlyManager::kGuideButteflyCombo1), !c.combo2);
    }
    // The hatch guide's button closes it.
    const std::string page = "UIRoot/PageRoot/UIGuideButterflyHatch";
    EXPECT_TRUE(Active(game("open UIGuideButterflyHatch\nwait 1\ndump " + page + "\n"), page));
    EXPECT_FALSE(Active(game("press " + page + "/Panel/Button\nwait 1\ndump UIRoot/PageRoot\n"), page));
}

}  // namespace
}  // namespace lexora::testing::cocoon_collect_script_test
