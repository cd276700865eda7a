// The portrait event's box chain played through the automation driver at 2026-01-12 10:00: a won level
// counts its acorns into the level-complete view's entrance, the home entrance shows the bar and the
// badge and opens the box page, the box holds the input while it draws, the reveal page flies the chips
// into the event page (screenshot), the new-portrait page follows, and a portrait is worn. Also: the
// event closing during the box's wait draws nothing and unlocks; a complete case offers its special
// portrait after the new-portrait page; the announcement and the show page.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/PlayerPrefs.h"
#include "events/portrait/PortaritPackEntry.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitPageParams.h"
#include "events/portrait/PortraitPages.h"
#include "platform/StoreService.h"
#include "shop/ShopApi.h"
#include "data/records/PortraitRecord.h"
#include "events/portrait/PortraitRegistration.h"
#include "events/portrait/PortraitShowPages.h"
#include "events/portrait/PortraitViews.h"
#include "engine/ui/Selectable.h"
#include "meta/profile/ProfileAccount.h"
#include "events/portrait/PortraitDriverStart.h"
#include "support/DriverSession.h"
#include "support/EngineFixture.h"
#include "support/Process.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"

namespace lexora::testing::portrait_pages_script_test {
namespace {

const std::string kRoot = "UIRoot/PageRoot/";
const std::string kHome = kRoot + "UIHomePage";
const std::string kPlay = kHome + "/Panel/Center/Play";
const std::string kHomeEntry = kHome + "/Panel/Left/Portrait";
const std::string kBoard = "Root/Game/Board/CellRoot";
const std::string kGift = kRoot + "UIPortraitGift";
const std::string kSpotted = kRoot + "UIPortraitSpotted";
const std::string kNew = kRoot + "UIPortraitNew";
const std::string kPage = kRoot + "UIPortraitEventPage";

nlohmann::json State() { return nlohmann::json::parse(PortraitStateText()); }

nlohmann::json EntryOn(const nlohmann::json& state, const std::string& page) {
    for (const auto& e : state["entries"]) {
        if (e.value("page", "") == page) return e;
    }
    return nlohmann::json::object();
}

bool Open(const std::string& page) {
    PageManager* pages = PageManager::CurrentInstance();
    return pages && pages->CheckPageIsOpen(page);
}

// Case 7's twelve portraits with the given chips each (the special with none), in window 1.
PortraitArchiveCache Record(int chipsEach, int acorns) {
    PortraitArchiveCache record;
    for (int n = 1; n <= 13; ++n) {
        record.PortraitList.push_back({100700 + n, 400700 + n, n == 13 ? 1 : 3, n == 13 ? -1 : 1 + (n - 1) / 3, n == 13 ? 0 : chipsEach, 7, false});
    }
    record.CaseCache = 1;
    record.AcornCount = acorns;
    record.EntryShowPopups = false;
    record.NeedPopups = false;
    return record;
}

// The player with every portrait guide seen but those given, and the record.
std::string FirstStart(const TempDir& dir, const PortraitArchiveCache* record, std::vector<std::pair<std::string, int>> guides = {}) {
    std::vector<std::pair<std::string, int>> ints;
    for (const char* key : {"GuideCollectFinish", "GuideFirstCollect", "GuideCollectTip", "GuidePortraitHomeStepOne", "GuidePortraitChip"}) {
        ints.emplace_back(key, 1);
    }
    ints.insert(ints.end(), guides.begin(), guides.end());
    std::vector<std::pair<std::string, std::string>> texts;
    if (record) texts.emplace_back("PortraitArchiveCache", record->ToJson());
    return StartPortraitPlayer(dir, ints, texts);
}

TEST(PortraitPagesScriptTest, TheEntranceCountsUpTheBoxDrawsTheChipsFlyInAndAPortraitIsWorn) {
    TempDir dir;
    const PortraitArchiveCache record = Record(2, 9);
    const std::string data = FirstStart(dir, &record);
    const std::string shot = (dir.Path() / "portrait-fly-in.png").string();
    {
        DriverSession run(data);
        run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\nrandom 11\n");
        ASSERT_TRUE(State().value("open", false));
        ASSERT_TRUE(ClearPopups(run));
        run("press " + kPlay + "\nwait 4\n");
        ASSERT_TRUE(ClearPopups(run));
        auto output = WordGameApi::Current().LevelCollectOutput();
        ASSERT_TRUE(output && output->total >= 1) << "the level carries acorns";
        const int laid = output->total;

        // The level-complete view: the entrance starts at the acorns before the level (9: 0.82) and
        // counts up to the full box (0.9) with the badge showing one box.
        WinWordLevel(run, kBoard);
        run("wait 6\n");
        nlohmann::json state = State();
        EXPECT_EQ(state.value("acorns", -1), 9 + laid);
        nlohmann::json entry = EntryOn(state, "UIGameMenu");
        ASSERT_TRUE(entry.value("shown", false)) << state.dump();
        EXPECT_NEAR(entry.value("fill", 0.0), 0.9, 1e-4);
        EXPECT_EQ(entry.value("state", 0), 2) << "TipOne";
        EXPECT_EQ(entry.value("badge", ""), "1");
        EXPECT_EQ(state.value("inputLocks", -1), 0);

        // Home: the bar of the acorns past the box and the badge; a tap opens the box page.
        PageManager::Instance()->CloseAndRemoveFromHistory("UIFestivalGuideEntrance");
        PageManager::Instance()->BackToHomeUI();
        run("wait 3\n");
        ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}, 8));
        state = State();
        entry = EntryOn(state, "UIHomePage");
        ASSERT_TRUE(entry.value("shown", false)) << state.dump();
        EXPECT_NEAR(entry.value("fill", 0.0), 0.1 + 0.8 * ((9 + laid) % 10) / 10.0, 1e-4);
        EXPECT_EQ(entry.value("badge", ""), "1");
        run("press " + kHomeEntry + "\nwait 1\n");
        ASSERT_TRUE(Open("UIPortraitGift"));
        state = State();
        EXPECT_EQ(state["gift"].value("title", ""), "Sunny Friends");
        EXPECT_EQ(state["gift"].value("open", ""), "Open");
        EXPECT_EQ(state["gift"].value("boxes", ""), "1");
        EXPECT_EQ(state["gift"].value("skin", ""), "Skin7");

        // The box: locked from the tap; the draw after 2 s opens the reveal page; unlocked 2 s later.
        run("press " + kGift + "/Panel/Bottom/Open\nframes 2\n");
        EXPECT_EQ(State().value("inputLocks", 0), 1);
        EXPECT_EQ(State().value("acorns", -1), 9 + laid) << "nothing drawn before the wait";
        run("wait 2.5\n");
        state = State();
        EXPECT_EQ(state.value("acorns", -1), 9 + laid - 10);
        ASSERT_EQ(state["lastDraw"].size(), 2u);
        ASSERT_TRUE(Open("UIPortraitSpotted"));
        EXPECT_EQ(state.value("spotted", 0), 2);
        EXPECT_EQ(state.value("inputLocks", 0), 1) << "the box still holds the input";
        run("wait 2\n");
        EXPECT_EQ(State().value("inputLocks", -1), 0);
        const std::vector<int> drawn = state["lastDraw"].get<std::vector<int>>();
        EXPECT_NE(drawn[0], drawn[1]) << "a double box never repeats a portrait";

        // Collect: the chips fly into the event page, then the new-portrait page shows both.
        run("press " + kSpotted + "/Panel/Button\nwait 1.5\nscreenshot " + shot + "\nwait 4\n");
        ASSERT_TRUE(Open("UIPortraitEventPage"));
        state = State();
        ASSERT_TRUE(Open("UIPortraitNew")) << state.dump();
        EXPECT_EQ(state["newPortrait"].value("cells", 0), 2);
        EXPECT_EQ(state["newPortrait"].value("button", ""), "Collect");
        EXPECT_TRUE(state["newPortrait"].value("tips", false));
        EXPECT_EQ(state["newPortrait"].value("target", -1), 0) << "two new portraits: none worn on collect";
        EXPECT_EQ(state.value("inputLocks", -1), 0);
        run("press " + kNew + "/Panel/Button\nwait 1.5\n");
        EXPECT_FALSE(Open("UIPortraitNew"));

        // Wearing one of the completed portraits from the album marks it in the record.
        const int worn = drawn[0];
        // The completed cell may lie below the visible part of the album: its use button is tapped as
        // the player would after scrolling to it.
        UIPortraitEventPage* eventPage = nullptr;
        for (const auto& p : PageManager::Instance()->ActivePages()) {
            if (auto* e = dynamic_cast<UIPortraitEventPage*>(p.Get())) eventPage = e;
        }
        ASSERT_TRUE(eventPage && eventPage->portraitGroup.Get());
        PortraitItem* cell = eventPage->portraitGroup->GetItemByID(worn);
        ASSERT_TRUE(cell && cell->useBtn.Get() && cell->useBtn->gameObject()->ActiveSelf()) << "a completed cell offers its use button";
        cell->useBtn->Press();
        run("wait 1\n");
        state = State();
        for (const auto& p : state["portraits"]) {
            EXPECT_EQ(p.value("inUse", false), p.value("id", 0) == worn) << p.dump();
        }
        const auto uses = ReportRowsOf("PortraitUse");
        ASSERT_EQ(uses.size(), 1u);
        EXPECT_EQ(uses[0].value("portraitID", 0), worn);
        // The profile follows: the worn portrait is the head icon.
        EXPECT_EQ(ProfileAccount::EquipedHeadIconId(), worn) << "the worn portrait is the head icon";
        EXPECT_EQ(state.value("inputLocks", -1), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/portrait-fly-in.png", std::filesystem::copy_options::overwrite_existing, ec);
}

TEST(PortraitPagesScriptTest, TheEventClosingDuringTheBoxWaitDrawsNothingAndUnlocks) {
    TempDir dir;
    const PortraitArchiveCache record = Record(1, 10);
    const std::string data = FirstStart(dir, &record);
    DriverSession run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));
    run("press " + kHomeEntry + "\nwait 1\n");
    ASSERT_TRUE(Open("UIPortraitGift"));
    run("press " + kGift + "/Panel/Bottom/Open\nframes 2\n");
    EXPECT_EQ(State().value("inputLocks", 0), 1);
    // The window ends during the wait.
    run("clock 2026-01-25T10:00:00Z\nwait 3\n");
    nlohmann::json state = State();
    EXPECT_FALSE(state.value("open", true));
    EXPECT_EQ(state.value("acorns", -1), 10) << "no draw";
    EXPECT_TRUE(state["lastDraw"].empty());
    EXPECT_FALSE(Open("UIPortraitSpotted"));
    EXPECT_EQ(state.value("inputLocks", -1), 0);
    // A second tap on the opened box does nothing.
    run("press " + kGift + "/Panel/Bottom/Open\nframes 2\n");
    EXPECT_EQ(State().value("inputLocks", -1), 0);
}

TEST(PortraitPagesScriptTest, ACompleteCaseOffersItsSpecialPortraitAfterTheNewPortraitPage) {
    TempDir dir;
    const PortraitArchiveCache record = Record(3, 0);
    const std::string data = FirstStart(dir, &record);
    DriverSession run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    ASSERT_TRUE(State().value("caseComplete", false));
    ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));
    run("open UIPortraitEventPage\nwait 3\n");
    ASSERT_TRUE(ClearPopups(run, {"UIHomePage", "UIPortraitEventPage"}));
    PageManager::Instance()->AddOpenTask("UIPortraitNew", UIPortraitNewParam{{100712}, 0});
    run("wait 1\n");
    ASSERT_TRUE(Open("UIPortraitNew"));
    nlohmann::json state = State();
    EXPECT_EQ(state["newPortrait"].value("button", ""), "Use") << "one new portrait: collect wears it";
    EXPECT_EQ(state["newPortrait"].value("target", 0), 100712);
    EXPECT_FALSE(Open("UIPortraitSpecial"));
    run("press " + kNew + "/Panel/Button\nwait 2\n");
    ASSERT_TRUE(Open("UIPortraitSpecial"));
    EXPECT_EQ(State().value("special", 0), 100713);
    const auto uses = ReportRowsOf("PortraitUse");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].value("portraitID", 0), 100712);
    EXPECT_EQ(uses[0].value("changeScene", 0), 3);
    // Using the special portrait wears it.
    run("press " + kRoot + "UIPortraitSpecial/Panel/Use\nwait 1\n");
    EXPECT_FALSE(Open("UIPortraitSpecial"));
    const nlohmann::json after = State();
    for (const auto& p : after["portraits"]) EXPECT_EQ(p.value("inUse", false), p.value("id", 0) == 100713) << p.dump();
    EXPECT_EQ(State().value("inputLocks", -1), 0);
}

TEST(PortraitPagesScriptTest, TheAnnouncementOpensFromTheEntranceAndTheShowPageListsTheCurrentCaseFirst) {
    TempDir dir;
    PortraitArchiveCache record = Record(0, 0);
    record.EntryShowPopups = true;
    const std::string data = FirstStart(dir, &record);
    DriverSession run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));
    run("press " + kHomeEntry + "\nwait 1\n");
    ASSERT_TRUE(Open("UIPortraitPopups")) << "an event not yet introduced opens its announcement";
    run("press " + kRoot + "UIPortraitPopups/Panel/Close\nwait 1\nopen UIPortraitShow\nwait 2\n");
    ASSERT_TRUE(Open("UIPortraitShow"));
    PageManager* pages = PageManager::Instance();
    UIPortraitShow* show = nullptr;
    for (const auto& p : pages->ActivePages()) {
        if (auto* s = dynamic_cast<UIPortraitShow*>(p.Get())) show = s;
    }
    ASSERT_TRUE(show);
    const std::vector<int> order = show->CaseOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), 7) << "the current case first";
    EXPECT_EQ(order.size(), 5u) << "every case that may show: 7, 8, 9, 16 and 17";
    ASSERT_TRUE(show->module.Get());
    EXPECT_EQ(show->module->CaseShown(), 7);
}

// The avatar pack on the local store: a cancelled purchase keeps the page; two presses buy once; the
// shop's verified grant pays it, then the new-portrait page shows the bought avatars and wears the one
// picked, reported as bought.
TEST(PortraitPagesScriptTest, ThePackIsBoughtOnceThroughTheShopAndItsPickedAvatarIsWorn) {
    TempDir dir;
    const PortraitArchiveCache record = Record(0, 0);
    const std::string data = FirstStart(dir, &record);
    DriverSession run(data);
    run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
    ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));
    PageBase* home = nullptr;
    for (const auto& p : PageManager::Instance()->ActivePages()) {
        if (p.Get() && p->PageName() == "UIHomePage") home = p.Get();
    }
    ASSERT_TRUE(home);
    PortaritPackEntry* entry = PortaritPackEntry::On(home->gameObject()->FindChild("Panel/Left/PortraitPack"));
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->gameObject()->ActiveSelf()) << "the pack's button stays hidden";
    ASSERT_EQ(entry->propIDs, (std::vector<int>{30704, 30708, 30712})) << "the items of the shop's type-13 row";
    EXPECT_FALSE(entry->CheckHasBuy());
    PageManager::Instance()->AddOpenTask(UIAvatarGift::kPageName, entry->SetGiftPackParam(true), "", -1);
    run("wait 1\n");
    UIAvatarGift* gift = nullptr;
    for (const auto& p : PageManager::Instance()->ActivePages()) {
        if (auto* g = dynamic_cast<UIAvatarGift*>(p.Get())) gift = g;
    }
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->PortraitIDs(), (std::vector<int>{100704, 100708, 100712}));
    EXPECT_EQ(gift->LimitText().rfind("制限時間：19分", 0), 0u) << "the sale time of 20 minutes started with the page: " << gift->LimitText();
    EXPECT_NE(gift->PriceText().find("3.99"), std::string::npos) << gift->PriceText();

    auto* store = dynamic_cast<platform::LocalStore*>(&platform::StoreService::Current());
    ASSERT_TRUE(store);
    store->failNextPurchase = platform::PurchaseFailureReason::UserCancelled;
    run("press " + kRoot + "UIAvatarGift/Panel/BuyButton\nwait 2\n");
    EXPECT_TRUE(Open("UIAvatarGift")) << "a cancelled purchase keeps the page";
    EXPECT_FALSE(gift->InPurchasing());
    EXPECT_FALSE(Open("UIPortraitNew"));
    ASSERT_TRUE(ClearPopups(run, {"UIHomePage", "UIAvatarGift"}));

    const std::string product = "com.quillfengames.lexora_avatarpack_newyear2024_3.99";
    run("press " + kRoot + "UIAvatarGift/Panel/BuyButton\npress " + kRoot + "UIAvatarGift/Panel/BuyButton\nwait 3\n");
    EXPECT_EQ(ShopApi::Current().ProductPayTimes(product), 1) << "two presses, one purchase";
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_FALSE(Open("UIAvatarGift"));
    EXPECT_TRUE(entry->CheckHasBuy());
    for (int avatar : {100704, 100708, 100712}) {
        const PortraitItemData* item = PortraitManager::Instance()->GetItemDataByAvatarID(avatar);
        EXPECT_TRUE(item && item->IsComplete()) << avatar << ": the shop's grant gives every avatar of the pack before the reveal";
    }
    // The shop's reward page shows what its grant paid; the new-portrait page follows.
    if (Open("GameReward")) run("press " + kRoot + "GameReward/Panel/ClaimButton\nwait 1.5\n");
    ASSERT_TRUE(ClearPopups(run, {"UIHomePage", "UIPortraitNew"}, 8));
    ASSERT_TRUE(Open("UIPortraitNew"));
    UIPortraitNew* page = nullptr;
    for (const auto& p : PageManager::Instance()->ActivePages()) {
        if (auto* n = dynamic_cast<UIPortraitNew*>(p.Get())) page = n;
    }
    ASSERT_TRUE(page);
    EXPECT_EQ(page->StateJson().value("pack", 0), 3);
    EXPECT_TRUE(page->OpenedByPurchase());
    page->PickPackAvatar(100708);
    EXPECT_EQ(page->StateJson().value("button", ""), "Use");
    run("press " + kNew + "/Panel/Button\nwait 1\n");
    const auto uses = ReportRowsOf("PortraitUse");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].value("portraitID", 0), 100708);
    EXPECT_EQ(uses[0].value("portraitThemeId", 0), -1) << "a bought portrait is reported without a case";
    const nlohmann::json state = State();
    for (const auto& p : state["portraits"]) EXPECT_EQ(p.value("inUse", false), p.value("id", 0) == 100708) << p.dump();
    EXPECT_EQ(state.value("inputLocks", -1), 0);
}

// The level-start introduction shows once on a main level; a restart before the first acorn still brings
// the collect tip at the next level's first acorn (its trigger is kept while the tip is due).
TEST(PortraitPagesScriptTest, TheIntroductionShowsOnceAndTheCollectTipSurvivesARestart) {
    TempDir dir;
    const std::string data = FirstStart(dir, nullptr, {{"GuideFirstCollect", 0}, {"GuideCollectTip", 0}});
    {
        DriverSession run(data);
        run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
        ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));
        // The acorns are laid at random when the level starts, and the level keeps them across the
        // restart: a seed whose acorns are not all on the last answer found (the tip comes with an acorn
        // that lands while answers are still to find).
        run("random 11\npress " + kPlay + "\nwait 5\n");
        EXPECT_TRUE(Open("UIGuidePortraits1"));
        EXPECT_EQ(UPlayerPrefs::GetInt("GuideFirstCollect", 0), 1);
        EXPECT_EQ(UPlayerPrefs::GetInt("GuideCollectTip", 0), 0);
        // A tap on its panel fades it and closes it.
        run("press " + kRoot + "UIGuidePortraits1/Panel\nwait 1\n");
        EXPECT_FALSE(Open("UIGuidePortraits1"));
    }
    {
        DriverSession run(data);
        run("clock 2026-01-12T10:00:00Z\nframes 2\nframes 400\n");
        ASSERT_TRUE(ClearPopups(run, {"UIHomePage"}));
        run("press " + kPlay + "\nwait 5\n");
        EXPECT_FALSE(Open("UIGuidePortraits1")) << "shown once";
        ASSERT_TRUE(ClearPopups(run));
        auto output = WordGameApi::Current().LevelCollectOutput();
        ASSERT_TRUE(output && output->total >= 1) << "the level carries acorns " << PortraitStateText();
        WinWordLevel(run, kBoard);
        EXPECT_EQ(UPlayerPrefs::GetInt("GuideCollectTip", 0), 1) << "the collect tip came with the first acorn";
        run("wait 4\n");
        EXPECT_FALSE(Open("UIGuidePortraitsCollect")) << "the tip closes itself on the level-complete view";
        EXPECT_EQ(State().value("inputLocks", -1), 0);
    }
}

}  // namespace
}  // namespace lexora::testing::portrait_pages_script_test
