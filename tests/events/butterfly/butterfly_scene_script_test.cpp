// The butterfly scene played through the automation driver at 2026-01-12 10:00 (the first season, scene
// 101) by a player past the unlock level: the home entrance shows a full bar and a badge; a tap opens
// "Butterfly_Scene", whose hatch pop-up hatches the first butterfly, which flies to a slot; with two
// level-1 butterflies of a kind and cocoons for a hatch, the merge pop-up comes first, then the hatch
// pop-up, then the play area, and the hatch that raises the level fills the bar and adds slots. The view
// itself (in the same game): more butterflies than slots show one a slot and a hatch evicts by the
// release rule; touches are debounced and ignored under a pop-up; Show and Hide alternated leave the
// roots where they started with every flight landed. A level-3 butterfly named `It's "Bob"` keeps the
// name in the archive and the cloud copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/Callback.h"
#include "app/core/EventDispatcher.h"
#include "app/core/SingletonPool.h"
#include "app/time/TimeUtils.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Engine.h"
#include "engine/driver/ScriptDriver.h"
#include "events/butterfly/ButterflyPanels.h"
#include "events/butterfly/ButterflySceneController.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/UIButterFlyEntry.h"
#include "events/butterfly/UIButterScene.h"
#include "framework/activities/ActivityKinds.h"
#include "main/GameRoot.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/EngineOnlyFixture.h"
#include "support/Process.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"

namespace lexora::testing::butterfly_scene_script_test {
namespace {

constexpr int kLevel = 40030;
const std::string kEntrance = "UIRoot/PageRoot/UIHomePage/Panel/Left/Butterfly";
const std::string kHatch = "ButterflyView/Panels/Hatch/Panel/HatchButton";
const std::string kMerge = "ButterflyView/Panels/Merge/Panel/MergeButton";

// A player's archive on the level, its first season's home visit made.
std::string MakePlayer(const TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 120\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
    EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = ?", {Value(kLevel)}));
    QuietSignInReminder(data);
    // The mini pass of the week these runs play in was introduced.
    QuietMiniPassPopUps(data, "2026-01-12T10:00:00");
    auto visit = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"},
                            "clock 2026-01-12T10:00:00Z\nframes 400\n");
    EXPECT_EQ(visit.exitCode, 0) << visit.err;
    return data;
}

void SetScene(const std::string& data, int egg, int hatches, int level, const std::string& butterflies) {
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
    // The other scene never hatched either (the quieting of other tests' pop-ups marks them hatched).
    EXPECT_TRUE(archive.Exec("UPDATE ButterflySceneLocalData SET HatchCount = 0 WHERE SceneId <> 101"));
    EXPECT_TRUE(archive.Exec("UPDATE ButterflySceneLocalData SET Egg = ?, HatchCount = ?, Level = ?, Butterflies = ? WHERE SceneId = 101",
                             {Value(egg), Value(hatches), Value(level), Value(butterflies)}));
}


// One dumped node's line, parsed; null when the path is not in the output.
nlohmann::json NodeOf(const std::string& out, const std::string& path) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("path", "") == path) return j;
    }
    return nullptr;
}

// The last "butterfly view" line.
nlohmann::json ViewOf(const std::string& out) {
    nlohmann::json v = nlohmann::json::object();
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"view\"", 0) == 0) v = nlohmann::json::parse(line, nullptr, false);
    }
    return v;
}

bool ActiveAt(const std::string& out, const std::string& path) {
    const nlohmann::json n = NodeOf(out, path);
    return n.is_object() && n.value("active", false);
}

std::string TextAt(const std::string& out, const std::string& path) {
    const nlohmann::json n = NodeOf(out, path);
    return n.is_object() && n.contains("text") && n["text"].is_string() ? n["text"].get<std::string>() : "";
}

int Occupied(const nlohmann::json& view) {
    if (!view.is_object() || !view.contains("slots")) return -1;
    int n = 0;
    for (const auto& s : view["slots"]) n += s.contains("butterfly");
    return n;
}

std::string L1(const char* guid, int type, int level = 1, const std::string& name = "") {
    return std::string("{\"Guid\":\"") + guid + "\",\"SceneId\":101,\"Level\":" + std::to_string(level) + ",\"Type\":" +
           std::to_string(type) + ",\"Name\":\"" + name + "\"}";
}

struct Game {
    explicit Game(const std::string& data) : session(data) {}
    std::string Run(const std::string& script) { return session(script); }
    // Home; before the first hatch the entry guide stands over the entrance and a tap on its highlight
    // enters the scene.
    void Home() { Run("clock 2026-01-12T10:00:00Z\nframes 400\n"); }
    void Enter() {
        std::string pages = Run("dump UIRoot/PageRoot\n");
        // After a first hatch the start guide points at the info button once; a tap closes it.
        if (ActiveAt(pages, "UIRoot/PageRoot/UIGuideButterflyStart/CloseArea")) {
            Run("press UIRoot/PageRoot/UIGuideButterflyStart/CloseArea\nwait 1\n");
            pages = Run("dump UIRoot/PageRoot\n");
        }
        if (ActiveAt(pages, "UIRoot/PageRoot/UIGuideButterflyEntry/Panel/Shadow")) {
            Run("press UIRoot/PageRoot/UIGuideButterflyEntry/Panel/Shadow\nwait 1\n");
        } else {
            Run("press " + kEntrance + "\nwait 1\n");
        }
    }
    DriverSession session;
};

TEST(ButterflySceneScriptTest, TheEntranceOpensTheScenePageWhoseHatchPopUpHatchesTheFirstButterfly) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    SetScene(data, 4, 0, 1, "[]");
    {
        Game game(data);
        game.Home();
        const std::string home = game.Run("dump " + kEntrance + "\n");
        EXPECT_TRUE(ActiveAt(home, kEntrance)) << "the entrance shows in the season\n" << home.substr(0, 3000);
        EXPECT_TRUE(ActiveAt(home, kEntrance + "/RedPoint")) << "a badge";
        EXPECT_EQ(TextAt(home, kEntrance + "/RedPoint/Count"), "1");
        EXPECT_EQ(TextAt(home, kEntrance + "/Slider/Progress"), "3/3") << "a full bar toward the first hatch";

        game.Enter();
        const nlohmann::json opened = ViewOf(game.Run("butterfly view\n"));
        ASSERT_TRUE(opened.value("view", false)) << game.Run("dump UIRoot/PageRoot\n").substr(0, 6000);
        EXPECT_TRUE(opened.value("page", false)) << "Butterfly_Scene is open";
        EXPECT_TRUE(opened.value("shown", false));
        EXPECT_TRUE(opened.value("hatchPanel", false)) << "the hatch pop-up leads";
        EXPECT_EQ(opened["slots"].size(), 3u) << "level 1 opens three points";
        EXPECT_EQ(Occupied(opened), 0);

        game.Run("press " + kHatch + "\nframes 2\n");
        // The hatch is paid and saved before the animation plays.
        {
            SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
            auto row = archive.SelectTbyId<ButterflySceneLocalData>(Value(101));
            ASSERT_TRUE(row);
            EXPECT_EQ(row->HatchCount, 1);
            EXPECT_EQ(row->Egg, 0) << "the first hatch takes every cocoon";
        }
        const nlohmann::json after = ViewOf(game.Run("wait 6\nbutterfly view\n"));
        EXPECT_EQ(Occupied(after), 1) << "the butterfly flew to a slot";
        EXPECT_FALSE(after.value("hatchPanel", true));
        EXPECT_TRUE(after.value("playArea", false)) << "nothing left to hatch or merge";
        // A hatch the rules refuse (no cocoons left) counts nothing and leaves no input lock.
        int hatchDone = 0;
        EventDispatcher::AddEventListener(EventKey::E_ButterflyHatchDone, Callback<>::Make([&hatchDone] { ++hatchDone; }));
        ButterflySceneController* view = ButterflySceneController::CurrentInstance();
        ASSERT_TRUE(view);
        view->ShowHatchPanel();
        game.Run("press " + kHatch + "\nwait 5\n");
        EXPECT_EQ(hatchDone, 0);
        EXPECT_FALSE(InputLockManager::Instance()->IsLocked());
        EXPECT_EQ(view->Butterflies().size(), 1u);
        const std::string shot = (dir.Path() / "butterfly-scene.png").string();
        game.Run("wait 6\nscreenshot " + shot + "\n");
        EXPECT_TRUE(std::filesystem::exists(shot));
        std::error_code ec;
        std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/butterfly-scene.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

TEST(ButterflySceneScriptTest, MergeComesFirstThenTheLevelRaisingHatchThenThePlayArea) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    // Two hatches made, three butterflies on the three slots of level 1 (two level-1 of a kind, so the
    // hatched one, of whatever kind, finds no partner); 5 cocoons pay hatch 3 (level 2).
    SetScene(data, 5, 2, 1, "[" + L1("a0000000-0000-4000-8000-000000000001", 201) + "," + L1("a0000000-0000-4000-8000-000000000002", 201) +
                                "," + L1("a0000000-0000-4000-8000-000000000003", 202, 2) + "]");
    {
        Game game(data);
        game.Home();
        game.Enter();
        const nlohmann::json first = ViewOf(game.Run("butterfly view\n"));
        EXPECT_TRUE(first.value("mergePanel", false)) << "the merge comes first";
        EXPECT_FALSE(first.value("hatchPanel", true));
        EXPECT_EQ(Occupied(first), 3);

        game.Run("press " + kMerge + "\nwait 6\n");
        const nlohmann::json merged = ViewOf(game.Run("butterfly view\n"));
        EXPECT_TRUE(merged.value("hatchPanel", false)) << "then the hatch";
        EXPECT_FALSE(merged.value("mergePanel", true));
        EXPECT_EQ(Occupied(merged), 2) << "two level-1 butterflies became one of level 2";
        ButterflyScene* scene = ButterflySceneManager::Instance()->GetScene(101);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->ButterflyList.size(), 2u);

        game.Run("press " + kHatch + "\nwait 8\n");
        const nlohmann::json hatched = ViewOf(game.Run("butterfly view\n"));
        EXPECT_EQ(scene->LocalData.Level, 2);
        EXPECT_EQ(hatched["slots"].size(), 5u) << "the new level's points joined";
        EXPECT_EQ(hatched.value("sceneLevel", 0), 2);
        EXPECT_EQ(Occupied(hatched), 3);
        EXPECT_TRUE(hatched.value("playArea", false)) << "then the play area";
        UIButterScene* page = UIButterScene::Current();
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->aSlider.Get());
        EXPECT_EQ(page->aSlider->TotalValue(), 5) << "level 2's hatches from its start";
        EXPECT_EQ(page->aSlider->CurrentTarget(), 0);
        EXPECT_EQ(page->sceneLevel, 2);

        // --- The view under more butterflies than slots, touches, and Show/Hide -------------------------
        ButterflySceneController* view = ButterflySceneController::CurrentInstance();
        ASSERT_TRUE(view);
        std::vector<ButterflyData> many;
        for (int i = 0; i < 8; ++i) many.emplace_back(101, i < 2 ? 2 : 1, i % 3 == 0 ? 203 : 201, "");
        scene->ButterflyList = many;
        view->ChangeScene(0);
        view->ChangeScene(101);
        view->Show();
        EXPECT_EQ(view->Butterflies().size(), view->allUnlockSlots.size()) << "one butterfly a slot";
        const int before = view->releasedCount;
        // The release rule's pick: the kind with most butterflies on view, its lowest level.
        std::map<int, std::vector<int>> levels;
        for (ButterflyEntity* e : view->Butterflies()) levels[e->data.Type].push_back(e->data.Level);
        auto largest = std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& c) { return a.second.size() < c.second.size(); });
        const int kind = largest->first, count = static_cast<int>(largest->second.size());
        const int lowest = *std::min_element(largest->second.begin(), largest->second.end());
        const int lowestCount = static_cast<int>(std::count(largest->second.begin(), largest->second.end(), lowest));
        view->HatchOne(ButterflyData(101, 1, 202, ""), {360, 200, 0});
        game.Run("wait 3\n");
        EXPECT_EQ(view->releasedCount, before + 1) << "the newcomer evicts one";
        EXPECT_EQ(view->Butterflies().size(), view->allUnlockSlots.size());
        int kindLeft = 0, lowestLeft = 0;
        for (ButterflyEntity* e : view->Butterflies()) {
            kindLeft += e->data.Type == kind;
            lowestLeft += e->data.Type == kind && e->data.Level == lowest;
        }
        EXPECT_EQ(kindLeft, count - 1) << "the most numerous kind lost one";
        EXPECT_EQ(lowestLeft, lowestCount - 1) << "of its lowest level";

        // Touches: within 500 ms, or with a pop-up shown, nothing happens.
        int64_t now = 100000;
        ButterflySceneController::SetClock([&now] { return now; });
        view->HideUI();
        game.Run("wait 1\n");
        ButterflyEntity* b = view->Butterflies().front();
        engine::GameObject* hit = b->mesh.Get();
        ASSERT_TRUE(hit);
        b->t = now - 10000;
        EXPECT_TRUE(b->OnClick(hit));
        now += 400;
        EXPECT_FALSE(b->OnClick(hit)) << "within 500 ms";
        now += 200;
        EXPECT_FALSE(b->OnClick(b->gameObject())) << "only a hit two levels down counts";
        view->ShowHatchPanel();
        EXPECT_FALSE(b->OnClick(hit)) << "a pop-up is shown";
        view->HideUI();
        EXPECT_TRUE(b->OnClick(hit));
        ButterflySceneController::SetClock(nullptr);

        // A scene without slots: the arrival finds none, releases nothing and gives the input back.
        view->ChangeScene(999);
        EXPECT_TRUE(view->allUnlockSlots.empty());
        EXPECT_EQ(view->GetReleaseSlot(), 0);
        ASSERT_FALSE(InputLockManager::Instance()->IsLocked());
        view->HatchOne(ButterflyData(999, 1, 201, ""), {360, 200, 0});
        game.Run("frames 2\n");
        EXPECT_TRUE(InputLockManager::Instance()->IsLocked()) << "the arrival holds the input";
        game.Run("wait 1\n");
        EXPECT_FALSE(InputLockManager::Instance()->IsLocked()) << "and gives it back";
        EXPECT_TRUE(view->Butterflies().empty());
        view->ChangeScene(101);
        view->Show();

        // Show and Hide a hundred times: the roots come back, every flight has landed.
        const engine::Vec3 root = view->butterflyRoot->LocalPosition();
        for (int i = 0; i < 100; ++i) {
            view->Hide();
            view->Show();
        }
        EXPECT_EQ(view->butterflyRoot->LocalPosition(), root);
        EXPECT_EQ(view->sceneRoot->LocalPosition(), root);
        for (ButterflyEntity* e : view->Butterflies()) {
            EXPECT_FALSE(e->isMove);
            const engine::Vec3 at = e->ViewPosition(), slot = view->GetPos(e->slot, e->z);
            EXPECT_NEAR(at.x, slot.x, 1e-2);
            EXPECT_NEAR(at.y, slot.y, 1e-2);
        }
    }
}

TEST(ButterflySceneScriptTest, ALevelThreeButterflyNamedOnTheListKeepsItsNameAfterARestartAndInTheCloud) {
    TempDir dir;
    const std::string data = MakePlayer(dir);
    const std::string guid = "b0000000-0000-4000-8000-000000000003";
    SetScene(data, 0, 7, 3, "[" + L1(guid.c_str(), 201, 3) + "," + L1("b0000000-0000-4000-8000-000000000001", 202) + "]");
    std::vector<ButterflyCloudWrite> cloud;
    {
        Game game(data);
        ButterflySceneManager::SetCloudSink([&cloud](const ButterflyCloudWrite& w) { cloud.push_back(w); });
        game.Home();
        game.Enter();
        game.Run("wait 1\npress UIRoot/PageRoot/Butterfly_Scene/ListButton\nwait 1\n");
        ButterflySceneController* view = ButterflySceneController::CurrentInstance();
        ASSERT_TRUE(view && view->butterflyListUI.Get());
        UIButterFlyButterFlyList* list = view->butterflyListUI.Get();
        ASSERT_TRUE(list->gameObject()->ActiveSelf());
        ASSERT_EQ(list->cards.size(), 2u);
        EXPECT_EQ(std::get<1>(list->CardOrder().front()), 3) << "level 3 first";
        game.Run("press \"ButterflyView/Panels/List/Cards/Card_" + guid + "/Name\"\nwait 1\n");
        ASSERT_TRUE(view->changeNameUI->gameObject()->ActiveSelf());
        // Typed as the window delivers it: a slip taken back with backspace, return confirms.
        game.Run("type \"It's \\\"Bobb\"\nkey backspace\ntype \"\\\"\"\nkey return\nwait 1\n");
        ButterflyScene* scene = ButterflySceneManager::Instance()->GetScene(101);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->ButterflyList.front().Name, "It's \"Bob\"");
        bool mirrored = false;
        for (const auto& w : cloud) {
            if (w.path == "Butterflies/101" && w.value.dump().find("Bob") != std::string::npos) mirrored = true;
        }
        EXPECT_TRUE(mirrored) << "the record reaches Butterflies/101";
        // Back to the scene page: the named butterfly wears its label.
        game.Run("press ButterflyView/Panels/List/Back\nwait 1\n");
        ASSERT_TRUE(UIButterScene::Current());
        EXPECT_EQ(UIButterScene::Current()->LabelCount(), 1);
        ButterflySceneManager::SetCloudSink(nullptr);
    }
    SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadOnly);
    auto row = archive.SelectTbyId<ButterflySceneLocalData>(Value(101));
    ASSERT_TRUE(row);
    const auto list = ButterfliesFromJson(row->Butterflies);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->front().Name, "It's \"Bob\"") << "the name survives the restart";
}

}  // namespace
}  // namespace lexora::testing::butterfly_scene_script_test
