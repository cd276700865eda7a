// The parts of the chapter map: a group cell of five chapters (UIChapterGroup), a chapter tab
// (UIChapter) and a level node (UILevel). They are plain objects bound to the nodes of their cell, of
// the chapter-tab container "UI/Map/Chapters" (tabs "Chapter0".."Chapter4") and of the level-node
// container "UI/Map/Levels" (nodes "Lev0".."Lev9").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Animator;
class Button;
class RectTransform;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace lexora {

class ChapterConfig;
class LevelConfig;
class UIMap;
class UIChapterGroup;

class UILevel {
public:
    UILevel(UIMap* page, engine::GameObject* node);
    ~UILevel();
    UILevel(const UILevel&) = delete;
    UILevel& operator=(const UILevel&) = delete;

    // Shows the level of the row as the numbered node: locked while it is ahead of the current level,
    // else with its name and its button; the current-level mark on the current level.
    void Show(std::shared_ptr<LevelConfig> row, int number);
    void Hide();

    std::shared_ptr<LevelConfig> levelConfig;
    engine::Handle<engine::GameObject> node;
    engine::Handle<engine::Text> numberText, levelText;
    engine::Handle<engine::GameObject> lockObj, curLevelObj;
    engine::Handle<engine::Button> levBtn;

private:
    UIMap* page_;
    int click_ = -1;
};

class UIChapter {
public:
    UIChapter(UIMap* page, UIChapterGroup* group, engine::GameObject* tab, std::shared_ptr<ChapterConfig> config);
    ~UIChapter();
    UIChapter(const UIChapter&) = delete;
    UIChapter& operator=(const UIChapter&) = delete;

    // Back to the look of a chapter not reached: animator off, picture hidden, default picture and lock
    // shown, passed mark hidden.
    void Reset();
    // A reached chapter: no lock, its picture shown, the passed mark instead of the default picture
    // when passed.
    void Reach(bool passed);
    // Fills the group's level nodes with this chapter and turns the toggle on.
    void Select();

    std::shared_ptr<ChapterConfig> chapterConfig;
    engine::Handle<engine::GameObject> tab;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::GameObject> lockObj, chapterImage, defaultImage, overed;
    engine::Handle<engine::Animator> animator;

private:
    void OnToggle(bool on);
    UIMap* page_;
    UIChapterGroup* group_;
    int changed_ = -1;
};

class UIChapterGroup {
public:
    static constexpr float kWidth = 1040;
    static constexpr float kFoldHeight = 160;
    static constexpr float kUnfoldExtra = 1250;
    static constexpr int kLevelNodes = 10;
    static constexpr int kChapterTabs = 5;

    // Binds the cell's parts, its lock, its header button and its title ("Group {0}") and level range.
    UIChapterGroup(UIMap* page, int index, engine::GameObject* cell, int firstLevel, int lastLevel);
    ~UIChapterGroup();
    UIChapterGroup(const UIChapterGroup&) = delete;
    UIChapterGroup& operator=(const UIChapterGroup&) = delete;

    // The lock (header disabled) while its first chapter is ahead; the trophy once all five are passed
    // or every level is finished.
    void RefreshLock();
    // Takes a chapter-tab and a level-node container and binds the tabs of its chapter rows and the ten
    // nodes.
    void TakeContainers(const std::vector<std::shared_ptr<ChapterConfig>>& chapters);
    // Resets its tabs and nodes and gives the containers back (nothing when it holds none).
    void ReleaseContainers();
    bool HoldsContainers() const { return static_cast<bool>(chaptersTran); }
    // Fills the ten nodes with the level rows of the chapter.
    void FillLevels(const ChapterConfig& chapter);
    // A no-op when the group is already in that state. Animated: the cell's animator plays "Off"/"On";
    // else the animator stops and the cell takes its folded or unfolded size at once.
    void SetFoldState(bool fold, bool animated);
    float Height() const;
    engine::RectTransform* Rect() const;

    int groupIndex;
    bool isFold = true;
    std::vector<std::unique_ptr<UIChapter>> uIChapters;
    std::vector<std::unique_ptr<UILevel>> uILevels;
    engine::Handle<engine::GameObject> cell;
    engine::Handle<engine::Text> titleText, levText;
    engine::Handle<engine::GameObject> lockObj, trophy, trophyBG;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Animator> ani, headerAni;
    engine::Handle<engine::GameObject> groupMaskRoot;
    engine::Handle<engine::GameObject> chaptersTran, levelsTran;
    engine::Handle<engine::ToggleGroup> chaptersToggleGroup;

private:
    UIMap* page_;
};

}  // namespace lexora
