// The badge case: the marks and counters apart from the widgets (New by the oldest kept pick, the gem,
// the favourite), the owned-badge list's categories and order; and
// the tab built from the shipped template over the packaged tree: shelves with "owned/listed", a "-1"
// shelf, a badge on two shelves, the favourite moving on E_RefreshInfoList with one refresh per event
// however often the tab was shown, three cases, and a template without look lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "InfoFixture.h"
#include "app/core/EventDispatcher.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/achievements/AchievementsService.h"
#include "meta/info/BadgeCaseModel.h"
#include "meta/info/BadgeCasePage.h"

namespace lexora::testing {
namespace {

using badgecase::MarksOf;

// Picks holds pick times joined by "&". The last constructor argument stays "-1" for every medal
// in these tests.
MedalOwned Medal(int id, int count, const std::string& picks) { return MedalOwned(id, count, picks, "-1"); }

// isNew is an optional that the test dereferences, so these inputs must fill it. The comparison is
// strict: against an opening at 10:00:00, a pick at 10:00:01 is New and one at 10:00:00 is not.
TEST(BadgeCaseModelTest, NewComparesTheOldestKeptPickWithTheOpening) {
    const engine::DateTime open(2026, 1, 12, 10, 0, 0);
    EXPECT_TRUE(*MarksOf(Medal(2, 1, "2026-01-12 10:00:01"), 0, open).isNew);
    EXPECT_FALSE(*MarksOf(Medal(2, 1, "2026-01-12 10:00:00"), 0, open).isNew) << "not later: not New";
    // Judged by its latest pick, 11:00 on the 12th, this medal would be New. The 1 January pick
    // decides instead and gives false.
    EXPECT_FALSE(*MarksOf(Medal(2, 2, "2026-01-12 11:00:00&2026-01-01 09:00:00"), 0, open).isNew)
        << "a second copy of an old badge: its oldest pick is old";
    // 1970 lies before the opening, so the mark is filled with false instead of being left without
    // a value.
    EXPECT_FALSE(*MarksOf(Medal(2, 1, "yesterday"), 0, open).isNew) << "a pick that does not read is 1970";
    EXPECT_FALSE(MarksOf(Medal(2, 1, ""), 0, open).isNew.has_value()) << "no pick: the mark keeps its state";
    // A missing medal gives owned = false even though the favourite id passed in is 2.
    EXPECT_FALSE(MarksOf(std::nullopt, 2, open).owned);
}

// The gem depends on the copy count alone: one copy gives none, two copies give it. The favourite
// mark needs the medal's id to equal the favourite id, so medal 2 is marked for 2 but not for 0 or
// 7.
TEST(BadgeCaseModelTest, TheGemFromTwoCopiesAndTheFavouriteByIdOnly) {
    const engine::DateTime open(2026, 1, 12);
    EXPECT_FALSE(MarksOf(Medal(2, 1, ""), 0, open).gem);
    EXPECT_TRUE(MarksOf(Medal(2, 2, ""), 0, open).gem);
    EXPECT_TRUE(MarksOf(Medal(2, 1, ""), 2, open).favourite);
    EXPECT_FALSE(MarksOf(Medal(2, 1, ""), 0, open).favourite) << "favourite 0 marks nothing";
    EXPECT_FALSE(MarksOf(Medal(2, 1, ""), 7, open).favourite);
    EXPECT_EQ(badgecase::CounterText(0, 0), "0/0");
}

// The whole list sorts by each medal's latest pick, while the New mark uses the oldest. Medal 1
// has picks of 3 January 2026 and 1 January 2025 and still comes second, behind medal 5 with 4
// January. Medals 3 and 2 share one time and stay in the order they were given.
TEST(BadgeCaseModelTest, TheOwnedListIsLatestFirstAndSortedIntoCategoriesByParam2) {
    const std::map<int, int> category = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 4}};  // 6 has no row: 0
    const std::vector<MedalOwned> owned = {Medal(4, 1, "2026-01-01 10:00:00"), Medal(1, 1, "2026-01-03 10:00:00&2025-01-01 10:00:00"),
                                           Medal(3, 1, "2026-01-02 10:00:00"), Medal(2, 1, "2026-01-02 10:00:00"),
                                           Medal(5, 1, "2026-01-04 10:00:00"), Medal(6, 1, "")};
    // The callback stands in for the config lookup. Medal 6 is not in the map and gets 0, the same
    // answer as medal 4, so neither lands in a category list.
    const badgecase::CaseLists lists = badgecase::SortIntoCases(owned, [&](int id) {
        auto it = category.find(id);
        return it == category.end() ? 0 : it->second;
    });
    auto ids = [](const std::vector<MedalOwned>& list) {
        std::vector<int> out;
        for (const MedalOwned& m : list) out.push_back(m.Id);
        return out;
    };
    EXPECT_EQ(ids(lists.all), (std::vector<int>{5, 1, 3, 2, 4, 6})) << "latest pick first; equal times keep the owned order";
    EXPECT_EQ(ids(lists.holiday), std::vector<int>{1});
    EXPECT_EQ(ids(lists.achive), std::vector<int>{2});
    EXPECT_EQ(ids(lists.limit), std::vector<int>{3});
    EXPECT_EQ(ids(lists.ByToggle(0)), ids(lists.all)) << "categories 0, 4 and none are in the whole list only";
    // With no medals there is nothing to categorise, so the callback can be left empty.
    EXPECT_TRUE(badgecase::SortIntoCases({}, {}).all.empty());
}

// The achievements with the medals the test holds.
class HeldMedals : public AchievementsService {
public:
    // Keyed by medal id, so GetOwnMedals returns ascending ids whatever order the test added them
    // in. The key must equal the medal's own Id, which Hold ensures.
    std::map<int, MedalOwned> held;
    // Ids passed to OpenBadgeDetail, in call order. Recording them lets a test check taps without
    // a detail pop-up.
    std::vector<int> opened;
    std::optional<MedalOwned> GetMedalOwned(int id) override {
        auto it = held.find(id);
        if (it == held.end()) return std::nullopt;
        return it->second;
    }
    std::vector<MedalOwned> GetOwnMedals() override {
        std::vector<MedalOwned> out;
        for (auto& [id, m] : held) out.push_back(m);
        return out;
    }
    void OpenBadgeDetail(const MedalOwned& medal) override { opened.push_back(medal.Id); }
};

// Puts the badge tab on top of InfoTest's set-up. The medal service is replaced and the clock set
// in the constructor, before a test calls Load, so the page meets both from its first frame.
class BadgeCasePageTest : public InfoTest {
protected:
    BadgeCasePageTest() {
        medals = std::make_shared<HeldMedals>();
        AchievementsApi::Install(medals);
        Player().CurrentLevel = 40021;
        SetServerTime(engine::DateTime(2026, 1, 12, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    }
    // Holding an id again replaces the earlier medal. This changes the service's data alone; a
    // page already built shows it after a refresh at the earliest.
    void Hold(int id, int count, const std::string& picks) { medals->held[id] = Medal(id, count, picks); }
    // A pick one hour ahead of the server time, 11:00 when the clock stands at 10:00. It is later
    // than an opening taken from that clock, so a badge whose picks are all like this counts as
    // New.
    std::string Soon() const { return (TimeUtils::ServerTime() + engine::TimeSpan::FromHours(1)).ToString(); }

    // Builds the tab through the factory from a hand-made row for function id 10, so a test can
    // swap in another template path. The result is null when loading fails or the page has another
    // type. A second Load replaces the data object that the first page was reached through.
    BadgeCasePage* Load(const std::string& path = "UI/Info/BadgeCasePage") {
        data = InfoPageFactory::CreatePageComponent(std::make_shared<InfoSubtubConfig>(1, 10, 1, 1, 1, 74101, path));
        parent = engine::GameObject::Create("SubPageRoot");
        EXPECT_TRUE(data && data->LoadPage(parent));
        auto* page = data ? dynamic_cast<BadgeCasePage*>(data->page()) : nullptr;
        Frames(4);  // the toggle routine waits three frames
        return page;
    }
    // Gives null for a shelf whose case has not been built yet and for one without cells. Look the
    // shelf up again after Select, since choosing a case can add shelves.
    const BadgeCaseBuilder::Shelf* ShelfOf(BadgeCasePage* page, int id) {
        for (const auto& s : page->builder().shelves()) {
            if (s.subGroupId == id) return &s;
        }
        return nullptr;
    }
    // ids and cells run in parallel, so the index of a badge id is also the index of its cell. nth
    // skips earlier copies of the same badge: the decrement runs only on a match, so nth = 1
    // passes over the first match and returns the second.
    engine::GameObject* CellOf(BadgeCasePage* page, int shelf, int badge, int nth = 0) {
        const BadgeCaseBuilder::Shelf* s = ShelfOf(page, shelf);
        for (size_t k = 0; s && k < s->ids.size(); ++k) {
            if (s->ids[k] == badge && nth-- == 0) return s->cells[k].Get();
        }
        return nullptr;
    }
    // A widget can be hidden by its active flag or by a zero scale, so both are checked. The flag
    // is the object's own: a child of an inactive parent can still count as shown. A null cell or
    // a path that finds nothing counts as not shown.
    static bool Shown(engine::GameObject* cell, const char* path) {
        engine::GameObject* go = cell ? cell->FindChild(path) : nullptr;
        return go && go->ActiveSelf() && go->LocalScale().x > 0;
    }
    static std::string Counter(engine::GameObject* subGroup, const char* path = "SubTitleBg/Text_number") {
        engine::GameObject* go = subGroup ? subGroup->FindChild(path) : nullptr;
        return go ? go->GetComponent<engine::Text>()->text() : "";
    }
    // index counts from 0 and the toggles are named from 1, so index 1 presses "Case2". Going
    // through the toggle lets the page's own handler build the case, which requires the toggles to
    // be bound already; Load waits for that.
    void Select(BadgeCasePage* page, int index) {
        auto* toggle = page->gameObject()->FindChild("Panel/CaseToggle/Case" + std::to_string(index + 1))->GetComponent<engine::Toggle>();
        toggle->SetIsOn(true);
    }

    // Shared with the installed API, so Hold changes what the page reads.
    std::shared_ptr<HeldMedals> medals;
    std::unique_ptr<InfoSubtubDataBase> data;
    engine::GameObject* parent = nullptr;
};

TEST_F(BadgeCasePageTest, ShelvesCountOwnedBadgesAndMarkThemInEverySubGroup) {
    // A "-1" shelf and the word medal on a second shelf.
    ChangeConfig("INSERT INTO BadgeCaseStructure VALUES (213, 21, 73423, '-1')");
    // Medal 2 now sits on shelves 211 and 212. Both config changes come before Load because the
    // page builds from these rows.
    ChangeConfig("UPDATE BadgeCaseStructure SET badge = '6,2,7,8' WHERE id = 212");
    Hold(1, 2, "2026-01-10 10:00:00&2026-01-09 10:00:00");
    Hold(2, 1, Soon());
    // One pick lies after the opening and one long before it, so this medal has a gem but no New
    // mark.
    Hold(3, 3, Soon() + "&2026-01-01 10:00:00");
    BadgeCasePage* page = Load();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->togglesBound());
    page->OnBeginOpen(false);
    EXPECT_EQ(page->SelectedCase(), 0);
    EXPECT_TRUE(page->CaseBuilt(0));
    EXPECT_FALSE(page->CaseBuilt(1)) << "built when chosen";
    engine::GameObject* login = CellOf(page, 111, 1);
    ASSERT_TRUE(login);
    EXPECT_TRUE(Shown(login, "State"));
    EXPECT_TRUE(Shown(login, "State/Gemstone"));
    EXPECT_EQ(login->FindChild("State/Gemstone/Gemstonetext")->GetComponent<engine::Text>()->text(), "2");
    EXPECT_FALSE(Shown(login, "State/New"));
    EXPECT_EQ(Counter(ShelfOf(page, 111)->subGroup.Get()), "1/1");

    Select(page, 1);
    EXPECT_TRUE(page->CaseBuilt(1));
    EXPECT_EQ(page->SelectedCase(), 1);
    // Medals 2 and 3 are held out of four listed. The three copies of medal 3 count once, or the
    // counter would pass 2.
    EXPECT_EQ(Counter(ShelfOf(page, 211)->subGroup.Get()), "2/4");
    EXPECT_EQ(Counter(ShelfOf(page, 212)->subGroup.Get()), "1/4") << "the word medal counts on both shelves";
    EXPECT_FALSE(ShelfOf(page, 213)) << "a \"-1\" shelf has no cells";
    // The path runs case 2, group 21, sub-group 213. The sub-group object and its counter exist
    // even though the builder keeps no shelf for it.
    engine::GameObject* minus = page->gameObject()->FindChild("Panel/ScrollView/Viewport/Content/2/21/213");
    ASSERT_TRUE(minus);
    EXPECT_EQ(Counter(minus), "0/0");
    for (engine::GameObject* word : {CellOf(page, 211, 2), CellOf(page, 212, 2)}) {
        ASSERT_TRUE(word);
        EXPECT_TRUE(Shown(word, "State/New")) << "first obtained since the opening, on both shelves";
        EXPECT_FALSE(Shown(word, "State/Gemstone"));
        EXPECT_TRUE(Shown(word, "HD_Madel_Icon/Medal_Word")) << "the medal view under the holder, named after its icon";
    }
    EXPECT_FALSE(Shown(CellOf(page, 211, 3), "State/New")) << "a second copy of an old badge";
    engine::GameObject* missing = CellOf(page, 211, 4);
    EXPECT_FALSE(Shown(missing, "State"));
    EXPECT_EQ(missing->GetComponent<engine::Image>()->color().a, 1) << "a badge not owned shows the empty cell";
    // The holder's own image turns transparent for an owned badge, so the empty-cell picture does
    // not show behind the medal view.
    EXPECT_EQ(CellOf(page, 211, 2)->GetComponent<engine::Image>()->color().a, 0);

    // Taps: an owned badge opens its detail, one not owned nothing.
    CellOf(page, 211, 4)->GetComponent<engine::Button>()->Press();
    // The badge that is not owned was pressed first, so a list holding just 2 proves that press
    // recorded nothing.
    CellOf(page, 211, 2)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(medals->opened, std::vector<int>{2});
}

// The tab is shown three times and hidden twice before the event. Each hide has to take back the
// subscription of the show before it, or a single event would raise refreshCount by more than 1.
TEST_F(BadgeCasePageTest, AFavouriteMovesAtOnceWithOneRefreshPerEventHoweverOftenTheTabShowed) {
    Hold(1, 1, "2026-01-10 10:00:00");
    Hold(2, 1, "2026-01-11 10:00:00");
    Hold(5, 1, "2026-01-11 10:00:00");
    BadgeCasePage* page = Load();
    page->OnBeginOpen(false);
    page->OnBeginClose(true);
    page->OnBeginOpen(false);
    page->OnBeginClose(true);
    page->OnBeginOpen(false);
    Select(page, 1);
    Archive().SetInt("FavourAchiveId", 2);
    const int before = page->refreshCount;
    // Writing the archive value does not redraw the cells. The event makes the page read the
    // favourite again and move the mark.
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoList>();
    EXPECT_EQ(page->refreshCount, before + 1);
    EXPECT_TRUE(Shown(CellOf(page, 211, 2), "State/Favourite"));
    EXPECT_FALSE(Shown(CellOf(page, 211, 5), "State/Favourite"));
    Archive().SetInt("FavourAchiveId", 5);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoList>();
    EXPECT_FALSE(Shown(CellOf(page, 211, 2), "State/Favourite"));
    EXPECT_TRUE(Shown(CellOf(page, 211, 5), "State/Favourite"));
    Archive().SetInt("FavourAchiveId", 0);
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoList>();
    EXPECT_FALSE(Shown(CellOf(page, 211, 5), "State/Favourite"));
    // Badge 1 is on the first case, which was built before the switch. Its cells are still there,
    // so the refresh has to leave them unmarked too.
    EXPECT_FALSE(Shown(CellOf(page, 111, 1), "State/Favourite")) << "favourite 0 marks nothing";

    // Hidden, the tab does not hear the pop-up.
    page->OnBeginClose(true);
    const int hidden = page->refreshCount;
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoList>();
    EXPECT_EQ(page->refreshCount, hidden);
}

TEST_F(BadgeCasePageTest, ThreeCasesHideTheFourthToggleAndItsSeparator) {
    // These are the fourth case, its group and its sub-group. They go before Load because the
    // toggles are set up from the config while the page loads.
    ChangeConfig("DELETE FROM BadgeCaseStructure WHERE id IN (4, 41, 411)");
    BadgeCasePage* page = Load();
    ASSERT_TRUE(page);
    engine::GameObject* bar = page->gameObject()->FindChild("Panel/CaseToggle");
    EXPECT_FALSE(bar->FindChild("Case4")->ActiveSelf());
    EXPECT_FALSE(bar->FindChild("Clap3")->ActiveSelf());
    EXPECT_EQ(bar->FindChild("Case3/ClickState/TextUnclick")->GetComponent<engine::Text>()->text(), "Endless");
    Select(page, 2);
    EXPECT_TRUE(page->CaseBuilt(2));
    // Leaving the third case brings back the separators beside it. Clap2 must return, but Clap3
    // has no visible toggle on its right and must stay hidden.
    Select(page, 0);
    EXPECT_FALSE(bar->FindChild("Clap3")->ActiveSelf()) << "the last case's right separator leads nowhere";
    EXPECT_TRUE(bar->FindChild("Clap2")->ActiveSelf());
}

TEST_F(BadgeCasePageTest, ATemplateWithoutLookListsBuildsItsGroupsPlain) {
    std::ifstream in(std::filesystem::path(LEXORA_BUILD_ASSETS) / "Bundles/UI/Info/BadgeCasePage.prefab.json");
    nlohmann::ordered_json tpl = nlohmann::ordered_json::parse(in);
    // Relies on the page component being the first in the template's component list, since the
    // look lists are emptied by position.
    tpl["components"][0]["imagePairs"] = nlohmann::ordered_json::array();
    tpl["components"][0]["listColor"] = nlohmann::ordered_json::array();
    // Written below the bundle root that InfoTest registered, so "UI/Test/BadgeNoLooks" resolves
    // to it. The temporary stream closes at the end of the statement, so the file is complete
    // before Load reads it.
    std::ofstream(dir_.Path() / "extra/Bundles/UI/Test/BadgeNoLooks.prefab.json") << tpl.dump();
    Hold(2, 1, "2026-01-11 10:00:00");
    BadgeCasePage* page = Load("UI/Test/BadgeNoLooks");
    ASSERT_TRUE(page);
    page->OnBeginOpen(false);
    Select(page, 1);
    EXPECT_TRUE(page->CaseBuilt(1));
    EXPECT_EQ(Counter(ShelfOf(page, 211)->subGroup.Get()), "1/4");
}

}  // namespace
}  // namespace lexora::testing
