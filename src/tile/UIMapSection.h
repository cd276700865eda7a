// The tile activity's level map: a section holds the nodes of ten consecutive levels, a node shows its
// level's lock state, stars and special-reward preview and answers taps, and a checkpoint node carries
// the gift claimed once after its level was passed. Looks and tap actions are re-derived from the
// stored progress at every refresh; only the claimed gifts (and stored stars) outlive the page.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "tile/TileLevelConfig.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Button;
class Text;
class RectTransform;
}  // namespace engine

namespace lexora {

class Popup;

enum class MapItemType : int { Normal = 0, Hard = 1, Check = 2, AddLevel = 3 };
enum class ItemState : int { Lock = 0, Unlock = 1 };
enum class GiftState : int { Lock = 0, Unlock = 1, Opened = 2, DotShow = 3 };

// Which action a node's tap runs (the bound action itself sits on the button).
enum class MapTap : int { None, Play, EnterLevel, OpenGift, CheckOnClick, PreviewRewards, NotReached };

class UIMapItem : public engine::Component {
public:
    void Init(int levelIndex, engine::Vec2 position, int sectionId, const TileLevelConfig& config);
    void SetStar(int n);
    void SetState(ItemState state);
    // A node reached for the first time shows its unlocked look and plays its unlock animation.
    void UnlockLevel();
    // Its place in the map's content: the slot plus the section's height.
    engine::Vec2 GetLevelPosition() const;
    // The preview entries: acorns of an add level and card packs while the card event collects.
    std::vector<PropLocalData> GetReward() const;
    void SetShowRewardItem();
    void SetIsShowRewardRoot(bool shown);
    // Replaces the node's tap action.
    void AddOnClickListener(MapTap kind, std::function<void()> action);
    // Runs the tap action (the button's listener).
    void Tap();
    bool IsCheckNode() const { return itemType == MapItemType::Check || itemType == MapItemType::AddLevel; }

    // Set on the template.
    engine::Handle<engine::GameObject> unlockState, lockState, addUnlockState, addLockState;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Animator> unlockAnimator;
    engine::Handle<engine::Text> levelName;
    int itemTypeValue = 0;
    engine::Handle<engine::GameObject> starRoot;
    engine::Handle<engine::GameObject> MaskImage;
    engine::Handle<engine::GameObject> layout;
    engine::Handle<engine::GameObject> popup;
    engine::Handle<engine::GameObject> bglayout;
    int cellwidth = 53;

    MapItemType itemType = MapItemType::Normal;
    bool isUnlock = false;
    bool isInitialized = false;
    int starCount = 0;
    int star = 0;
    int LevelIndex = 0;
    engine::Vec2 itemLocalPosition;
    int SectionId = 0;
    TileLevelConfig LevelConfig;
    MapTap tapKind = MapTap::None;

    static constexpr const char* kPreviewTemplate = "UI/RewardPopup/RewardItemTileStart";

private:
    std::function<void()> tapAction_;

    LEXORA_FIELDS(UIMapItem, unlockState, lockState, addUnlockState, addLockState, button, unlockAnimator, levelName);
};

class UIMapItemCheck : public UIMapItem {
public:
    void InitRewards(engine::GameObject* sectionTransform);
    void SetGiftState(GiftState state);
    void PreviewRewards();
    // Claims the gift once: nothing when it is already opened or a claim is running.
    void OpenGift();
    bool Claiming() const { return claiming_; }

    engine::Handle<engine::GameObject> giftLock, giftUnlock, giftOpened, giftOpen;
    engine::Handle<Popup> UITileGamePopup;
    std::vector<PropLocalData> rewards;
    GiftState giftState = GiftState::Lock;
    // Run when a claim has ended (the section refreshes its nodes).
    std::function<void()> onClaimed;

private:
    engine::Routine ClaimRoutine();
    bool claiming_ = false;

    LEXORA_FIELDS(UIMapItemCheck, giftLock, giftUnlock, giftOpened, giftOpen, UITileGamePopup);
};

class UIMapSection : public engine::Component {
public:
    static constexpr float kSectionHeight = 2560;
    static constexpr const char* mapItemNormalPath = "UI/TileGame/MapItems/MapItemNormal";
    static constexpr const char* mapItemHardPath = "UI/TileGame/MapItems/MapItemHard";
    static constexpr const char* mapItemCheckPath = "UI/TileGame/MapItems/MapItemCheck";

    void Init(int sectionId);
    int SectionBeginLevelIndex() const;
    int SectionEndLevelIndex() const;
    void RefreshItemState();
    UIMapItem* GetLevelItemByIndex(int levelIndex) const;
    UIMapItem* GetFirstLevelItemLessStar() const;
    void CheckOnClick(int levelIndex, int starCount);
    void openGift(UIMapItemCheck* item) { item->OpenGift(); }
    engine::Vec3 Position() const;
    float PositionY() const { return Position().y; }
    void setSiblingIndex();

    // The ten slots of a section, shared by every section.
    static std::vector<engine::Vec2> GetPositions() { return itemPositions; }
    // The slots before a template gives its own.
    static std::vector<engine::Vec2> DefaultPositions();
    static void ResetPositions();
    static inline std::vector<engine::Vec2> itemPositions = DefaultPositions();

    engine::Handle<engine::GameObject> mapItemsRoot;
    std::vector<UIMapItem*> items;
    int SectionId = 0;

private:
    void initMapItems();
    void initSingleItem(int levelIndex, int index, int stars);
    void refreshMapItem(UIMapItem* item);

    LEXORA_FIELDS(UIMapSection, mapItemsRoot);
};

// Shows a hidden reward bubble and hides a shown one (a gift's or a floor's preview).
void ToggleBubble(Popup* bubble);

// The stars map "TileGameLevelRewards" (level index to stars); nothing writes it yet, so the map
// shows no stars until a mode records them.
std::map<int, int> RewardsAlreadyGet();

}  // namespace lexora
