/*
 * Drives the group cells of the chapter map. A cell always has its header, but borrows its chapter
 * tabs and level nodes from shared pools through TakeContainers and gives them back through
 * ReleaseContainers. Selecting a tab makes the group refill its one set of level nodes with that
 * chapter's rows, and a click on a node or header goes to the UIMap page. Lock, trophy and
 * current-level looks are computed from the player's progress when a node is shown or RefreshLock
 * runs, so they need another call after progress changes.
 */
#include "home/UIChapterGroup.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ObjectGroupManager.h"
#include "data/records/ConfigRecords.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/UIMap.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

// An empty handle is skipped, so a template without an optional part still works, and so does
// folding a group that holds no containers.
void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// --- Level node ------------------------------------------------------------------------------------------------

UILevel::UILevel(UIMap* page, engine::GameObject* node) : node(node), page_(page) {
    numberText = UGUIUtility::FindComponent<engine::Text>(node, "SerialNumber");
    levelText = UGUIUtility::FindComponent<engine::Text>(node, "ThemeText");
    lockObj = node->FindChild("itemLock");
    curLevelObj = node->FindChild("Current");
    levBtn = node->GetComponent<engine::Button>();
    if (engine::Button* button = levBtn.Get()) {
        // The listener reads levelConfig at the moment of the click, so one listener serves every
        // row the node shows in turn, and a node emptied by Hide ignores clicks.
        click_ = button->onClick.AddListener(page, [this] {
            if (levelConfig) page_->OnLevelClick(*levelConfig);
        });
    }
}

UILevel::~UILevel() {
    // The node goes back to its pool and outlives this object; a listener left on it would call
    // through a dangling pointer.
    if (engine::Button* button = levBtn.Get()) button->onClick.RemoveListener(click_);
}

// The row must not be null. With current level 12, level 11 is open, level 12 is open and carries
// the mark, and level 13 is locked. A locked node keeps its old name text, but that text is
// hidden.
void UILevel::Show(std::shared_ptr<LevelConfig> row, int number) {
    levelConfig = std::move(row);
    SetActive(node, true);
    SetText(numberText, std::to_string(number));
    const int current = UIMap::CurrentLevel();
    const bool locked = current < levelConfig->Id;
    SetActive(lockObj, locked);
    if (levelText) levelText->gameObject()->SetActive(!locked);
    if (engine::Button* button = levBtn.Get()) button->SetInteractable(!locked);
    if (!locked) SetText(levelText, LocalLanguage::Instance()->GetLevelName(CommonMethod::TryParseInt(levelConfig->Theme)));
    SetActive(curLevelObj, levelConfig->Id == current);
}

void UILevel::Hide() {
    levelConfig.reset();
    SetActive(node, false);
}

// --- Chapter tab -----------------------------------------------------------------------------------------------

UIChapter::UIChapter(UIMap* page, UIChapterGroup* group, engine::GameObject* tab, std::shared_ptr<ChapterConfig> config)
    : chapterConfig(std::move(config)), tab(tab), page_(page), group_(group) {
    lockObj = tab->FindChild("Lock");
    chapterImage = tab->FindChild("Image");
    defaultImage = tab->FindChild("Image/Default");
    overed = tab->FindChild("Image/Overed");
    animator = UGUIUtility::FindComponent<engine::Animator>(tab, "Image/Selected");
    toggle = UGUIUtility::FindComponent<engine::Toggle>(tab, "Image");
    tab->SetActive(true);
    if (engine::Toggle* t = toggle.Get()) {
        // A pooled tab may come back switched on. It is cleared silently and before the listener
        // is added, so binding a tab neither fills the level nodes nor plays an animation.
        t->SetIsOnWithoutNotify(false);
        changed_ = t->onValueChanged.AddListener(page, [this](bool on) { OnToggle(on); });
    }
    // Undoes the disabling done by Reset when the tab was last given back.
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}

UIChapter::~UIChapter() {
    if (engine::Toggle* t = toggle.Get()) t->onValueChanged.RemoveListener(changed_);
}

void UIChapter::Reset() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    SetActive(chapterImage, false);
    SetActive(defaultImage, true);
    SetActive(lockObj, true);
    SetActive(overed, false);
}

// Only adds to the look left by Reset: a call with false does not take away a passed mark set
// earlier.
void UIChapter::Reach(bool passed) {
    SetActive(lockObj, false);
    SetActive(chapterImage, true);
    if (passed) {
        SetActive(defaultImage, false);
        SetActive(overed, true);
    }
}

void UIChapter::Select() {
    // Filled directly, so the nodes show this chapter even when the toggle is missing or raises no
    // change. If OnToggle does run as well, it refills them with the same rows.
    group_->FillLevels(*chapterConfig);
    if (engine::Toggle* t = toggle.Get()) t->SetIsOn(true);
}

void UIChapter::OnToggle(bool on) {
    // A tab turning off leaves the nodes alone, since the tab turned on in its place refills them.
    if (on) group_->FillLevels(*chapterConfig);
    if (engine::Animator* a = animator.Get()) a->SetTrigger(on ? "Pop" : "Off");
}

namespace {
constexpr int kChapterBanners = 5;  // content/art/Chapters/Chapter.variants
}  // namespace

// --- Group cell ------------------------------------------------------------------------------------------------

UIChapterGroup::UIChapterGroup(UIMap* page, int index, engine::GameObject* cell, int firstLevel, int lastLevel)
    : groupIndex(index), cell(cell), page_(page) {
    groupMaskRoot = cell->FindChild("GroupMask");
    engine::GameObject* mask = groupMaskRoot.Get();
    titleText = UGUIUtility::FindComponent<engine::Text>(mask, "Title/Level");
    levText = UGUIUtility::FindComponent<engine::Text>(mask, "Title/Text");
    lockObj = mask ? mask->FindChild("Title/Lock/Lock") : nullptr;
    trophyBG = mask ? mask->FindChild("Title/TrophyBG") : nullptr;
    // Each group's banner: the packaged chapter pictures in turn.
    if (engine::Image* banner = UGUIUtility::FindComponent<engine::Image>(mask, "Title")) {
        // The remainder repeats the pictures: group 7 uses Chapter2, as does group 2.
        banner->LoadSprite("Art/Chapters/Chapter" + std::to_string(index % kChapterBanners));
    }
    trophy = cell->FindChild("Trophy");
    ani = cell->GetComponent<engine::Animator>();
    btn = UGUIUtility::FindComponent<engine::Button>(cell, "Button");
    headerAni = UGUIUtility::FindComponent<engine::Animator>(cell, "Button");
    // Must come after the lock, trophy and button handles are bound, because empty handles are
    // silently skipped.
    RefreshLock();
    if (engine::Button* button = btn.Get()) {
        button->onClick.AddListener(page, [this] {
            if (engine::Animator* a = headerAni.Get()) a->SetTrigger("Pressed");
            page_->OnGroupHeaderClick(groupIndex);
        });
    }
    SetText(titleText, CommonMethod::GetText(LocalLanguage::Instance()->Item(UIMap::kGroupTitleText), index + 1));
    SetText(levText, CommonMethod::GetText("{0}-{1}", firstLevel, lastLevel));
}

// The containers go with the cell; the tabs and nodes only drop their listeners.
UIChapterGroup::~UIChapterGroup() = default;

engine::RectTransform* UIChapterGroup::Rect() const { return engine::RectTransform::Of(cell.Get()); }

float UIChapterGroup::Height() const {
    // The size is read from the cell itself and not derived from isFold; the folded height is only
    // the fallback for a cell without a rect.
    engine::RectTransform* rect = Rect();
    return rect ? rect->SizeDelta().y : kFoldHeight;
}

void UIChapterGroup::RefreshLock() {
    const int chapter = page_->ChapterId;
    // With five chapters per group, group 1 starts at chapter 6, so it is locked up to chapter 5
    // and open from 6.
    const bool locked = UIMap::kChaptersPerGroup * groupIndex + 1 > chapter;
    SetActive(lockObj, locked);
    if (engine::Button* button = btn.Get()) button->SetInteractable(!locked);
    // Group 1 ends at chapter 10 and gets its trophy from chapter 11. The second condition serves
    // a group with no later chapter to reach.
    const bool trophyShown = UIMap::kChaptersPerGroup * groupIndex + UIMap::kChaptersPerGroup < chapter || UIMap::FinishAllLevels();
    SetActive(trophy, trophyShown);
    SetActive(trophyBG, trophyShown);
}

// Call it only while the group holds no containers: it overwrites the handles and appends to the
// tab and node lists. The argument is the list of all chapters, not just this group's.
void UIChapterGroup::TakeContainers(const std::vector<std::shared_ptr<ChapterConfig>>& chapters) {
    ObjectGroupManager* pools = ObjectGroupManager::Instance();
    engine::GameObject* tabs = pools->ObtainMapChaptersPrefab();
    engine::GameObject* nodes = pools->ObtainMapLevelsPrefab();
    // Both containers or neither: a lone one goes straight back to its pool, and the group stays
    // without containers.
    if (!tabs || !nodes) {
        Log::Error("UIMap: the chapter-tab or level-node container cannot be made");
        if (tabs) pools->ReleaseMapChaptersPrefab(tabs);
        if (nodes) pools->ReleaseMapLevelsPrefab(nodes);
        return;
    }
    chaptersTran = tabs;
    levelsTran = nodes;
    chaptersToggleGroup = tabs->GetComponent<engine::ToggleGroup>();
    // Each container keeps the place its template gives it under the top of the cell (the tabs under
    // the title, the level nodes under the tabs), not the cell's centre.
    for (engine::GameObject* container : {tabs, nodes}) {
        engine::RectTransform* rect = engine::RectTransform::Of(container);
        // Read before the change of parent, then written back after it.
        const engine::Vec2 place = rect ? rect->AnchoredPosition() : engine::Vec2();
        UGUIUtility::SetCusParent(container, groupMaskRoot.Get(), false, false, false);
        if (rect) rect->SetAnchoredPosition(place);
    }
    // Taking containers does not unfold the group; they follow the fold state it already has.
    tabs->SetActive(!isFold);
    nodes->SetActive(!isFold);
    for (int i = 0; i < kLevelNodes; ++i) {
        if (engine::GameObject* node = nodes->FindChild("Lev" + std::to_string(i))) uILevels.push_back(std::make_unique<UILevel>(page_, node));
    }
    for (int j = 0; j < kChapterTabs; ++j) {
        engine::GameObject* tab = tabs->FindChild("Chapter" + std::to_string(j));
        if (!tab) continue;
        // Group 2, tab 3 gives row 13. Tabs past the end of the list are hidden, and the UIChapter
        // constructor shows them again when the container is reused.
        const size_t row = static_cast<size_t>(UIMap::kChaptersPerGroup * groupIndex + j);
        if (row < chapters.size()) {
            uIChapters.push_back(std::make_unique<UIChapter>(page_, this, tab, chapters[row]));
        } else {
            tab->SetActive(false);
        }
    }
}

void UIChapterGroup::ReleaseContainers() {
    // The order matters: looks are reset through the wrappers, then the wrappers are destroyed to
    // drop their listeners, and only then do the containers return to the pools.
    for (auto& chapter : uIChapters) chapter->Reset();
    for (auto& level : uILevels) level->Hide();
    uIChapters.clear();
    uILevels.clear();
    ObjectGroupManager* pools = ObjectGroupManager::Instance();
    if (engine::GameObject* tabs = chaptersTran.Get()) pools->ReleaseMapChaptersPrefab(tabs);
    if (engine::GameObject* nodes = levelsTran.Get()) pools->ReleaseMapLevelsPrefab(nodes);
    // Emptying the handles makes HoldsContainers false, so a second release does nothing.
    chaptersTran.Reset();
    levelsTran.Reset();
    chaptersToggleGroup.Reset();
}

void UIChapterGroup::FillLevels(const ChapterConfig& chapter) {
    // All nodes are hidden first, so a chapter with fewer rows than nodes leaves no level of the
    // previous chapter behind.
    for (auto& level : uILevels) level->Hide();
    const auto rows = page_->ChapterLevels(chapter);
    for (size_t i = 0; i < rows.size() && i < uILevels.size(); ++i) {
        // Numbers run on across chapters: for a chapter starting 20 ids after kMainLevelStart, the
        // first node shows 21 and the third 23.
        uILevels[i]->Show(rows[i], chapter.StartLevelId - UIMap::kMainLevelStart + static_cast<int>(i) + 1);
    }
}

void UIChapterGroup::SetFoldState(bool fold, bool animated) {
    if (isFold == fold) return;
    isFold = fold;
    engine::Animator* animator = ani.Get();
    if (animated && animator) {
        // The animator may be off after an earlier change without animation. The opposite trigger
        // is cleared because an unused one stays set and could play later, after a quick fold and
        // unfold.
        animator->SetEnabled(true);
        animator->ResetTrigger(fold ? "On" : "Off");
        animator->SetTrigger(fold ? "Off" : "On");
    } else {
        // The state machine leaves its fold and unfold states, so that the next animated change plays.
        if (animator) {
            animator->Play("Idle");
            animator->SetEnabled(false);
        }
        // The height is 160 folded and 160 + 1250 = 1410 unfolded. A cell without an animator also
        // comes here when animation was asked for.
        if (engine::RectTransform* rect = Rect()) rect->SetSizeDelta({kWidth, fold ? kFoldHeight : kFoldHeight + kUnfoldExtra});
    }
    // The containers switch at once in both cases, without waiting for the animation to finish.
    SetActive(chaptersTran, !fold);
    SetActive(levelsTran, !fold);
}

}  // namespace lexora
