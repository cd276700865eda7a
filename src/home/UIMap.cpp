/*
 * Shows the chapters as a scrolling list of folding group cells and keeps only the cells near the
 * view under the content, with the rest parked in an inactive pool. OnAwake builds every cell in
 * the pool, and OnBeginOpen then fills the view around the player's current group and unfolds it.
 * A header tap changes the fold states and content height at once and leaves the scrolling to
 * Update, while LateUpdate exchanges cells with the pool and lays them out. These steps share
 * chapterShowing, kept in ascending order, and the indices of the selected and the unfolded group.
 */
#include "home/UIMap.h"

#include <algorithm>
#include <cmath>

#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ads/AdvertsApi.h"
#include "word/WordGameApi.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

constexpr float kCellPitch = UIMap::spacing + UIChapterGroup::kFoldHeight;
// Distances of the two scroll targets of a header tap: the folded group's centre half a screen up, or
// its header 220 below the top.
constexpr float kFoldedOffset = 705;
constexpr float kUnfoldedOffset = 80;
constexpr float kHeaderMargin = 220;
// The cell's centre 80 below its top, and the top of the view 150 + 80 + 625 above a selected cell's
// position.
constexpr float kCellHalf = UIChapterGroup::kFoldHeight / 2;
constexpr float kOpenOffset = UIMap::top + kCellHalf + UIChapterGroup::kUnfoldExtra / 2;
constexpr float kEpsilon = 0.000001f;

AdvertsApi* Adverts() { return AdvertsApi::IfInstalled(); }

}  // namespace

// --- The layout's arithmetic -------------------------------------------------------------------------------------

int UIMap::LevelsBefore(const std::vector<std::shared_ptr<ChapterConfig>>& chapters, int g) {
    int levels = 0;
    // Clamped at both ends, so a negative group gives 0 and a last group that is not full ends
    // with the list. With two chapters a group and level counts 10, 12 and 15, group 1 has 22
    // levels before it and group 2 would have 37.
    const size_t end = std::min(chapters.size(), static_cast<size_t>(std::max(0, kChaptersPerGroup * g)));
    for (size_t i = 0; i < end; ++i) levels += chapters[i]->LevelCount;
    return levels;
}

// Returns the centre of a cell, negative going down from the content's top. An unfolded cell's
// centre sinks by half the extra height and the cells after it by all of it: cell 0 lies at -230
// folded and -855 unfolded. An unfolded of -1 shifts nothing.
float UIMap::CellPosition(int i, int unfolded) {
    float y = -(top + kCellPitch * static_cast<float>(i) + kCellHalf);
    if (unfolded >= 0 && unfolded < i) y -= UIChapterGroup::kUnfoldExtra;
    if (unfolded == i) y -= UIChapterGroup::kUnfoldExtra / 2;
    return y;
}

float UIMap::OpenScrollPosition(float y, float contentH, float screenH) {
    const float hidden = contentH - screenH;
    // Content no taller than the view cannot scroll: its top stays at the top.
    if (hidden <= 0) return 1;
    // The result is 1 at the top and 0 at the bottom. With content 3000 and a screen of 2000, 1000
    // is hidden: a cell at -855 gives 1, and one at -1355 gives 0.5.
    return std::clamp((y + hidden + kOpenOffset) / hidden, 0.0f, 1.0f);
}

float UIMap::HeaderScrollTarget(int g, bool folded, float contentH, float oldH, float screenH) {
    const float c = std::fabs(kCellPitch * static_cast<float>(g) + (folded ? kFoldedOffset : kUnfoldedOffset) - spacing);
    // A tap that folded the group, and so changed the height, brings the group to mid-screen;
    // otherwise its header goes near the top. With content 5000, screen 2000 and an offset of 600,
    // the target is 2400 / 3000 = 0.8.
    const float offset = folded && contentH != oldH ? c - screenH / 2 : c - kHeaderMargin;
    const float hidden = contentH - screenH;
    if (hidden <= 0) return 1;
    return std::clamp((contentH - offset - screenH) / hidden, 0.0f, 1.0f);
}

// --- Player state ------------------------------------------------------------------------------------------------

int UIMap::CurrentLevel() { return DataManager::Player ? DataManager::Player->CurrentLevel : kMainLevelStart; }

bool UIMap::FinishAllLevels() { return DataManager::Instance()->GetBool("FinishAllLevels", false); }

std::vector<std::shared_ptr<LevelConfig>> UIMap::ChapterLevels(const ChapterConfig& chapter) const {
    const auto& levels = DataManager::Instance()->LevelCfgSQL;
    if (!levels) return {};
    auto rows = levels->SelectArrayT<LevelConfig>({"ChapterId"}, {"="}, {Value(chapter.Id)}, {}, "");
    return rows ? *rows : std::vector<std::shared_ptr<LevelConfig>>{};
}

// --- Building ----------------------------------------------------------------------------------------------------

void UIMap::OnAwake() {
    engine::GameObject* root = gameObject();
    engine::GameObject* panel = root->FindChild("Panel");
    scrollRect = panel ? panel->GetComponent<engine::ScrollRect>() : nullptr;
    viewport = engine::RectTransform::Of(root->FindChild("Panel/Viewport"));
    content = engine::RectTransform::Of(root->FindChild("Panel/Viewport/Content"));
    groupTemplate = root->FindChild("Panel/Viewport/Content/ChapterGroup");
    title = content ? content->gameObject()->FindChild("Title") : nullptr;
    // Returning here leaves groups empty, which is what OnBeginOpen tests, so a page with a broken
    // template opens without cells.
    if (!scrollRect || !viewport || !content || !groupTemplate) {
        Log::Error("UIMap: the template lacks its scroll view, content or group cell");
        return;
    }
    groupTemplate->SetActive(false);
    // The scroll view works in a 1080-wide space scaled to the UI's width.
    PageManager* pages = PageManager::Instance();
    const float width = pages->GetUIWidth(), height = pages->GetUIHeight();
    // A UI 1440 wide and 2560 high gives a scale of 4/3 and a screenHeight of 1920. The scroll
    // arithmetic uses that unscaled height, since cell positions are in the same space.
    const float scale = width > 0 ? width / kMapWidth : 1;
    if (engine::RectTransform* rect = engine::RectTransform::Of(panel)) {
        rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kMapWidth, height / scale});
        panel->SetLocalScale({scale, scale, 1});
    }
    screenHeight = height / scale;
    poolTrans = engine::CreateUINode("Pool", root);
    poolTrans->SetActive(false);
    BuildGroups();
}

void UIMap::BuildGroups() {
    chapterConfigs = DataManager::Instance()->SelectConfigArrayT<ChapterConfig>(
        {"Id", "Id"}, {">", "<"}, {Value(0), Value(END_CHAPTER_ID)}, {"AND"});
    // Rounds up, so a last group that is not full still gets a cell: seven chapters at three a
    // group make three groups.
    chapterOpenCount = (static_cast<int>(chapterConfigs.size()) + kChaptersPerGroup - 1) / kChaptersPerGroup;
    FindCurrentChapter();
    perferShowChapterCount = static_cast<int>(std::ceil((ViewportHeight() - top) / kCellPitch));
    scrollContentFoldH = top + static_cast<float>(chapterOpenCount) * kCellPitch;
    scrollContentUnFoldH = scrollContentFoldH + UIChapterGroup::kUnfoldExtra;
    SetContentHeight(scrollContentUnFoldH);
    for (int g = 0; g < chapterOpenCount; ++g) {
        engine::GameObject* cell = UGUIUtility::AddChild(poolTrans.Get(), groupTemplate.Get());
        // The name is the group's index as text, and OnBeginOpen parses it back to place the
        // selected cell, so it must stay a plain number.
        cell->SetName(std::to_string(g));
        cell->SetActive(false);
        cell->SetLocalScale({0, 0, 0});
        groups.push_back(std::make_unique<UIChapterGroup>(this, g, cell, LevelsBefore(chapterConfigs, g) + 1,
                                                          LevelsBefore(chapterConfigs, g + 1)));
    }
}

void UIMap::FindCurrentChapter() {
    const auto& levels = DataManager::Instance()->LevelCfgSQL;
    std::shared_ptr<LevelConfig> row = levels ? levels->SelectTbyId<LevelConfig>(Value(CurrentLevel())) : nullptr;
    // Without a row for the current level, the chapter and group found earlier stay in force.
    if (!row) return;
    OpenMaxLevCfg = row;
    auto chapter = std::find_if(chapterConfigs.begin(), chapterConfigs.end(),
                                [&](const std::shared_ptr<ChapterConfig>& c) { return c->Id == row->ChapterId; });
    if (chapter == chapterConfigs.end()) {
        UnFoldChapterIndex = curChapter2Group;
        return;
    }
    ChapterId = (*chapter)->ChapterId;
    // ChapterId counts from 1 and groups from 0: at three chapters a group, chapters 1 to 3 fall
    // in group 0 and chapter 4 in group 1.
    curChapter2Group = (ChapterId - 1) / kChaptersPerGroup;
    UnFoldChapterIndex = curChapter2Group;
}

float UIMap::ViewportHeight() const { return viewport ? viewport->Height() : 0; }

void UIMap::SetContentHeight(float height) {
    if (engine::RectTransform* rect = content.Get()) rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
}

int UIMap::UnfoldedCount() const {
    return static_cast<int>(std::count_if(groups.begin(), groups.end(), [](const auto& g) { return !g->isFold; }));
}

// --- Opening -----------------------------------------------------------------------------------------------------

void UIMap::OnBeginOpen(bool) {
    if (groups.empty()) return;
    AdvertsApi* adverts = Adverts();
    ADBannerOffset = adverts && adverts->CanShowBanner() ? kBannerOffset : 0;
    FindCurrentChapter();

    // Starts at the current group but early enough to fill the view: with ten groups, four in view
    // and current group 8, it starts at 6. With fewer groups than fit it starts at 0, and ShowCell
    // ignores the indices past the end.
    const int first = std::max(std::min(chapterOpenCount - perferShowChapterCount, curChapter2Group), 0);
    while (!chapterShowing.empty()) HideCell(chapterShowing.back());
    for (int i = first; i < first + perferShowChapterCount; ++i) ShowCell(i);

    // Has to run before curSelectedGroup is updated below, because it compares the two to decide
    // whether the group must take its containers.
    SelectedChaptersGroupWithLowMemory(curChapter2Group);
    for (auto& group : groups) {
        if (group->groupIndex != curChapter2Group) group->SetFoldState(true, false);
    }
    if (curChapter2Group >= 0 && curChapter2Group < chapterOpenCount) groups[static_cast<size_t>(curChapter2Group)]->SetFoldState(false, false);
    for (auto& group : groups) group->RefreshLock();
    curSelectedGroup = curChapter2Group;

    float y = 0;
    if (engine::GameObject* cell = curGroupUI.Get()) y = CellPosition(CommonMethod::TryParseInt(cell->Name()), UnFoldChapterIndex);
    const float height = scrollContentUnFoldH + ADBannerOffset;
    SetContentHeight(height);
    scrollContentFoldH = height - UIChapterGroup::kUnfoldExtra;
    LayoutCells();
    // Cancels a header scroll cut short when the map was last open; Update would otherwise pull
    // the view away from the position set here.
    startMove = false;
    moveSpeed = 0;
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(OpenScrollPosition(y, height, screenHeight));
}

void UIMap::OnOpened(bool) {
    if (AdvertsApi* adverts = Adverts()) adverts->SetBannerActive(true, "UIMap.OnOpened");
}

void UIMap::OnClosed() {
    PageBase::OnClosed();
    if (AdvertsApi* adverts = Adverts()) adverts->SetBannerActive(false, "UIMap.OnClosed");
}

// --- Groups ------------------------------------------------------------------------------------------------------

void UIMap::SelectedChaptersGroupWithLowMemory(int s) {
    if (!OpenMaxLevCfg) {
        Log::Error("can not fin current level data!");
        return;
    }
    if (s < 0 || s >= chapterOpenCount) return;
    UIChapterGroup& group = *groups[static_cast<size_t>(s)];
    if (s != curSelectedGroup) {
        // The group still selected keeps its containers, since the caller has yet to fold it. The
        // others give theirs back, and the new group then takes its own.
        for (auto& other : groups) {
            if (other->groupIndex != curSelectedGroup) other->ReleaseContainers();
        }
        group.TakeContainers(chapterConfigs);
    }
    int reached = 0;
    for (auto& chapter : group.uIChapters) {
        const int id = chapter->chapterConfig->Id;
        // With the player in chapter 12, chapters 10 and 11 are reached as finished, 12 as
        // finished only once all levels are done, and 13 is skipped.
        if (id > OpenMaxLevCfg->ChapterId) continue;
        chapter->Reach(id < OpenMaxLevCfg->ChapterId || FinishAllLevels());
        ++reached;
    }
    if (!group.uIChapters.empty()) {
        // The current group opens on its furthest reached chapter, any other on its first. This
        // relies on the group's chapters being in ascending Id order.
        const size_t tab = s == curChapter2Group && reached > 0 ? static_cast<size_t>(reached - 1) : 0;
        group.uIChapters[std::min(tab, group.uIChapters.size() - 1)]->Select();
    }
    curGroupUI = group.cell;
}

void UIMap::OnGroupHeaderClick(int g) {
    if (g < 0 || g >= chapterOpenCount) return;
    // Taken before any fold state changes, so that the scroll target can tell whether the
    // content's height has changed.
    const float oldH = scrollContentFoldH + UIChapterGroup::kUnfoldExtra * static_cast<float>(UnfoldedCount());
    UIChapterGroup& group = *groups[static_cast<size_t>(g)];
    if (g == curSelectedGroup) {
        group.SetFoldState(!group.isFold, true);
    } else {
        SelectedChaptersGroupWithLowMemory(g);
        if (curSelectedGroup >= 0 && curSelectedGroup < chapterOpenCount) {
            groups[static_cast<size_t>(curSelectedGroup)]->SetFoldState(true, true);
        }
        group.SetFoldState(false, true);
    }
    const float contentH = scrollContentFoldH + UIChapterGroup::kUnfoldExtra * static_cast<float>(UnfoldedCount());
    curSelectedGroup = g;
    SetContentHeight(contentH + ADBannerOffset);
    UnFoldChapterIndex = group.isFold ? -1 : g;
    StopRoutine(scrolling_);
    scrolling_ = StartRoutine(ScrollAfterHeader(contentH, oldH, g));
}

engine::Routine UIMap::ScrollAfterHeader(float contentH, float oldH, int g) {
    co_await engine::NextFrame();
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll || g < 0 || g >= chapterOpenCount) co_return;
    targetPosValue = HeaderScrollTarget(g, groups[static_cast<size_t>(g)]->isFold, contentH, oldH, screenHeight);
    // A signed step per frame: going from 0.8 to 0.5 in ten frames would be -0.03. The position is
    // read after the wait, so movement during that frame is included.
    moveSpeed = (targetPosValue - scroll->verticalNormalizedPosition()) / static_cast<float>(kScrollFrames);
    startMove = true;
}

void UIMap::OnLevelClick(const LevelConfig& row) {
    if (CommonMethod::IsPlayNewMainLevel() || CommonMethod::IsPlayDailyLevel()) ReportSink::Current().PutWordSwipe();
    if (DataManager::Player) DataManager::Player->PlayLevel = row.Id;
    if (auto* word = WordGameApi::IfInstalled()) word->InitLevel(row);
}

// --- Every frame -------------------------------------------------------------------------------------------------

void UIMap::Update() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!startMove || !scroll) return;
    const float position = scroll->verticalNormalizedPosition() + moveSpeed;
    // Stops at the target instead of overshooting: at 0.52 with a step of -0.03 and a target of
    // 0.5, the sum of 0.49 is raised to 0.5 and the scroll ends.
    const float next = moveSpeed > kEpsilon ? std::min(position, targetPosValue) : std::max(position, targetPosValue);
    scroll->SetVerticalNormalizedPosition(next);
    if (std::fabs(next - targetPosValue) < kEpsilon) {
        startMove = false;
        moveSpeed = 0;
    }
}

// Gives the cell's position relative to the view's top edge: positive above it, negative below. A
// missing view or cell reads as 0, which LateUpdate does not treat as out of view.
float UIMap::ViewY(const UIChapterGroup& group) const {
    engine::RectTransform* view = viewport.Get();
    engine::GameObject* cell = group.cell.Get();
    if (!view || !cell) return 0;
    const engine::Vec3 local = view->gameObject()->InverseTransformPoint(cell->Position());
    return local.y - view->GetRect().yMax();
}

// An unfolded cell, or one still playing its fold animation, must stay out of the pool. HideCell
// would deactivate it midway, and LayoutCells counts absent cells as folded.
bool UIMap::KeepsItsPlace(const UIChapterGroup& group) const {
    if (group.Height() > UIChapterGroup::kFoldHeight) return true;
    const engine::Animator* animator = group.ani.Get();
    if (!animator || !animator->IsActiveAndEnabled()) return false;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    return (state.IsName("ChapterGroup_On") || state.IsName("ChapterGroup_Off")) && state.normalizedTime < 1;
}

void UIMap::LateUpdate() {
    if (chapterShowing.empty()) return;
    // Indices are only collected during the two passes, because HideCell and ShowCell change the
    // list being walked.
    toHide_.clear();
    toShow_.clear();
    const float view = ViewportHeight();
    const size_t n = chapterShowing.size();
    // From the top: cells wholly above the view go back to the pool; a gap above the first cell that
    // stays brings the cell before it.
    int counted = 0;
    for (size_t k = 0; k < n && counted < 2; ++k) {
        const int i = chapterShowing[k];
        const UIChapterGroup& group = *groups[static_cast<size_t>(i)];
        const float y = ViewY(group), h = group.Height(), d = h / 2 + spacing;
        if (y > d) {
            if (!KeepsItsPlace(group)) toHide_.push_back(i);
            continue;
        }
        // The cell's top lies more than the spacing below the view's top, so the one before it is
        // due unless already listed. For cell 0 this asks for -1, which ShowCell ignores.
        if (y < -d && !(k != 0 && chapterShowing[k - 1] == i - 1)) toShow_.push_back(i - 1);
        ++counted;
    }
    // From the bottom, the mirror image.
    counted = 0;
    for (size_t k = n; k-- > 0 && counted < 2;) {
        const int i = chapterShowing[k];
        const UIChapterGroup& group = *groups[static_cast<size_t>(i)];
        const float y = ViewY(group), h = group.Height();
        if (y < -(h / 2 + spacing + view)) {
            if (!KeepsItsPlace(group)) toHide_.push_back(i);
            continue;
        }
        if (y > -(view - h / 2 - spacing) && !(k + 1 < n && chapterShowing[k + 1] == i + 1)) toShow_.push_back(i + 1);
        ++counted;
    }
    // Hiding comes first, as it returns cells to the pool, the only place ShowCell takes them
    // from. An index collected by both passes is ignored the second time.
    for (int i : toHide_) HideCell(i);
    for (int i : toShow_) ShowCell(i);
    LayoutCells();
}

void UIMap::ShowCell(int i) {
    if (i < 0 || i >= chapterOpenCount) return;
    UIChapterGroup& group = *groups[static_cast<size_t>(i)];
    engine::GameObject* cell = group.cell.Get();
    if (!cell || cell->Parent() != poolTrans.Get()) return;
    // Inserting at the sorted place keeps the indices ascending, which LateUpdate's neighbour
    // tests and LayoutCells depend on.
    auto at = std::lower_bound(chapterShowing.begin(), chapterShowing.end(), i);
    if (at != chapterShowing.end() && *at == i) return;
    const bool beforeOthers = at != chapterShowing.end();
    // The 2 allows for the title and the template cell, which also sit under the content. Adding 4
    // between 3 and 5 gives 1 + 2 = 3. It is worked out before the insert, which invalidates the
    // iterator.
    const int sibling = static_cast<int>(at - chapterShowing.begin()) + 2;
    chapterShowing.insert(at, i);
    cell->SetParent(content->gameObject(), false);
    if (beforeOthers) cell->SetSiblingIndex(sibling);
    cell->SetActive(true);
    cell->SetLocalScale({1, 1, 1});
    if (engine::RectTransform* rect = group.Rect()) rect->SetAnchoredPosition({content->Width() / 2, CellPosition(i, UnFoldChapterIndex)});
    if (i == UnFoldChapterIndex) group.SetFoldState(false, false);
}

void UIMap::HideCell(int i) {
    auto at = std::find(chapterShowing.begin(), chapterShowing.end(), i);
    if (at == chapterShowing.end()) return;
    chapterShowing.erase(at);
    engine::GameObject* cell = groups[static_cast<size_t>(i)]->cell.Get();
    if (!cell) return;
    cell->SetParent(poolTrans.Get(), false);
    cell->SetSiblingIndex(0);
    cell->SetActive(false);
    cell->SetLocalScale({0, 0, 0});
}

void UIMap::LayoutCells() {
    float bottom = 0;  // distance of the previous cell's bottom below the content's top
    int previous = -1;
    for (int i : chapterShowing) {
        UIChapterGroup& group = *groups[static_cast<size_t>(i)];
        engine::RectTransform* rect = group.Rect();
        if (!rect) continue;
        const float h = group.Height();
        // Cells missing from the list are counted at folded height, which holds because
        // KeepsItsPlace keeps taller ones listed. After cell 3, cell 6 leaves two pitches for
        // cells 4 and 5. Actual heights are used for listed cells, so those below follow a fold as
        // it plays.
        const float cellTop = previous < 0 ? top + kCellPitch * static_cast<float>(i)
                                           : bottom + spacing + kCellPitch * static_cast<float>(i - previous - 1);
        const float y = -(cellTop + h / 2);
        const engine::Vec2 at = rect->AnchoredPosition();
        if (std::fabs(at.y - y) > 0.01f) rect->SetAnchoredPosition({at.x, y});
        bottom = cellTop + h;
        previous = i;
    }
}

}  // namespace lexora
