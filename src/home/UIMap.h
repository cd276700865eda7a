// The chapter map "UIMap", opened by the top bar's map button: the main levels in chapters (rows of
// ChapterConfig with 0 < Id < 60000) and groups of five chapters, shown as a vertical list of foldable
// group cells. At most one group is unfolded; it shows its chapter tabs and the level nodes of the
// selected chapter, from which the player starts the current level or replays a finished one.
//
// The group cells are made once, when the page object is created, and wait in a hidden pool; only the
// cells near the view are in the scroll content (chapterShowing, ascending), moved in and out after
// every frame. Only the selected group (and the one folding away) holds a chapter-tab and a level-node
// container, taken from and given back to the pools "Chapters" and "Levels".
//
// The layout numbers are in a 1080-wide space: the scroll view is scaled to the width of the UI and
// screenHeight is the UI's height in that space.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "home/UIChapterGroup.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace lexora {

class ChapterConfig;
class LevelConfig;

class UIMap : public PageBase {
public:
    static constexpr const char* kPageName = "UIMap";
    static constexpr int END_CHAPTER_ID = 60000;
    static constexpr int kChaptersPerGroup = 5;
    static constexpr int kMainLevelStart = 40000;
    static constexpr int kGroupTitleText = 70034;
    static constexpr float kMapWidth = 1080;
    static constexpr float top = 150;
    static constexpr float spacing = 20;
    static constexpr float kBannerOffset = 180;
    static constexpr int kScrollFrames = 15;

    // --- Page hooks ---
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnClosed() override;
    // Smooth scrolling toward the target.
    void Update() override;
    // Recycling and layout of the group cells.
    void LateUpdate() override;

    // --- Groups and levels ---
    // Builds the chapter tabs and level nodes of group s and selects its chapter (the current chapter
    // in the current chapter's group, else the first); the other groups give their containers back.
    void SelectedChaptersGroupWithLowMemory(int s);
    // The header of group g: folds or unfolds it (folding the previously selected one) and scrolls.
    void OnGroupHeaderClick(int g);
    // A level node: starts the level of the row (a replay when it is finished).
    void OnLevelClick(const LevelConfig& row);
    // The level rows of a chapter, in table order.
    std::vector<std::shared_ptr<LevelConfig>> ChapterLevels(const ChapterConfig& chapter) const;
    // The level id of the player's current main level; whether every main level is finished.
    static int CurrentLevel();
    static bool FinishAllLevels();

    // --- The layout's arithmetic ---
    // Levels before group g: the LevelCount of the first 5g chapter rows.
    static int LevelsBefore(const std::vector<std::shared_ptr<ChapterConfig>>& chapters, int g);
    // Centre of cell i when placed, with the unfolded group (-1: none).
    static float CellPosition(int i, int unfolded);
    // The vertical normalised position that puts the top of the group at cell position y at the top of
    // the view, for content height contentH.
    static float OpenScrollPosition(float y, float contentH, float screenH);
    // The scroll target after the header of group g changed the content from oldH to contentH.
    static float HeaderScrollTarget(int g, bool folded, float contentH, float oldH, float screenH);

    // --- State ---
    std::vector<std::shared_ptr<ChapterConfig>> chapterConfigs;
    int chapterOpenCount = 0;
    std::vector<std::unique_ptr<UIChapterGroup>> groups;
    std::shared_ptr<LevelConfig> OpenMaxLevCfg;
    int ChapterId = 0;  // ChapterConfig.ChapterId of the current level's chapter
    int curChapter2Group = 0;
    int curSelectedGroup = -1;
    int UnFoldChapterIndex = -1;
    float scrollContentFoldH = 0;
    float scrollContentUnFoldH = 0;
    int perferShowChapterCount = 0;
    float ADBannerOffset = 0;
    float screenHeight = 0;
    std::vector<int> chapterShowing;
    engine::Handle<engine::GameObject> poolTrans;
    float targetPosValue = 0;
    float moveSpeed = 0;
    bool startMove = false;
    engine::Handle<engine::GameObject> curGroupUI;

    // Found when the page object is made.
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> viewport, content;
    engine::Handle<engine::GameObject> title, groupTemplate;

private:
    void BuildGroups();
    void FindCurrentChapter();
    void SetContentHeight(float height);
    float ViewportHeight() const;
    int UnfoldedCount() const;
    // Cell centre in the viewport (0 at its top edge, negative downward) and cell height.
    float ViewY(const UIChapterGroup& group) const;
    // An unfolded cell, or one whose fold or unfold animation runs, stays in the content.
    bool KeepsItsPlace(const UIChapterGroup& group) const;
    void ShowCell(int i);
    void HideCell(int i);
    void LayoutCells();
    engine::Routine ScrollAfterHeader(float contentH, float oldH, int g);

    // Reused every frame.
    std::vector<int> toHide_, toShow_;
    engine::RoutineHandle scrolling_;
};

}  // namespace lexora
