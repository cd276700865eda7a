/*
 * Builds one section of up to ten level nodes on the level map and keeps their looks and taps in
 * step with the hub's progress. The section's Init places it, picks the slot positions and creates
 * the nodes; a refresh then chooses the lock look, gift look and tap action of each node from the
 * current level, the furthest level reached and the opened gifts. Claiming a gift stores the claim
 * together with its items and calls back into the section, so the nodes are redrawn from the
 * stored state.
 */
#include "tile/UIMapSection.h"

#include <algorithm>
#include <memory>
#include <set>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "engine/Split.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/cards/CardCollectionApi.h"
#include "ui/framework/pages/UIMapReplayPopupParam.h"
#include "tile/TileGameManager.h"
#include "tile/TowerTopManager.h"
#include "tile/UITileGameStart.h"
#include "ui/framework/messages/Popup.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/RewardItem.h"
#include "tile/TileApi.h"

namespace lexora {

namespace {

constexpr const char* kClearedText = "You've already cleared this level.";
constexpr const char* kNotReachedText = "Adventure not reached.";
constexpr int kAcornType = 41;
constexpr int kCardPackType = 42;

TileGameManager& Hub() { return *TileGameManager::Instance(); }

void Show(const engine::Handle<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

bool InList(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Shared tap action for the current level: once all levels are finished there is nothing to enter,
// so the player gets a message instead.
void Play() {
    if (Hub().AllLevelFinished()) {
        engine::Debug::Log("All  Level  Finished!");
        Toast::Instance()->ShowMessage(kClearedText, 2.5f);
        return;
    }
    Hub().EnterLevel();
}

}  // namespace

// Reads the stored stars by level index, so {"12":3} gives level 12 three stars. Empty text,
// malformed JSON and anything but an object give an empty map, and entries whose value is not a
// whole number are passed over.
std::map<int, int> RewardsAlreadyGet() {
    std::map<int, int> stars;
    const std::string text = UPlayerPrefs::GetString(TileGameManager::kLevelRewards);
    if (text.empty()) return stars;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return stars;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_number_integer()) stars[CommonMethod::TryParseInt(it.key())] = it.value().get<int>();
    }
    return stars;
}

// --- UIMapItem --------------------------------------------------------------------------------------

void UIMapItem::Init(int levelIndex, engine::Vec2 position, int sectionId, const TileLevelConfig& config) {
    // A second run is refused, since it would add another click listener and one press would run
    // the tap action twice.
    if (isInitialized) {
        Log::Error("UIMapSection: already initialised");
        return;
    }
    itemType = static_cast<MapItemType>(itemTypeValue);
    LevelIndex = levelIndex;
    itemLocalPosition = position;
    SectionId = sectionId;
    LevelConfig = config;
    gameObject()->SetName(std::to_string(levelIndex));
    if (auto* rect = engine::RectTransform::Of(gameObject())) {
        rect->SetAnchoredPosition(position);
    } else {
        gameObject()->SetLocalPosition(engine::Vec3(position.x, position.y, 0));
    }
    if (engine::Text* text = levelName.Get()) text->SetText(std::to_string(levelIndex));
    // The button is wired once, to Tap. Later refreshes swap the stored action and never touch the
    // listener.
    if (engine::Button* b = button.Get()) b->onClick.AddListener(this, [this] { Tap(); });
    isInitialized = true;
    // Starts without stars; a caller that knows the real number must set it after Init, or this
    // line would wipe it.
    SetStar(0);
    SetShowRewardItem();
}

// The first three children are a group that goes on with the first star and is not switched off
// here. From the fourth child on there is one child per star: with n = 2, children 3 and 4 are on
// and child 5 is off.
void UIMapItem::SetStar(int n) {
    star = starCount = n;
    engine::GameObject* root = starRoot.Get();
    if (!root) return;
    const std::vector<engine::GameObject*> children = root->Children();
    for (size_t k = 0; k < children.size(); ++k) {
        if (k < 3) {
            if (n >= 1) children[k]->SetActive(true);
        } else {
            children[k]->SetActive(static_cast<int>(k) - 3 < n);
        }
    }
}

void UIMapItem::SetState(ItemState state) {
    // Switches all four looks off and restores their scale before one is chosen, so two looks
    // cannot remain on together. The two "add" looks are not switched on again by this method.
    for (auto* look : {&unlockState, &lockState, &addUnlockState, &addLockState}) {
        if (!*look) continue;
        (*look)->SetActive(false);
        (*look)->SetLocalScale(engine::Vec3::One());
    }
    isUnlock = false;
    if (state == ItemState::Lock) {
        Show(lockState, true);
    } else {
        Show(unlockState, true);
        isUnlock = true;
    }
}

// The animated way to unlock: unlike SetState it enables the animator, and it does nothing on a
// node that is already unlocked.
void UIMapItem::UnlockLevel() {
    if (isUnlock) return;
    Show(lockState, false);
    Show(unlockState, true);
    if (engine::Animator* animator = unlockAnimator.Get()) animator->SetEnabled(true);
    isUnlock = true;
}

// Turns the position inside the section into one on the whole map: a node at y 486 in section 2
// lies at 486 plus two section heights.
engine::Vec2 UIMapItem::GetLevelPosition() const {
    return {itemLocalPosition.x, itemLocalPosition.y + static_cast<float>(SectionId) * UIMapSection::kSectionHeight};
}

// Picks the level rewards worth previewing above the node. This is a list of icons to draw, not of
// items to grant, hence the count of 0 in each entry.
std::vector<PropLocalData> UIMapItem::GetReward() const {
    std::vector<PropLocalData> list;
    const bool cardsCollecting = CardCollectionApi::Current().IsOpening();
    for (std::string_view piece : engine::Split(LevelConfig.LevelReward(), ';')) {
        if (piece.empty()) continue;
        // Takes the id before the comma, so "7,2;9,1" yields 7 and 9. A piece without a comma is
        // used whole, because find then returns npos.
        const int id = CommonMethod::TryParseInt(piece.substr(0, piece.find(',')));
        const int type = static_cast<int>(CommonMethod::GetItemType(id));
        // The first type shows on add levels alone, the second just while the card collection is
        // open, so the same level can preview different icons at different times.
        if ((LevelConfig.IsAddLevel() == 1 && type == kAcornType) || (cardsCollecting && type == kCardPackType)) {
            list.emplace_back(id, 0);
        }
    }
    return list;
}

void UIMapItem::SetShowRewardItem() {
    const std::vector<PropLocalData> list = GetReward();
    if (!list.empty()) {
        if (auto* rect = popup ? engine::RectTransform::Of(popup.Get()) : nullptr) {
            // The bubble grows with its content: three rewards make it three cell widths plus 11
            // wide, at a fixed height of 54.
            rect->SetSizeDelta({static_cast<float>(list.size()) * static_cast<float>(cellwidth) + 11, 54});
        }
        if (engine::GameObject* bg = bglayout.Get()) {
            const std::vector<engine::GameObject*> slots = bg->Children();
            // Turns on as many background slots as there are rewards; rewards beyond the number of
            // slots get no background.
            for (size_t i = 0; i < slots.size(); ++i) slots[i]->SetActive(i < list.size());
        }
        if (engine::GameObject* root = layout.Get()) {
            // The old icons are removed first, so that a repeated call does not pile new ones on
            // top of them.
            for (engine::GameObject* child : root->Children()) engine::Destroy(child);
            for (const PropLocalData& entry : list) {
                engine::GameObject* icon = ResourcesManager::Instance()->Instantiate(kPreviewTemplate, root);
                if (auto* item = icon ? icon->GetComponent<RewardItem>() : nullptr) {
                    item->SetDataWithScale(entry, 0.15f, true, false);
                    item->FitIconToHolder();
                    item->DisableGray();
                }
            }
        }
    }
    SetIsShowRewardRoot(!list.empty());
}

void UIMapItem::SetIsShowRewardRoot(bool shown) { Show(popup, shown); }

// Replaces the earlier action despite its name, so a tap runs one action. The kind is stored
// beside it to tell which one is bound, since a std::function cannot be compared with another.
void UIMapItem::AddOnClickListener(MapTap kind, std::function<void()> action) {
    tapKind = kind;
    tapAction_ = std::move(action);
}

void UIMapItem::Tap() {
    // A copy: the action may rebind the node.
    if (auto action = tapAction_) action();
}

// --- UIMapItemCheck ---------------------------------------------------------------------------------

void UIMapItemCheck::InitRewards(engine::GameObject* sectionTransform) {
    // Needs the item type and level configuration that Init stores, so it must run after it. Add
    // levels take their gift from a different column than checkpoints.
    rewards = CommonMethod::ParsePropListString(
        itemType == MapItemType::AddLevel ? LevelConfig.AddLevelReward() : LevelConfig.CheckpointReward(), ',', ';');
    if (Popup* bubble = UITileGamePopup.Get()) bubble->SetReward(LevelConfig.Id(), rewards, sectionTransform);
}

void UIMapItemCheck::SetGiftState(GiftState state) {
    if (!IsCheckNode()) return;
    giftState = state;
    if (Popup* bubble = UITileGamePopup.Get()) bubble->Hide(false);
    // All four looks go off before one is lit. DotShow matches none of the tests below and leaves
    // them off, and the opening look is shown by ClaimRoutine instead.
    for (auto* look : {&giftLock, &giftUnlock, &giftOpened, &giftOpen}) Show(*look, false);
    if (state == GiftState::Lock) Show(giftLock, true);
    if (state == GiftState::Unlock) Show(giftUnlock, true);
    if (state == GiftState::Opened) Show(giftOpened, true);
}

// Changes the bubble according to what it reports itself, so it stays right when SetGiftState has
// hidden it in between.
void ToggleBubble(Popup* bubble) {
    if (!bubble) return;
    if (bubble->IsShowing()) {
        bubble->Hide(false);
    } else {
        bubble->Show(false);
    }
}

void UIMapItemCheck::PreviewRewards() { ToggleBubble(UITileGamePopup.Get()); }

void UIMapItemCheck::OpenGift() {
    // A claim already recorded or still running grants nothing: a second tap while the look has not
    // caught up would otherwise pay the gift twice.
    if (claiming_ || InList(Hub().OpenedGifts(), LevelIndex)) return;
    // Raised before the routine starts and lowered by the routine's Ending object, so the flag
    // covers the whole claim, including the wait for the opening look.
    claiming_ = true;
    StartRoutine(ClaimRoutine());
    AudioManager::Instance()->PlaySound(AudioName::Tile_GiftBox_Open, 1, false);
}

engine::Routine UIMapItemCheck::ClaimRoutine() {
    // The destructor lowers the flag however the routine ends, also when its frame is destroyed
    // during the wait. With a plain assignment at the end, an interrupted claim would leave the
    // gift ignoring taps.
    struct Ending {
        UIMapItemCheck* item;
        ~Ending() { item->claiming_ = false; }
    } ending{this};
    // Held until the routine ends, so it spans the opening look, the grant and the opening of the
    // reward page.
    InputLockGuard lock;
    for (auto* look : {&giftUnlock, &giftLock, &giftOpened}) Show(*look, false);
    Show(giftOpen, true);
    co_await engine::WaitSeconds(0.5f);
    // For event 12 and level 30 this gives "Tile-12-CheckPoint-30", while the analytics rows carry
    // "TileCheckPoint_30", or "NpcCheckPoint_30" on an add level.
    const std::string source = "Tile-" + std::to_string(Hub().EventId()) + "-CheckPoint-" + std::to_string(LevelIndex);
    const std::string rowSource =
        (itemType == MapItemType::AddLevel ? "NpcCheckPoint_" : "TileCheckPoint_") + std::to_string(LevelIndex);
    for (const PropLocalData& reward : rewards) {
        AnalyticsApi::Current().PutTileGetReward("Tile_LevelMap", rowSource, static_cast<int>(CommonMethod::GetItemType(reward.Id)),
                                                 reward.Id, reward.Count, 0);
    }
    // The claim and the items are one archive transaction: a kill keeps both or neither, so the gift
    // is paid once or stays on the map to open.
    {
        SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
        Hub().AddOpenedGift(LevelIndex);
        CommonMethod::AddItems(rewards, PropFrom::TileGameCheckPoint, true, false, true, source, "", true, 0, false);
    }
    GameRewardParam param(rewards, PropFrom::TileGameCheckPoint, 0);
    // The items were already added in the transaction above, so the reward page must show them
    // without adding them again.
    param.needAddProp = false;
    PageManager::Instance()->OpenUI("GameReward", param);
    giftState = GiftState::Opened;
    // The claiming flag is still up here, but the refresh tests the recorded claim first and
    // therefore draws the gift as opened.
    if (onClaimed) onClaimed();
}

// --- UIMapSection -----------------------------------------------------------------------------------

std::vector<engine::Vec2> UIMapSection::DefaultPositions() {
    // Ten slots, matching the ten levels a section can span.
    return {{85, 256}, {-39, 486}, {-144, 714}, {109, 940}, {-64, 1206}, {-33, 1480}, {187, 1694}, {177, 2003}, {-32, 2205}, {-191, 2456}};
}

void UIMapSection::ResetPositions() { itemPositions = DefaultPositions(); }

void UIMapSection::Init(int sectionId) {
    items.clear();
    SectionId = sectionId;
    gameObject()->SetName(std::to_string(sectionId));
    if (auto* rect = engine::RectTransform::Of(gameObject())) {
        // Sections stack upwards by number: section 0 sits at 0, section 1 one section height
        // above it.
        rect->SetAnchoredPosition({0, static_cast<float>(sectionId) * kSectionHeight});
    } else {
        gameObject()->SetLocalPosition({0, static_cast<float>(sectionId) * kSectionHeight, 0});
    }
    if (engine::GameObject* slots = gameObject()->FindChild("itempositions")) {
        std::vector<engine::Vec2> positions;
        for (engine::GameObject* child : slots->Children()) {
            auto* rect = engine::RectTransform::Of(child);
            const engine::Vec2 p = rect ? rect->AnchoredPosition() : engine::Vec2(child->LocalPosition().x, child->LocalPosition().y);
            positions.push_back(p);
        }
        // Fewer than ten slots are refused as a whole, because initSingleItem indexes the list
        // without a check and a full section uses slots 0 to 9. Extra slots are harmless and stay
        // unused.
        if (positions.size() >= 10) {
            itemPositions = positions;
        } else {
            Log::Error("UIMapSection: the template's itempositions holds " + std::to_string(positions.size()) +
                       " slots; the default slots stay");
        }
    }
    initMapItems();
}

// With a first level of 1, section 0 begins at 1 and section 2 at 21.
int UIMapSection::SectionBeginLevelIndex() const { return Hub().BeginLevelIndex() + 10 * SectionId; }

int UIMapSection::SectionEndLevelIndex() const {
    // Cuts the last section short: when the activity ends at level 25, section 2 holds 21 to 25
    // instead of running to 30.
    return std::min(SectionBeginLevelIndex() + 9, Hub().EndLevelIndex());
}

void UIMapSection::initMapItems() {
    const std::map<int, int> stars = RewardsAlreadyGet();
    // A section starting beyond the last level runs this loop zero times; the refresh below then
    // finds no items and logs it.
    for (int index = 0; SectionBeginLevelIndex() + index <= SectionEndLevelIndex(); ++index) {
        const int levelIndex = SectionBeginLevelIndex() + index;
        auto it = stars.find(levelIndex);
        initSingleItem(levelIndex, index, it == stars.end() ? 0 : it->second);
    }
    RefreshItemState();
}

void UIMapSection::initSingleItem(int levelIndex, int index, int stars) {
    const TileLevelConfig* config = Hub().GetLevelConfig(levelIndex);
    // A level without a configuration gets no node and its slot stays empty. The later nodes keep
    // their places, because the slot follows the level and not the number of nodes built.
    if (!config) return;
    // Tests whether a tower is configured, not whether the player has reached it, so gift nodes
    // are absent from the first level on when the mode has a tower.
    const bool towerConfigured = Hub().towerTop && Hub().towerTop->IsConfigOpen();
    const bool gift = config->IsCheckPoint() && !towerConfigured;
    // The gift template wins over the hard one, so a hard checkpoint looks like a gift unless the
    // tower has taken the gifts away.
    const char* path = gift ? mapItemCheckPath : config->HardMark() == 1 ? mapItemHardPath : mapItemNormalPath;
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(path, mapItemsRoot ? mapItemsRoot.Get() : gameObject());
    UIMapItem* node = go ? go->GetComponent<UIMapItem>() : nullptr;
    if (!node) node = go ? go->GetComponent<UIMapItemCheck>() : nullptr;
    if (!node) {
        Log::Error(std::string("UIMapSection: the node template ") + path + " has no map item");
        return;
    }
    // New nodes go to the front of the sibling list, so a higher level ends up before the lower
    // ones built earlier.
    go->SetAsFirstSibling();
    // Has to come before the stars and the gift rewards: it resets the stars to 0 and stores the
    // configuration that InitRewards reads.
    node->Init(levelIndex, itemPositions[static_cast<size_t>(index)], SectionId, *config);
    if (stars > 0) node->SetStar(stars);
    if (gift) {
        if (auto* check = dynamic_cast<UIMapItemCheck*>(node)) {
            check->InitRewards(gameObject());
            // Redraws the whole section and not just the claimed node. The callback captures the
            // section, so the section must outlive its nodes' claims.
            check->onClaimed = [this] { RefreshItemState(); };
        }
    }
    items.push_back(node);
}

void UIMapSection::RefreshItemState() {
    if (items.empty()) {
        Log::Error("UIMapSection: no items to refresh");
        return;
    }
    for (UIMapItem* item : items) refreshMapItem(item);
}

// Brings one node in line with the hub. The lock look depends on the highest level the start page
// has shown, whereas the gift look and the tap depend on whether the level lies before, at or
// after the current one, so the two can differ for a while.
void UIMapSection::refreshMapItem(UIMapItem* item) {
    TileGameManager& hub = Hub();
    const int cur = hub.CurLevelIndex();
    const int level = item->LevelIndex;
    item->gameObject()->SetActive(hub.IsCanShowLevel(level));
    // Locking first clears the looks and their scale, and levels already shown are then unlocked
    // again.
    item->SetState(ItemState::Lock);
    if (level <= UITileGameStart::showingMaxLevelId) item->SetState(ItemState::Unlock);
    auto* check = item->IsCheckNode() ? dynamic_cast<UIMapItemCheck*>(item) : nullptr;
    // The opened gifts are fetched for gift nodes alone; for the others the list stays empty and
    // claimed is false.
    const std::vector<int> opened = check ? hub.OpenedGifts() : std::vector<int>{};
    const bool claimed = check && InList(opened, level);
    auto checkOnClick = [this, item] { CheckOnClick(item->LevelIndex, item->starCount); };
    // The gift's tap claims it; the section redraws when the claim has ended.
    auto openGift = [check] { check->OpenGift(); };
    if (level < cur) {
        if (check && claimed) {
            check->SetGiftState(GiftState::Opened);
            item->AddOnClickListener(MapTap::CheckOnClick, checkOnClick);
        } else if (check) {
            // A claim running keeps its opening look until it ends and refreshes the section.
            if (!check->Claiming()) check->SetGiftState(GiftState::Unlock);
            item->AddOnClickListener(MapTap::OpenGift, openGift);
        } else {
            item->AddOnClickListener(MapTap::CheckOnClick, checkOnClick);
        }
    } else if (level == cur) {
        // The gift on the current level is due once that level is beaten: the reach is past it,
        // such as current 10 and reach 11, or all levels are finished, which covers the last
        // level, where the reach may have nowhere further to go.
        if (check && (level < hub.MaxReachLevelIndex() || hub.AllLevelFinished())) {
            if (!claimed) {
                check->SetGiftState(GiftState::Unlock);
                item->AddOnClickListener(MapTap::OpenGift, openGift);
            } else {
                check->SetGiftState(GiftState::Opened);
                // With the gift taken, the node acts like an ordinary current level again.
                item->AddOnClickListener(MapTap::Play, Play);
            }
        } else if (check) {
            check->SetGiftState(GiftState::Lock);
            // Play's check for a finished activity is not needed, since this branch is reached
            // only while levels remain.
            item->AddOnClickListener(MapTap::EnterLevel, [] { Hub().EnterLevel(); });
        } else {
            item->AddOnClickListener(MapTap::Play, Play);
        }
    } else {
        if (check && item->itemType == MapItemType::AddLevel) {
            // Binds no action, so a node that had none before ignores taps here.
            check->SetGiftState(GiftState::DotShow);
        } else if (check) {
            check->SetGiftState(GiftState::Lock);
            item->AddOnClickListener(MapTap::PreviewRewards, [check] { check->PreviewRewards(); });
        } else {
            item->AddOnClickListener(MapTap::NotReached, [] { Toast::Instance()->ShowMessage(kNotReachedText, 2.5f); });
        }
    }
}

// An unknown level is logged and answered with the first node; null comes back just for an empty
// section. Callers that need the exact level must compare LevelIndex themselves.
UIMapItem* UIMapSection::GetLevelItemByIndex(int levelIndex) const {
    for (UIMapItem* item : items) {
        if (item->LevelIndex == levelIndex) return item;
    }
    Log::Error("GetLevelItemById ERROR");
    return items.empty() ? nullptr : items.front();
}

UIMapItem* UIMapSection::GetFirstLevelItemLessStar() const {
    for (UIMapItem* item : items) {
        // Finds a cleared level that can still be improved. Nodes with 0 stars do not count, and
        // the nodes are stored in rising level order, so the lowest such level is returned.
        if (item->star == 1 || item->star == 2) return item;
    }
    return nullptr;
}

void UIMapSection::CheckOnClick(int levelIndex, int starCount) {
    // Stars come from "TileGameLevelRewards", which no mode writes yet: the replay offer stays for
    // when the flip mode records them.
    if (!IsPlayMode(Hub().PlayMode(), TilePlayMode::Flip) || starCount > 2) {
        Toast::Instance()->ShowMessage(kClearedText, 2.5f);
        return;
    }
    // The replay price is worked out at the moment of the tap and travels with the level index in
    // the page's parameter.
    PageManager::Instance()->OpenUI(UIMapReplayPopupParam::kPageName,
                                    UIMapReplayPopupParam{levelIndex, Hub().GetSelectedLevelReplayCoin(levelIndex)});
}

engine::Vec3 UIMapSection::Position() const { return gameObject()->Position(); }

// Orders the sections under their parent by section number, the same number that sets their height
// on the map.
void UIMapSection::setSiblingIndex() { gameObject()->SetSiblingIndex(SectionId); }

}  // namespace lexora
