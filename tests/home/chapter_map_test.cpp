// The chapter map on the packaged chapters: groups of five chapters with their range texts, the first
// level's player, passed chapters and trophies, the group headers folding and unfolding with their two
// scroll targets, level nodes starting a level or a replay, the banner offset, and the recycling of the
// group cells over a scroll.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "GuideFixture.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/UIMap.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"

namespace lexora::testing {
namespace {

// The adverts as the home pages ask them: the banner calls of the home pages are recorded; those of the
// play page, which asks the same adverts, are not.
struct FakeAdverts : AdvertsApi::Absent {
    bool banner = false;
    std::vector<std::string> bannerCalls;
    bool CanShowBanner() override { return banner; }
    void SetBannerActive(bool active, const std::string& info) override {
        if (info.rfind("UiGameMenu.", 0) == 0 || info == "InitLevel") return;
        bannerCalls.push_back((active ? "on " : "off ") + info);
    }
};

class ChapterMapTest : public GuideGameTest {
protected:
    ChapterMapTest() {
        adverts = std::make_shared<FakeAdverts>();
        AdvertsApi::Install(adverts);
    }

    UIMap* OpenMap(int currentLevel) {
        Player().CurrentLevel = currentLevel;
        UIMap* map = Opened<UIMap>(UIMap::kPageName);
        Frames(30);  // the unfold animations, if any, end
        return map;
    }
    UIChapterGroup& Group(UIMap* map, int g) { return *map->groups[static_cast<size_t>(g)]; }
    static bool Active(const engine::Handle<engine::GameObject>& go) { return go && go->ActiveSelf(); }
    static std::string Text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "<none>"; }
    float ContentHeight(UIMap* map) { return map->content->Height(); }
    float Position(UIMap* map) { return map->scrollRect->verticalNormalizedPosition(); }
    // The chapter rows in the configuration database, rewritten: the first n rows of the shipped table.
    void KeepChapters(int n) {
        auto db = Archive().ConfigSQLite3Operate;
        SQLite3Operate writer(db->Path(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(writer.Exec("DELETE FROM ChapterConfig WHERE Id > ?", {Value(n)}));
    }

    std::shared_ptr<FakeAdverts> adverts;
};

TEST_F(ChapterMapTest, AFirstLevelPlayerSeesGroupZeroUnfoldedAndEverythingAheadLocked) {
    UIMap* map = OpenMap(40000);
    ASSERT_TRUE(map);
    // 50 shipped chapters of ten levels: ten groups of five chapters.
    ASSERT_EQ(map->chapterOpenCount, 10);
    EXPECT_EQ(Text(Group(map, 0).titleText), "Group 1");
    EXPECT_EQ(Text(Group(map, 0).levText), "1-50");
    EXPECT_EQ(Text(Group(map, 9).levText), "451-500");

    EXPECT_EQ(map->UnFoldChapterIndex, 0);
    EXPECT_EQ(map->curSelectedGroup, 0);
    UIChapterGroup& first = Group(map, 0);
    EXPECT_FALSE(first.isFold);
    EXPECT_FLOAT_EQ(first.Height(), 1410);
    ASSERT_EQ(first.uIChapters.size(), 5u);
    EXPECT_TRUE(first.uIChapters[0]->toggle->isOn());
    EXPECT_FALSE(Active(first.uIChapters[0]->lockObj));
    for (size_t j = 1; j < 5; ++j) {
        EXPECT_FALSE(first.uIChapters[j]->toggle->isOn()) << j;
        EXPECT_TRUE(Active(first.uIChapters[j]->lockObj)) << j;
        EXPECT_FALSE(Active(first.uIChapters[j]->chapterImage)) << j;
    }
    ASSERT_EQ(first.uILevels.size(), 10u);
    EXPECT_TRUE(Active(first.uILevels[0]->curLevelObj));
    EXPECT_FALSE(Active(first.uILevels[0]->lockObj));
    EXPECT_TRUE(first.uILevels[0]->levBtn->interactable());
    EXPECT_EQ(Text(first.uILevels[0]->numberText), "1");
    EXPECT_EQ(Text(first.uILevels[0]->levelText), "Hands");
    for (size_t i = 1; i < 10; ++i) {
        EXPECT_TRUE(Active(first.uILevels[i]->lockObj)) << i;
        EXPECT_FALSE(first.uILevels[i]->levBtn->interactable()) << i;
        EXPECT_FALSE(Active(first.uILevels[i]->curLevelObj)) << i;
        EXPECT_EQ(Text(first.uILevels[i]->numberText), std::to_string(i + 1));
    }
    for (int g = 1; g < 10; ++g) {
        EXPECT_TRUE(Group(map, g).isFold) << g;
        EXPECT_TRUE(Active(Group(map, g).lockObj)) << g;
        EXPECT_FALSE(Group(map, g).btn->interactable()) << g;
        EXPECT_FALSE(Group(map, g).HoldsContainers()) << g;
        EXPECT_FALSE(Active(Group(map, g).trophy)) << g;
    }
    // No banner: the content is exactly the unfolded height, shown from its top.
    EXPECT_FLOAT_EQ(ContentHeight(map), map->scrollContentUnFoldH);
    EXPECT_FLOAT_EQ(map->scrollContentUnFoldH, 150 + 10 * 180 + 1250);
    EXPECT_NEAR(Position(map), 1, 1e-4);
    EXPECT_EQ(adverts->bannerCalls, std::vector<std::string>{"on UIMap.OnOpened"});
}

TEST_F(ChapterMapTest, TwentyThreeChaptersMakeFiveGroupsTheLastOfThreeTabs) {
    KeepChapters(23);
    // Chapter 21 (levels 40200..40209) is the current one: the last group is unfolded.
    UIMap* map = OpenMap(40203);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->chapterOpenCount, 5);
    EXPECT_EQ(map->ChapterId, 21);
    EXPECT_EQ(map->UnFoldChapterIndex, 4);
    EXPECT_EQ(Text(Group(map, 4).levText), "201-230");
    UIChapterGroup& last = Group(map, 4);
    ASSERT_EQ(last.uIChapters.size(), 3u);
    EXPECT_TRUE(last.uIChapters[0]->toggle->isOn());
    EXPECT_FALSE(Active(last.chaptersTran->FindChild("Chapter3")));
    EXPECT_FALSE(Active(last.chaptersTran->FindChild("Chapter4")));
    EXPECT_EQ(Text(last.uILevels[0]->numberText), "201");
    EXPECT_TRUE(Active(last.uILevels[3]->curLevelObj));
    // The groups before are passed: unlocked, with their trophies.
    for (int g = 0; g < 4; ++g) {
        EXPECT_FALSE(Active(Group(map, g).lockObj)) << g;
        EXPECT_TRUE(Active(Group(map, g).trophy)) << g;
    }
    EXPECT_FALSE(Active(last.trophy));
}

TEST_F(ChapterMapTest, WithEveryLevelFinishedEveryReachedChapterIsPassedAndEveryGroupHasItsTrophy) {
    Archive().SetBool("FinishAllLevels", true);
    UIMap* map = OpenMap(40499);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->UnFoldChapterIndex, 9);
    for (int g = 0; g < 10; ++g) {
        EXPECT_TRUE(Active(Group(map, g).trophy)) << g;
        EXPECT_TRUE(Active(Group(map, g).trophyBG)) << g;
    }
    UIChapterGroup& last = Group(map, 9);
    ASSERT_EQ(last.uIChapters.size(), 5u);
    for (auto& tab : last.uIChapters) {
        EXPECT_TRUE(Active(tab->overed));
        EXPECT_FALSE(Active(tab->defaultImage));
    }
    // The current chapter is the last one: its tab is selected.
    EXPECT_TRUE(last.uIChapters[4]->toggle->isOn());
}

TEST_F(ChapterMapTest, TheScrollTargetsOfAHeaderTap) {
    // The unfolded group's header 220 below the top, or a folding group's centre half a screen up.
    struct Case {
        int g;
        bool folded;
        float contentH, oldH, screenH, target;
    };
    for (const Case& c : {Case{1, false, 3200, 3200, 1920, 1260.0f / 1280},
                          Case{5, true, 3000, 4250, 1920, 455.0f / 1080},
                          Case{5, true, 3000, 3000, 1920, 0},
                          Case{0, false, 3200, 1950, 1920, 1}}) {
        EXPECT_NEAR(UIMap::HeaderScrollTarget(c.g, c.folded, c.contentH, c.oldH, c.screenH), c.target, 1e-5)
            << c.g << (c.folded ? " folded" : " unfolded");
    }
    // The view never scrolls a content that fits it.
    EXPECT_EQ(UIMap::HeaderScrollTarget(3, true, 1500, 2750, 1920), 1);
    EXPECT_EQ(UIMap::OpenScrollPosition(-855, 1500, 1920), 1);
}

TEST_F(ChapterMapTest, TappingTheHeadersFoldsUnfoldsAndScrolls) {
    // Chapter 11 is current: group 2 is unfolded.
    UIMap* map = OpenMap(40105);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->UnFoldChapterIndex, 2);
    const float screen = map->screenHeight;
    EXPECT_FLOAT_EQ(screen, 1920);

    // Another group's header: the old group folds, the new one unfolds on its first chapter.
    Group(map, 1).btn->Press();
    EXPECT_EQ(map->curSelectedGroup, 1);
    EXPECT_EQ(map->UnFoldChapterIndex, 1);
    EXPECT_TRUE(Group(map, 2).isFold);
    EXPECT_FALSE(Group(map, 1).isFold);
    ASSERT_EQ(Group(map, 1).uIChapters.size(), 5u);
    EXPECT_TRUE(Group(map, 1).uIChapters[0]->toggle->isOn());
    EXPECT_EQ(Text(Group(map, 1).uILevels[0]->numberText), "51");
    EXPECT_TRUE(Group(map, 1).uILevels[9]->levBtn->interactable());  // finished levels
    Frames(30);
    EXPECT_FLOAT_EQ(Group(map, 1).Height(), 1410);
    EXPECT_FLOAT_EQ(Group(map, 2).Height(), 160);
    // Only the selected group and the one that folded away hold tabs and nodes.
    for (int g = 0; g < map->chapterOpenCount; ++g) EXPECT_EQ(Group(map, g).HoldsContainers(), g == 1 || g == 2) << g;
    EXPECT_NEAR(Position(map), UIMap::HeaderScrollTarget(1, false, 3200, 3200, screen), 1e-4);
    EXPECT_NEAR(Position(map), 1260.0f / 1280, 1e-4);

    // Its own header again: it folds, nothing is unfolded and the content shrinks.
    Group(map, 1).btn->Press();
    EXPECT_EQ(map->UnFoldChapterIndex, -1);
    Frames(30);
    for (int g = 0; g < map->chapterOpenCount; ++g) EXPECT_FLOAT_EQ(Group(map, g).Height(), 160) << g;
    EXPECT_FLOAT_EQ(ContentHeight(map), map->scrollContentFoldH);
    EXPECT_FLOAT_EQ(map->scrollContentFoldH, 150 + 10 * 180);

    // A locked header does nothing.
    Group(map, 5).btn->Press();
    EXPECT_EQ(map->curSelectedGroup, 1);
    EXPECT_TRUE(Group(map, 5).isFold);

    // The next selection takes the containers of the group folded before.
    Group(map, 0).btn->Press();
    for (int g = 0; g < map->chapterOpenCount; ++g) EXPECT_EQ(Group(map, g).HoldsContainers(), g == 0 || g == 1) << g;
}

TEST_F(ChapterMapTest, AFinishedLevelsNodeStartsAReplayAndTheCurrentOneItsLevel) {
    UIMap* map = OpenMap(40012);
    ASSERT_TRUE(map);
    UIChapterGroup& first = Group(map, 0);
    // The current chapter (2) is selected; chapter 1's tab shows its levels.
    ASSERT_TRUE(first.uIChapters[1]->toggle->isOn());
    EXPECT_TRUE(Active(first.uIChapters[0]->overed));
    first.uIChapters[0]->toggle->SetIsOn(true);
    EXPECT_FALSE(first.uIChapters[1]->toggle->isOn());
    ASSERT_TRUE(first.uILevels[3]->levelConfig);
    EXPECT_EQ(first.uILevels[3]->levelConfig->Id, 40003);
    // The player was on the new main level: leaving it sends its word-swipe row.
    Player().PlayLevel = 40012;
    const int swipes = sink->wordSwipes;
    first.uILevels[3]->levBtn->Press();
    EXPECT_EQ(Player().PlayLevel, 40003);
    EXPECT_EQ(Player().CurrentLevel, 40012);
    EXPECT_EQ(sink->wordSwipes, swipes + 1);
    ASSERT_TRUE(UntilCurrent("UIGameMenu"));
    ASSERT_TRUE(Scene()->CurrentLevelData);
    EXPECT_EQ(Scene()->CurrentLevelData->LevelConfig.Id, 40003);
    EXPECT_EQ(Player().CurrentLevel, 40012);
    EXPECT_EQ(adverts->bannerCalls.back(), "off UIMap.OnClosed");
}

TEST_F(ChapterMapTest, ABannerAddsItsOffsetBelowTheList) {
    adverts->banner = true;
    UIMap* map = OpenMap(40000);
    ASSERT_TRUE(map);
    EXPECT_FLOAT_EQ(map->ADBannerOffset, 180);
    EXPECT_FLOAT_EQ(ContentHeight(map), map->scrollContentUnFoldH + 180);
}

TEST_F(ChapterMapTest, ScrollingKeepsOnlyTheCellsNearTheViewInTheContentInOrder) {
    // Chapter 26 is current: group 5 is unfolded and stays in the content even when scrolled away.
    UIMap* map = OpenMap(40255);
    ASSERT_TRUE(map);
    engine::ScrollRect* scroll = map->scrollRect.Get();
    const float view = map->content->gameObject()->Parent()->GetComponent<engine::RectTransform>()->Height();
    auto check = [&](const std::string& when) {
        const auto& shown = map->chapterShowing;
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << when;
        EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << when;
        int unfolded = 0;
        for (int g = 0; g < map->chapterOpenCount; ++g) {
            UIChapterGroup& group = Group(map, g);
            unfolded += group.isFold ? 0 : 1;
            const bool inContent = std::find(shown.begin(), shown.end(), g) != shown.end();
            EXPECT_EQ(group.cell->ActiveSelf(), inContent) << when << " group " << g;
            if (!inContent) continue;
            // A shown cell lies at most a cell and a gap outside the view, unless it is unfolded.
            engine::RectTransform* rect = group.Rect();
            const float top = -(rect->AnchoredPosition().y + map->content->AnchoredPosition().y) - rect->SizeDelta().y / 2;
            const float bottom = top + rect->SizeDelta().y;
            if (group.isFold) {
                EXPECT_GT(bottom, -2 * (160 + 20) - 1) << when << " group " << g;
                EXPECT_LT(top, view + 2 * (160 + 20) + 1) << when << " group " << g;
            }
        }
        EXPECT_LE(unfolded, 1) << when;
        // Every cell whose place is in the view is shown: no gaps.
        for (int g = 0; g < map->chapterOpenCount; ++g) {
            const float y = UIMap::CellPosition(g, map->UnFoldChapterIndex) + map->content->AnchoredPosition().y;
            const float h = g == map->UnFoldChapterIndex ? 1410 : 160;
            if (y - h / 2 < -20 && y + h / 2 > -view + 20) {
                EXPECT_NE(std::find(shown.begin(), shown.end(), g), shown.end()) << when << " group " << g << " in view";
            }
        }
    };
    check("at open");
    // A fling from where it opened to the bottom, then to the top, two seconds each.
    const float start = scroll->verticalNormalizedPosition();
    for (int f = 0; f <= 120; ++f) {
        scroll->SetVerticalNormalizedPosition(start * (1 - f / 120.0f));
        Frames(1);
        check("down " + std::to_string(f));
    }
    EXPECT_LT(static_cast<int>(map->chapterShowing.size()), map->chapterOpenCount);
    for (int f = 0; f <= 120; ++f) {
        scroll->SetVerticalNormalizedPosition(f / 120.0f);
        Frames(1);
        check("up " + std::to_string(f));
    }
    // Folded, every group can leave the content.
    Group(map, 5).btn->Press();
    Frames(30);
    for (int f = 0; f <= 60; ++f) {
        scroll->SetVerticalNormalizedPosition(1 - f / 60.0f);
        Frames(1);
        check("folded " + std::to_string(f));
    }
}

}  // namespace
}  // namespace lexora::testing
