// The profile played through the automation driver by a player at level 40060: the name input refuses
// blanks, hyphens and emoji and cuts a 20-character paste to 15; an avatar and a frame worn on the
// profile page change the home page's head and are queued for the cloud user record; chips that complete
// an avatar light its red dot; the frame shop prices the missing chips, keeps the button disabled without
// the coins, and a purchase takes the coins and earns the frame at once.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "meta/profile/ProfileRegistration.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "support/Popups.h"
#include "support/Process.h"
#include "support/ArchivePrefs.h"

namespace lexora::testing {
namespace {

const std::string kPage = "UIRoot/PageRoot/UIProfile";
const std::string kHead = "UIRoot/PageRoot/UIHomePage/Panel/Bottom/Root/Info/Head/UIHead/UIHeadIconAndFrame";

nlohmann::json State() { return nlohmann::json::parse(ProfileStateText()); }

// The dumped node at the path.
nlohmann::json Node(const std::string& dump, const std::string& path) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("path", "") == path) return j;
    }
    return nlohmann::json::object();
}

std::vector<std::string> Queued(const std::string& key) {
    std::vector<std::string> out;
    for (const UploadData& upload : FirebaseSyncManager::Instance()->uploadQueue()) {
        if (upload.data.is_object() && upload.data.contains(key) && upload.data[key].is_string()) out.push_back(upload.data[key].get<std::string>());
    }
    return out;
}

// A preference as the driver prints it.
template <class Run>
std::string Pref(Run& run, const std::string& key) {
    const auto prefs = nlohmann::json::parse(run("prefs\n"), nullptr, false);
    return prefs.is_object() && prefs.contains(key) && prefs[key].is_string() ? prefs[key].template get<std::string>() : "";
}

bool EndsWith(const std::string& s, const std::string& tail) { return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0; }

std::string FirstStart(const TempDir& dir) {
    const std::string data = (dir.Path() / "data").string();
    auto first = RunProcess(LEXORA_EXECUTABLE, {"--headless", "--data-dir", data, "--script", "-"}, "frames 300\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    {
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        EXPECT_TRUE(archive.Exec("UPDATE PlayerData SET CurrentLevel = 40060"));
        EXPECT_TRUE(PutArchivePrefs(archive, {{"TournamentLocalDefaultIcon", 5}}));
    }
    QuietSignInReminder(data);
    QuietBattlePassPopUps(data);
    return data;
}

template <class Run>
void OpenProfile(Run& run) {
    ASSERT_TRUE(ClearPopups(run));
    run("open UIProfile\nwait 1\n");
    ASSERT_TRUE(State().value("profileOpen", false));
}

TEST(ProfileScriptTest, TheNameAvatarAndFrameChosenOnTheProfileShowOnTheHomeHeadAndGoToTheCloud) {
    TempDir dir;
    const std::string data = FirstStart(dir);
    DriverSession run(data);
    run("frames 300\n");
    OpenProfile(run);
    run("profile type \"A B-x\xF0\x9F\x98\x80y\"\n");
    EXPECT_EQ(State().value("input", ""), "ABxy");
    // Typed as the window delivers keys: backspace takes the last character back, the text goes on.
    run("key backspace\ntype Z\n");
    EXPECT_EQ(State().value("input", ""), "ABxZ");
    run("press " + kPage + "/Panel/BG/Title/BtnReturn\nwait 1\n");
    EXPECT_FALSE(State().value("profileOpen", true));
    EXPECT_NE(State().value("name", ""), "ABxy") << "closing keeps the name";

    OpenProfile(run);
    EXPECT_EQ(State().value("input", "?"), "") << "the input never shows the current name";
    run("profile type ABCDEFGHIJKLMNOPQRST\nprofile ok\nwait 1\n");
    EXPECT_EQ(State().value("name", ""), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(Pref(run, "PreferName"), "ABCDEFGHIJKLMNO");

    // The level frame (level 50) was earned by the head's check on the home page.
    nlohmann::json state = State();
    OpenProfile(run);
    const std::string content = kPage + "/Panel/BG/Head/Scroll View/Viewport/Content";
    EXPECT_EQ(State()["avatarOrder"][0], 1) << "nothing won: the defaults first";
    run("press \"" + content + "/Avatar3/iconScale/UIHeadIconAndFrame\"\nframes 2\n");
    EXPECT_EQ(State().value("wornIcon", 0), 3);
    EXPECT_EQ(Pref(run, "HeadIconStateInfos"), R"({"3":3})");

    // The pane marker slides under the chosen button: it starts under the avatars', moves under the
    // frames' over a fifth of a second.
    engine::GameObject* markerNode = engine::GameObject::Find(kPage + "/Panel/BG/CaseToggle/Selected");
    ASSERT_TRUE(markerNode);
    auto* marker = markerNode->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(marker);
    EXPECT_FLOAT_EQ(marker->AnchoredPosition().x, 0);
    run("profile pane 1\nframes 3\n");
    EXPECT_GT(marker->AnchoredPosition().x, 0);
    EXPECT_LT(marker->AnchoredPosition().x, 300) << "on its way";
    run("wait 1\n");
    EXPECT_FLOAT_EQ(marker->AnchoredPosition().x, 300) << "under the frames' button";
    // The open wheel offers a chip of a frame not yet built: the hint shows that frame's picture.
    const std::string hint = kPage + "/Panel/BG/HeadIconPanel/Scroll View/HeadFrameTips";
    const std::string hintDump = run("dump \"" + hint + "\"\n");
    EXPECT_TRUE(Node(hintDump, hint).value("active", false)) << hintDump;
    const std::string hintPicture = Node(hintDump, hint + "/Background/HeadFrame").value("sprite", "");
    EXPECT_TRUE(EndsWith(hintPicture, "Frame500001") || EndsWith(hintPicture, "Frame500002")) << hintDump;
    auto frame = [&](const std::string& id) {
        const nlohmann::json now = State();
        for (const auto& f : now["frames"])
            if (f.value("frame", "") == id) return f;
        return nlohmann::json(nlohmann::json::object());
    };
    EXPECT_EQ(frame("500003").value("state", -1), 2) << "earned, then shown as unlocked by the pane's animation";
    EXPECT_EQ(State()["frameOrder"][0], "500003");
    const std::string frames_ = kPage + "/Panel/BG/HeadIconPanel/Scroll View/Viewport/Content";
    run("press \"" + frames_ + "/HeadFrame_500003\"\nwait 1\n");
    EXPECT_EQ(State().value("wornFrame", ""), "500003");
    EXPECT_EQ(frame("500003").value("state", -1), 3);
    run("screenshot " + (dir.Path() / "UIProfile.png").string() + "\n");

    run("press " + kPage + "/Panel/BG/OKButton\nwait 1\n");
    const std::string dump = run("dump " + kHead + "\n");
    EXPECT_TRUE(EndsWith(Node(dump, kHead + "/Icon").value("sprite", ""), "Art/Profile/Avatar3")) << dump;
    EXPECT_TRUE(Node(dump, kHead + "/Frame").value("active", false));
    EXPECT_TRUE(EndsWith(Node(dump, kHead + "/Frame").value("sprite", ""), "Art/Profile/Frame500003"));

    const auto icons = Queued("HeadIconJson");
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons.back(), R"({"3":3})");
    const auto frameForms = Queued("HeadFrameJson");
    ASSERT_FALSE(frameForms.empty());
    EXPECT_NE(frameForms.back().find(R"("taskFrameId":"500003","taskState":3)"), std::string::npos) << frameForms.back();

    // Taking the frame off stores "0" and the head drops it. Opened again, the page shows the avatars
    // and its marker went back under their button.
    OpenProfile(run);
    {
        engine::GameObject* node = engine::GameObject::Find(kPage + "/Panel/BG/CaseToggle/Selected");
        auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
        ASSERT_TRUE(rect);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0);
    }
    run("profile pane 1\nwait 1\npress \"" + frames_ + "/HeadFrame_500003\"\nwait 1\n");
    EXPECT_EQ(State().value("wornFrame", ""), "0");
    run("press " + kPage + "/Panel/BG/Title/BtnReturn\nwait 1\n");
    const std::string after = run("dump " + kHead + "\n");
    EXPECT_FALSE(Node(after, kHead + "/Frame").value("active", true)) << after;
}

TEST(ProfileScriptTest, ChipsCompleteAnAvatarWithItsRedDotAndTheShopSellsTheMissingFrameChips) {
    TempDir dir;
    const std::string data = FirstStart(dir);
    DriverSession run(data);
    run("frames 300\n");
    ASSERT_TRUE(ClearPopups(run));
    CommonMethod::AddItem({.id = 300101, .count = 3, .from = PropFrom::Unknown});
    CommonMethod::AddItem({.id = 300101, .count = 4, .from = PropFrom::Unknown});
    EXPECT_EQ(Pref(run, "HeadIconChipInfos"), "{}");
    EXPECT_NE(Pref(run, "HeadIconStateInfos").find(R"("200101":1)"), std::string::npos);
    EXPECT_EQ(Queued("HeadIconJson").back(), Pref(run, "HeadIconStateInfos"));
    OpenProfile(run);
    std::string dump = run("dump " + kPage + "/Panel/BG/RedPoint\n");
    EXPECT_TRUE(Node(dump, kPage + "/Panel/BG/RedPoint/HeadTipBtn").value("active", false));
    EXPECT_EQ(State()["avatarOrder"][0], 200101) << "an owned chip avatar comes before the defaults";
    run("press " + kPage + "/Panel/BG/Title/BtnReturn\nwait 1\n");

    // Frame 500001 (3 chips, released) holds 1 chip: 2 missing at 150 each.
    CommonMethod::AddItem({.id = 500101, .count = 1, .from = PropFrom::Unknown});
    DataManager::Player->AddProp(10015, 299);
    run("open UIHeadFrameShop\nwait 1\n");
    nlohmann::json state = State();
    ASSERT_TRUE(state.value("shopOpen", false));
    ASSERT_EQ(state["sale"].size(), 1u) << state.dump();
    EXPECT_EQ(state["sale"][0].value("frame", ""), "500001");
    EXPECT_EQ(state["sale"][0].value("cost", 0), 300);
    EXPECT_FALSE(state["sale"][0].value("enabled", true));
    EXPECT_EQ(state["owned"].size(), 1u) << "the level frame is owned";
    run("press UIRoot/PageRoot/UIHeadFrameShop/Panel/BG/BtnClose\nwait 1\n");

    DataManager::Player->AddProp(10015, 1);
    run("open UIHeadFrameShop\nwait 1\n");
    EXPECT_TRUE(State()["sale"][0].value("enabled", false));
    run("profile buy 500001\n");
    state = State();
    EXPECT_EQ(state.value("frameCoins", -1), 0);
    for (const auto& f : state["frames"]) {
        if (f.value("frame", "") == "500001") { EXPECT_EQ(f.value("state", -1), 1) << "earned with the debit"; }
    }
    EXPECT_EQ(DataManager::Instance()->GetString("HeadFrameShopPending", "x"), "");
    run("wait 3\n");
    dump = run("dump UIRoot/PageRoot\n");
    EXPECT_TRUE(Node(dump, "UIRoot/PageRoot/GameReward").value("active", false)) << "the reward page shows the chips once they landed";
}

}  // namespace
}  // namespace lexora::testing
