/*
 * Draws the tower map and plays what changed since the last visit. OnBeginOpen builds the floors,
 * gifts and bubbles, and OnOpened then chooses a path by the SuccessContinue constant. The value 2
 * hands out all pending rewards together; other values move the balloon from the cached floor to
 * the current one and then hand out one pending floor. The cached floor and failure count in
 * TowerTopManager are what the player last saw, so they are read before they are overwritten.
 * CollectFloor grants the rewards before the reward page opens, and that page is told not to add
 * them again.
 */
#include "tile/UITowerTop.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/render/Camera.h"
#include "events/cards/CardCollectionApi.h"
#include "ui/framework/messages/Popup.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/TileGameManager.h"
#include "tile/TowerTopManager.h"
#include "tile/UIMapSection.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

// Null while there is no hub or it has no tower, so callers check the result.
TowerTopManager* Tower() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    return hub ? hub->towerTop.get() : nullptr;
}

int SuccessContinue() { return CommonMethod::TryParseInt(ConstantData::Instance()->GetConstantData(ConstantID::E_TileGameSuccessContinue)); }

// Marks a floor collected and grants its rewards with their rows, all in one archive transaction: a
// kill keeps both or neither.
void CollectFloor(TowerTopManager& tower, int floor, const std::vector<PropLocalData>& rewards) {
    SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
    // The floor is marked even when its reward list is empty. The loop in CheckGetIsAllReward
    // relies on this mark to get past such a floor.
    std::vector<int> opened = tower.RewardsOpened();
    opened.push_back(floor);
    tower.SetRewardsOpened(opened);
    if (rewards.empty()) return;
    // Floor 10 gives "TowerTop_10", used for both the analytics rows and the grant.
    const std::string source = "TowerTop_" + std::to_string(floor);
    for (const PropLocalData& item : rewards) {
        AnalyticsApi::Current().PutTileGetReward("Tile_LevelMap", source, static_cast<int>(CommonMethod::GetItemType(item.Id)), item.Id,
                                                 item.Count, 0);
    }
    CommonMethod::AddItems(rewards, PropFrom::TowerTop, true, false, true, source, "", true, 0, false);
}

bool IsCardPack(int id) { return CommonMethod::GetItemType(id) == ItemType::CollectionEvent_CardPack; }

// Card packs are handed out only while the card event collects; the tower's own lists lose them.
void FilterCardPacks(std::vector<PropLocalData>& list) {
    if (!CardCollectionApi::Current().IsOpening()) std::erase_if(list, [](const PropLocalData& item) { return IsCardPack(item.Id); });
}

}  // namespace

// Works on a copy, so the lists that were granted stay whole. Medals are dropped, and so are
// themes for which theme infos exist; a floor whose list ends up empty keeps its key.
std::map<int, std::vector<PropLocalData>> UITowerTop::PerFloorShown(std::map<int, std::vector<PropLocalData>> floors) {
    for (auto& [floor, list] : floors) {
        std::erase_if(list, [](const PropLocalData& item) {
            const ItemType type = CommonMethod::GetItemType(item.Id);
            return type == ItemType::Medal || (type == ItemType::Theme && !GameRewardParam::GetThemeInfos({item.Id}).empty());
        });
    }
    return floors;
}

// --- Balloon ----------------------------------------------------------------------------------------

void Balloon::SetCount(int pFailureNumber, int pCacheNumber) {
    // The first argument is how many balloons remain and the second how many to start from.
    // SetCount(1, 3) shows three and bursts two; equal arguments burst none.
    number = pCacheNumber;
    breakNumber = pCacheNumber - pFailureNumber;
    if (engine::Animator* a = anim.Get()) {
        a->SetInteger("Number", number);
        a->SetInteger("BreakNumber", breakNumber);
    }
}

void Balloon::ReOpen() {
    // Shows three whole balloons, a number fixed here. BalloonMove calls this after it has put the
    // cached failure count back to the maximum.
    number = 3;
    breakNumber = 0;
    if (engine::Animator* a = anim.Get()) {
        a->SetInteger("Number", 3);
        a->SetInteger("BreakNumber", 0);
    }
}

// --- The page ---------------------------------------------------------------------------------------

void UITowerTop::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = helpBtn.Get()) b->onClick.AddListener(this, [] { PageManager::Instance()->OpenUI(kRulePage); });
    if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(this, [this] { Close(); });
    if (engine::Button* b = startBtn.Get()) b->onClick.AddListener(this, [] { TileGameManager::Instance()->EnterLevel(); });
}

// Floors count from 1, and floor 0 or below is the ground at height 0. With startHeight 300 and
// nodeInterval 200, floor 3 lies at 300 + 2 * 200 = 700.
float UITowerTop::FloorHeight(int floor) const { return floor <= 0 ? 0 : startHeight + nodeInterval * static_cast<float>(floor - 1); }

float UITowerTop::ContentHeight() const {
    TowerTopManager* tower = Tower();
    const int floors = tower ? tower->totalLevel : 0;
    // The height of the top floor plus 600. The max keeps a tower without floors from subtracting
    // an interval.
    return startHeight + nodeInterval * static_cast<float>(std::max(0, floors - 1)) + 600;
}

float UITowerTop::GetScrollValue(int floor) const {
    if (floor <= 0) return 0;
    // With a content height of 3500 the range is 2000: a floor at height 1750 gives (1750 - 750) /
    // 2000 = 0.5, and one at 500 is clamped to 0. Content of 1500 or less has no range, and
    // returning 0 then also avoids a division by zero.
    const float range = ContentHeight() - 1500;
    if (range <= 0) return 0;
    return std::clamp((FloorHeight(floor) - 750) / range, 0.0f, 1.0f);
}

bool UITowerTop::CheckReward() const {
    TowerTopManager* tower = Tower();
    return tower && tower->NeedGetReward();
}

void UITowerTop::SetBtnIsShow(bool shown) {
    engine::Button* button = startBtn.Get();
    engine::CanvasGroup* group = startBtnGroup.Get();
    // Hiding takes effect at once. Showing fades in over half a second, and the button accepts
    // clicks only when the fade has ended; without a group it does so immediately.
    if (!shown) {
        if (group) group->alpha = 0;
        if (button) button->SetInteractable(false);
        return;
    }
    if (group) {
        engine::Tweens::Fade(group, 1, 0.5f).OnComplete([this] {
            if (engine::Button* b = startBtn.Get()) b->SetInteractable(true);
        });
    } else if (button) {
        button->SetInteractable(true);
    }
}

void UITowerTop::ScrollTo(float value, float duration) {
    engine::ScrollRect* scroll = mapScrollRect.Get();
    if (!scroll) return;
    // Records the target, not the position reached, so it holds the end value while the tween is
    // still running.
    lastVisit.scrollTo = value;
    if (duration <= 0) {
        scroll->SetVerticalNormalizedPosition(value);
        return;
    }
    engine::Tweens::To([scroll] { return scroll->verticalNormalizedPosition(); },
                       [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, value, duration)
        .SetTarget(scroll);
}

void UITowerTop::CreateCloud() {
    // Clouds go under cloudRoot if it is set, otherwise under the map's root.
    engine::GameObject* parent = cloudRoot ? cloudRoot.Get() : root.Get();
    if (!parent || clouds.empty()) return;
    const float height = ContentHeight();
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* original = clouds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clouds.size())))].Get();
        if (!original) continue;
        engine::GameObject* cloud = engine::Instantiate(original, parent);
        cloud->SetActive(true);
        // Whatever is instantiated for the map must be added to built_, or the next Build would
        // leave it in the scene.
        built_.push_back(cloud);
        if (auto* rect = engine::RectTransform::Of(cloud)) {
            // For a content height of 5000, y falls between -1000 and 2500.
            rect->SetAnchoredPosition({engine::Random::Range(-270.0f, 540.0f), engine::Random::Range(1500 - height / 2, height / 2)});
        }
        const float scale = engine::Random::Range(1.0f, 2.0f);
        cloud->SetLocalScale({scale, scale, 1});
    }
}

void UITowerTop::Build() {
    TowerTopManager* tower = Tower();
    // A build replaces everything the last one made.
    for (engine::GameObject* made : built_) engine::Destroy(made);
    // The lists and maps below refer to objects just destroyed, so they are emptied together with
    // built_.
    built_.clear();
    floorList.clear();
    giftAnim.clear();
    popups.clear();
    // Checked after the clearing, so without a tower the old map is gone and the page stays empty.
    if (!tower) return;
    const int floors = tower->totalLevel;
    if (engine::ScrollRect* scroll = mapScrollRect.Get()) {
        // The content must have the same height that GetScrollValue computes with, or the scroll
        // values would miss their floors.
        if (engine::RectTransform* content = scroll->content.Get()) content->SetSizeDelta({content->SizeDelta().x, ContentHeight()});
    }
    CreateCloud();
    // Rounded up so the trunk reaches the top: startHeight 300, nodeInterval 200, 10 floors and
    // treeHeight 500 give 2300 / 500 = 4.6, so 5 segments. A treeHeight of 0 gives none instead of
    // dividing by zero.
    treeSegments = treeHeight > 0 ? static_cast<int>(std::ceil((startHeight + nodeInterval * static_cast<float>(floors)) / treeHeight)) : 0;
    if (treeNode && treeRoot) {
        for (int i = 0; i < treeSegments; ++i) {
            engine::GameObject* segment = engine::Instantiate(treeNode.Get(), treeRoot.Get());
            segment->SetActive(true);
            if (auto* rect = engine::RectTransform::Of(segment)) rect->SetAnchoredPosition({0, treeHeight * static_cast<float>(i)});
            built_.push_back(segment);
        }
    }
    const std::vector<int> opened = tower->RewardsOpened();
    // Floors are added in order from 1, so floor k sits at floorList[k - 1]. A missing floor
    // template or parent skips the loop, gifts included.
    for (int k = 1; k <= floors && floorNode && floorRoot; ++k) {
        const float y = FloorHeight(k);
        engine::GameObject* marker = engine::Instantiate(floorNode.Get(), floorRoot.Get());
        marker->SetActive(true);
        marker->SetName("Floor" + std::to_string(k));
        if (auto* rect = engine::RectTransform::Of(marker)) rect->SetAnchoredPosition({floorDefaultCenterX, y});
        if (auto* label = marker->GetComponentInChildren<engine::Text>()) label->SetText(std::to_string(k));
        floorList.push_back(marker);
        built_.push_back(marker);
        const bool rewardFloor = std::find(tower->rewardFloor.begin(), tower->rewardFloor.end(), k) != tower->rewardFloor.end();
        if (marker->ChildCount() > 1) marker->GetChild(1)->SetActive(rewardFloor);
        if (!rewardFloor) continue;
        engine::GameObject* under = root && root->ChildCount() > 0 ? root->GetChild(0) : root.Get();
        if (branch && under) {
            engine::GameObject* twig = engine::Instantiate(branch.Get(), under);
            twig->SetActive(true);
            if (auto* rect = engine::RectTransform::Of(twig)) rect->SetAnchoredPosition({300, y - 240});
            built_.push_back(twig);
        }
        auto listed = tower->rewards.find(k);
        // A reward floor with no listed rewards keeps its marker and branch but gets no gift box.
        if (listed == tower->rewards.end() || !gift) continue;
        // This shortens the tower's own list. DelayCheckReward later grants from that list without
        // filtering it again.
        FilterCardPacks(listed->second);
        engine::GameObject* box = engine::Instantiate(gift.Get(), floorRoot.Get());
        box->SetActive(true);
        box->SetName("Gift" + std::to_string(k));
        if (auto* rect = engine::RectTransform::Of(box)) rect->SetAnchoredPosition({250, y - 80});
        built_.push_back(box);
        const bool collected = std::find(opened.begin(), opened.end(), k) != opened.end();
        if (auto* animator = box->GetComponent<engine::Animator>()) {
            giftAnim[k] = animator;
            // 1 means opened and 2 not yet opened; DelayCheckReward sets 1 to open the gift. The
            // top floor has its own parameter and its own end state.
            animator->SetInteger(k == floors ? "SpecialOpen" : "NormalOpen", collected ? 1 : 2);
            // A collected gift shows its opened end state at once.
            if (collected) animator->Play(k == floors ? "Open02" : "Open03", -1, 1);
        }
        if (engine::GameObject* openedLook = box->FindChild("Opened")) openedLook->SetActive(collected);
        if (auto* bubble = box->GetComponentInChildren<Popup>(true)) {
            bubble->SetReward(k, listed->second, BubbleOffset(listed->second.size()));
            bubble->Hide(false);
            popups[k] = bubble;
            // A collected gift keeps its bubble shut.
            if (auto* button = box->GetComponent<engine::Button>(); button && !collected) {
                button->onClick.AddListener(this, [bubble] { ToggleBubble(bubble); });
            }
        }
    }
}

void UITowerTop::ShowAllBubbles() {
    for (auto& [floor, bubble] : popups) {
        if (bubble) bubble->Show(false);
    }
}

void UITowerTop::OnPointerDown(engine::PointerEventData&) {
    // A press closes the open bubbles, except during the first-visit tour, which shows them on
    // purpose.
    if (isFirstAni) return;
    for (auto& [floor, bubble] : popups) {
        if (bubble) bubble->Hide(false);
    }
}

void UITowerTop::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    TileGameManager* hub = TileGameManager::Instance();
    if (UICountDown* c = timeCountDown.Get()) c->Show(hub->EndDateTime(), {}, false, "Finished");
    // Build sets the content height, so it has to run before the scroll position is set.
    Build();
    ScrollTo(0, 0);
}

void UITowerTop::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    // The start button stays hidden until a path below brings it back: at once for the value 2,
    // otherwise at the end of DelayCheckReward or, on a first visit, of FirstVisit.
    SetBtnIsShow(false);
    isFirstAni = false;
    // Cleared before the routines start, because they record their results in it; the scroll made
    // in OnBeginOpen is dropped with it.
    lastVisit = {};
    TowerTopManager* tower = Tower();
    if (!tower) return;
    if (SuccessContinue() == 2) {
        StartRoutine(CheckGetIsAllReward());
        SetBtnIsShow(true);
        return;
    }
    // The balloon reads the floor of the last visit before it is replaced by the current one.
    StartRoutine(BalloonMove(std::make_shared<InputLockGuard>()));
    // Must stay after the start of BalloonMove, which copies the cached floor into a local before
    // its first wait. The next visit compares against the floor stored here.
    tower->SetCacheFloor(tower->CurrentFloor());
    if (tower->IsFirst()) StartRoutine(FirstVisit());
}

engine::Routine UITowerTop::FirstVisit() {
    // Set before the bubbles appear so that OnPointerDown leaves them open.
    isFirstAni = true;
    ShowAllBubbles();
    InputLockGuard lock;
    // Jumps to the top and then slides to the bottom in four seconds; the wait below has the same
    // length as the slide.
    ScrollTo(1, 0);
    ScrollTo(0, 4);
    co_await engine::WaitSeconds(4);
    // Written after the tour has run through, so a tour cut short leaves the flag as it was.
    UPlayerPrefs::SetBool(TowerTopManager::kFirst, false);
    isFirstAni = false;
    SetBtnIsShow(true);
}

// The shared lock keeps input blocked across the waits until DelayCheckReward releases it. If the
// routine ends early, its reference goes with it.
engine::Routine UITowerTop::BalloonMove(std::shared_ptr<InputLockGuard> lock) {
    TowerTopManager* tower = Tower();
    if (!tower) co_return;
    // Both floors are read before any wait, because OnOpened replaces the cached one right after
    // starting this routine.
    const int cur = tower->CurrentFloor();
    const int cache = tower->CacheFloor();
    ScrollTo(GetScrollValue(cache), 0);
    Balloon* b = balloon.Get();
    auto* basket = b ? engine::RectTransform::Of(b->gameObject()) : nullptr;
    // A balloon on floor 0 hangs at kRestHeight, not at the ground height FloorHeight would
    // return.
    auto balloonY = [this](int floor) { return floor > 0 ? FloorHeight(floor) : kRestHeight; };
    if (basket) basket->SetAnchoredPosition({basket->AnchoredPosition().x, balloonY(cache)});
    const int live = tower->failureNumber;
    const int shown = tower->CacheFailureNumber();
    // Starts from the count last shown with nothing burst, so that the player sees the change.
    if (b) b->SetCount(shown, shown);
    if (live != shown) {
        co_await engine::WaitSeconds(1);
        if (shown >= live) {
            // With 3 shown and 1 live this keeps three balloons on display and bursts two of them.
            if (b) b->SetCount(live, shown);
        } else {
            // The allowance was refilled by a fall: every balloon bursts, then the full set comes back.
            if (b) b->SetCount(0, shown);
            co_await engine::WaitSeconds(1);
            if (b) b->SetCount(live, tower->maxFailurNumber);
        }
        // Stored once the change has been played, so the next opening does not play it again.
        tower->SetCacheFailureNumber(live);
    }
    if (cur == cache && live == 0) {
        // Only with an allowance of none: the empty count is refilled here.
        tower->SetFailureNumber(tower->maxFailurNumber);
        tower->SetCacheFailureNumber(tower->maxFailurNumber);
        co_await engine::WaitSeconds(1);
        if (b) b->ReOpen();
    } else if (cur != cache) {
        // From cached floor 9 to current floor 4 counts as a fall, from 4 to 6 as a climb. Both
        // move the balloon and the map; a fall also restores the full set.
        const bool back = cur < cache;
        lastVisit.moved = true;
        lastVisit.fell = back;
        // The balloon arrives after 0.8 seconds and the map after 1, so both are at rest when the
        // first wait ends.
        if (basket) engine::Tweens::AnchorPos(basket, {basket->AnchoredPosition().x, balloonY(cur)}, 0.8f);
        ScrollTo(GetScrollValue(cur), 1);
        co_await engine::WaitSeconds(1);
        // The cached count is raised to the maximum to match the full set that ReOpen shows a
        // second later.
        if (back) tower->SetCacheFailureNumber(tower->maxFailurNumber);
        co_await engine::WaitSeconds(1);
        if (back && b) b->ReOpen();
    }
    // The lock is moved on, so input stays blocked without a gap until the reward step is done
    // with it.
    co_await DelayCheckReward(std::move(lock));
}

engine::Routine UITowerTop::DelayCheckReward(std::shared_ptr<InputLockGuard> lock) {
    TowerTopManager* tower = Tower();
    // 0 means nothing is pending, which is unambiguous because floors count from 1.
    const int floor = tower ? tower->FirstPendingReward() : 0;
    if (!tower || floor == 0) {
        lock.reset();
        // On a first visit FirstVisit brings the button back itself; showing it here would put it
        // up in the middle of the tour.
        if (!tower || !tower->IsFirst()) SetBtnIsShow(true);
        co_return;
    }
    // Collected and granted in one step: the reward page that follows only shows it.
    const auto it = tower->rewards.find(floor);
    // A copy, because the list is needed again for the reward page after two waits.
    const std::vector<PropLocalData> rewards = it == tower->rewards.end() ? std::vector<PropLocalData>{} : it->second;
    // Done before the first wait, so closing the page during the animation loses no reward.
    CollectFloor(*tower, floor, rewards);
    lastVisit.handedFloor = floor;
    co_await engine::WaitSeconds(0.8f);
    // Build may have made no animated gift for this floor. The opening is then skipped, but the
    // reward has already been granted.
    if (auto found = giftAnim.find(floor); found != giftAnim.end() && found->second) {
        found->second->SetEnabled(true);
        found->second->SetInteger(floor == tower->totalLevel ? "SpecialOpen" : "NormalOpen", 1);
    }
    co_await engine::WaitSeconds(0.8f);
    // Released before the reward page opens, so this routine no longer blocks input there.
    lock.reset();
    if (rewards.empty()) {
        Log::Error("can not find towertop rewards, curfloor:" + std::to_string(floor));
    } else {
        GameRewardParam param(rewards, PropFrom::TowerTop, 0);
        // CollectFloor has already added the items, so the page must not add them a second time.
        param.needAddProp = false;
        param.customSource = "TowerTop_" + std::to_string(floor);
        PageManager::Instance()->OpenUI("GameReward", param);
    }
    // One floor is handed out per visit on this path; any further pending floor waits for the next
    // opening.
    SetBtnIsShow(true);
}

engine::Routine UITowerTop::CheckGetIsAllReward() {
    TowerTopManager* tower = Tower();
    if (!tower) co_return;
    // This path plays no journey: floor and failure count are cached as they stand, and map and
    // balloons go straight to the current state.
    tower->SetCacheFloor(tower->CurrentFloor());
    ScrollTo(GetScrollValue(tower->CurrentFloor()), 0);
    tower->SetCacheFailureNumber(tower->failureNumber);
    if (Balloon* b = balloon.Get()) b->SetCount(tower->failureNumber, tower->failureNumber);
    std::vector<PropLocalData> total;
    std::map<int, std::vector<PropLocalData>> perFloor;
    // Asks for the first pending floor again after each grant. The loop ends only because
    // CollectFloor marks that floor, so the mark must not be skipped for any floor.
    for (int floor = tower->FirstPendingReward(); floor != 0; floor = tower->FirstPendingReward()) {
        const auto it = tower->rewards.find(floor);
        // Build filters a floor's list only when it makes a gift box for it, so the list is
        // filtered here as well before the grant.
        if (it != tower->rewards.end()) FilterCardPacks(it->second);
        // Each floor is granted under its own source in the step that marks it collected.
        CollectFloor(*tower, floor, it == tower->rewards.end() ? std::vector<PropLocalData>{} : it->second);
        // A floor with nothing to give has still been marked collected; it is just left out of
        // what the page shows.
        if (it == tower->rewards.end() || it->second.empty()) continue;
        perFloor[floor] = it->second;
        total.insert(total.end(), it->second.begin(), it->second.end());
    }
    // Merging affects only what is shown, since the items were granted floor by floor above.
    total = CommonMethod::MergePropList(total);
    lastVisit.total = total;
    lastVisit.perFloor = PerFloorShown(perFloor);
    // With nothing to show, the routine ends after one frame and no reward page opens.
    if (total.empty()) {
        co_await engine::NextFrame();
        co_return;
    }
    co_await engine::WaitSeconds(1);
    GameRewardParam param(total, PropFrom::TowerTop, 0);
    param.needAddProp = false;
    param.customSource = "TowerTop_" + std::to_string(tower->CurrentFloor());
    // The per-floor lists lack the medals and themes that PerFloorShown removed, while the merged
    // total still has them.
    param.propDic = lastVisit.perFloor;
    PageManager::Instance()->OpenUI("GameReward", param);
}

// --- TreeNode ---------------------------------------------------------------------------------------

void TreeNode::Init(int pLevel) {
    level = pLevel;
    if (engine::Text* text = floor.Get()) text->SetText(std::to_string(pLevel));
    TowerTopManager* tower = Tower();
    if (Popup* bubble = popup.Get(); bubble && tower) {
        if (auto it = tower->rewards.find(pLevel); it != tower->rewards.end()) bubble->SetReward(pLevel, it->second, 0.0f);
    }
    // Each call adds another listener, and two would toggle the bubble twice per click, so call
    // Init once per node.
    if (engine::Button* b = rewardBtn.Get()) b->onClick.AddListener(this, [this] { PreviewRewards(); });
}

engine::Vec3 TreeNode::GetPos(engine::GameObject* space) const {
    // Measures from the floor label, or from the node itself when there is none. Without a space
    // the world position is returned.
    const engine::GameObject* text = floor ? floor->gameObject() : gameObject();
    return space ? space->InverseTransformPoint(text->Position()) : text->Position();
}

engine::Vec2 TreeNode::GetAnchorPos(engine::RectTransform* target) const {
    // Prefers rect, then the floor label, then the node itself. The position goes from world to
    // screen and then into the target's local space, both with the main camera; without a target
    // the default Vec2 is returned.
    const engine::GameObject* text = rect ? rect->gameObject() : floor ? floor->gameObject() : gameObject();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, text->Position());
    engine::Vec2 local;
    if (target) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(target, screen, camera, &local);
    return local;
}

void TreeNode::SetReward() {
    // Swaps the plain look for the reward look; nothing in this class swaps it back.
    if (rewardImage) rewardImage->SetActive(true);
    if (normalImage) normalImage->SetActive(false);
}

void TreeNode::ShowCheckPoint() {
    if (checkPoint) checkPoint->SetActive(true);
}

void TreeNode::PreviewRewards() { ToggleBubble(popup.Get()); }

}  // namespace lexora
