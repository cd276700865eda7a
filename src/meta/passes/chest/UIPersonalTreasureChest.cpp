/*
 * Draws the chest widget that a host object carries, and plays the gain of a finished level on it.
 * Refresh reads the PersonalTreasureChestManager, picks one of three looks (single reward, gift
 * box or chest) and redraws bar, body, countdown and symbol from that choice. After a level,
 * SettleInSucceed runs a chain of coroutines: a symbol flies in, the bar fills, a reward page
 * opens for a filled stage, and the next stage takes its place with the remaining gain. Stage
 * numbers start at 1, while -1 asks the manager for its current state. currentChestType must be
 * set before any drawing, since the animator, the pictures and the container are all chosen by it.
 */
#include "meta/passes/chest/UIPersonalTreasureChest.h"

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/FeatureGates.h"
#include "app/core/ReportSink.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/passes/chest/PersonalTreasureChestManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/LevelCompleteViewApi.h"
#include "word/WordGameApi.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

// The instance is dereferenced without a check, so the manager has to exist before any method here
// that uses it runs.
PersonalTreasureChestManager& Manager() { return *PersonalTreasureChestManager::Instance(); }

// Asked afresh at each use rather than stored, because the card event can begin or end while the
// widget is on screen.
bool Collecting() { return FeatureGates::Ask(FeatureGate::CardEventCollecting, false); }

bool IsCardPack(int id) { return CommonMethod::GetItemType(id) == ItemType::CollectionEvent_CardPack; }
bool IsMedal(int id) { return CommonMethod::GetItemType(id) == ItemType::Medal; }

constexpr int kBee = 10013;
constexpr int kTimeLimitProp = 20002;
constexpr int kRewardTipsId = 70386;  // the reward page's line: "Treasure Chest"
constexpr int kHint = 10002;
constexpr const char* kSymbolDefault = "Symbol_Default";
constexpr const char* kSymbolSEA = "Symbol_SEA";

// Looks up a component by child path. A missing root, child or component gives an empty handle
// instead of a failure, which is why the users of these handles test them first.
template <class T>
engine::Handle<T> Part(engine::GameObject* root, const char* path) {
    engine::GameObject* node = root ? root->FindChild(path) : nullptr;
    return engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
}
engine::Handle<engine::GameObject> Node(engine::GameObject* root, const char* path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}
std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::SpriteAtlas>& atlas, const std::string& name) {
    return atlas ? atlas->GetSprite(name) : nullptr;
}
// The sprite name is set even when the atlas is absent; the picture then gets a null sprite.
void Show(const engine::Handle<engine::Image>& image, const std::shared_ptr<engine::SpriteAtlas>& atlas, const std::string& name) {
    if (!image) return;
    image->SetSpriteName(name);
    image->SetSprite(SpriteOf(atlas, name));
}

}  // namespace

const engine::Vec3 UIPersonalTreasureChest::bornScale{2, 2, 2};

// The table does two jobs: it gives the sprite name for an item, and ChooseSingleReward uses its
// keys to decide which items may stand as the single reward. Adding an id here can therefore
// change which reward is displayed, not just its picture.
const std::map<int, std::string>& UIPersonalTreasureChest::propIdToPropName() {
    static const std::map<int, std::string> table = {
        {10002, "HD_Common_10004"},           {10003, "HD_Common_10003"},       {10010, "HD_Common_UI_shop_iconbig"},
        {10011, "HD_Common_10002"},           {10013, "HD_Bee_Body1"},          {10015, "HD_Common_UI_Head_iconbig"},
        {10027, "HD_Common_img_shopcoins"},   {10028, "HD_Common_img_shopcoins"}, {10029, "HD_Common_img_shopcoins"},
        {20002, "HD_Common_20002_Limit"},     {87, "HD_Badge_Word_Hunter"},     {88, "HD_Badge_Savant"},
        {19032, "card_case01"},               {19033, "card_case02"},           {19034, "card_case03"},
        {19035, "card_case04"},
    };
    return table;
}

// --- Building ---------------------------------------------------------------------------------------------

UIPersonalTreasureChest* UIPersonalTreasureChest::On(engine::GameObject* host) {
    if (!host) return nullptr;
    // Calling this again on the same host returns the widget already there, so listeners and view
    // are not built twice.
    if (auto* widget = host->GetComponent<UIPersonalTreasureChest>()) return widget;
    // A view already present under the host by this name is reused; the template is instantiated
    // only when there is none.
    engine::GameObject* made = host->FindChild(kViewName);
    if (!made) {
        made = ResourcesManager::Instance()->Instantiate(kTemplate, host, false);
        if (!made) {
            Log::Error("UIPersonalTreasureChest: the template " + std::string(kTemplate) + " is missing");
            return nullptr;
        }
        made->SetName(kViewName);
    }
    if (engine::GameObject* label = host->FindChild("Label")) label->SetActive(false);
    // The host's placeholder picture gives way to the widget's own.
    if (auto* image = host->GetComponent<engine::Image>()) image->SetEnabled(false);
    // The component sits on the host and the view is its child, so gameObject() below means the
    // host: hiding the widget hides the whole host.
    auto* widget = host->AddComponent<UIPersonalTreasureChest>();
    widget->Build(made);
    // The owning page is remembered because InsideDescriptionPage and OnHomePage decide by its
    // name. With no page above the host both answer false.
    if (auto* page = host->GetComponentInParent<PageBase>()) widget->dependUIGo = page->gameObject();
    widget->SetGameSucceed(host->GetComponentInParent<LevelCompleteView>());
    return widget;
}

// Binds the handles by path, so these strings must match the hierarchy of the template. A renamed
// child leaves its handle empty and that part is silently skipped in later drawing.
void UIPersonalTreasureChest::Build(engine::GameObject* root) {
    view = root;
    timeLimitBg = Node(root, "TimeLimitBg");
    noTimeLimitBg = Node(root, "NoTimeLimitBg");
    timeParentGo = Node(root, "TimeRoot");
    remainTimeCountDown = Part<UICountDown>(root, "TimeRoot/Time");
    ShowDescriptonBtn = Part<engine::Button>(root, "DescriptionButton");
    giftGo = Node(root, "Chest/Gifts");
    chestGo = Node(root, "Chest/HD_Chest_Treasure");
    giftBtn = Part<engine::Button>(root, "Chest/Gifts");
    chestBox = Part<engine::Button>(root, "Chest/HD_Chest_Treasure");
    giftAnimator = Part<engine::Animator>(root, "Chest/Gifts");
    chestAnimator = Part<engine::Animator>(root, "Chest/HD_Chest_Treasure");
    giftClose = Part<engine::Image>(root, "Chest/Gifts/Close");
    giftOpen = Part<engine::Image>(root, "Chest/Gifts/Open");
    giftHead = Part<engine::Image>(root, "Chest/Gifts/Head");
    chestClose = Part<engine::Image>(root, "Chest/HD_Chest_Treasure/Close");
    chestOpen = Part<engine::Image>(root, "Chest/HD_Chest_Treasure/Open");
    singeleBg = Node(root, "SingleRewardBg");
    singleReward = Part<engine::Image>(root, "SingleRewardBg/Reward");
    singleRewardNum = Part<engine::Text>(root, "SingleRewardBg/Num");
    progress = Part<AnimatedSlider>(root, "Progress");
    symbolIcon = Part<engine::Image>(root, "Progress/Symbol");
    addAmount = Part<engine::Text>(root, "AddAmount");
    rewardTips = Node(root, "RewardTips");
    rewardRoot = Node(root, "RewardTips/Root");
    closeButton = Part<engine::Button>(root, "RewardTips/CloseButton");
    cellTemplate = Node(root, "RewardTips/CellTemplate");
    // The cell is only a pattern for RefreshRewardTips to copy, so it stays hidden itself; each
    // copy is activated after it has been filled.
    SetShown(cellTemplate, false);
    SetShown(rewardTips, false);
}

void UIPersonalTreasureChest::SetGameSucceed(LevelCompleteView* pGameSucceed) {
    // The panel is kept as an engine component so that it can sit in a handle; GameSucceed() casts
    // it back. The result is null when no level complete view was given, and callers use that to
    // tell whether they run inside one.
    gameSucceed = dynamic_cast<engine::Component*>(pGameSucceed);
}

LevelCompleteView* UIPersonalTreasureChest::GameSucceed() const { return dynamic_cast<LevelCompleteView*>(gameSucceed.Get()); }

void UIPersonalTreasureChest::Initialise() {
    if (isInit) return;
    isInit = true;
    // OnDisable clears isInit but leaves the listeners attached, so old ones must go before new
    // ones are added. Otherwise a second pass would give a button two handlers, and one click
    // would open the reward list and close it again at once.
    RemoveListeners();
    if (ShowDescriptonBtn) ShowDescriptonBtn->onClick.AddListener(this, [this] { OnClickDescription(); });
    if (giftBtn) giftBtn->onClick.AddListener(this, [this] { OnClickChest(); });
    if (chestBox) chestBox->onClick.AddListener(this, [this] { OnClickChest(); });
    if (closeButton) closeButton->onClick.AddListener(this, [this] { SetShowRewards(false); });
    giftAtlas = ResourcesManager::Instance()->Load<engine::SpriteAtlas>("Atlas/Gifts", this);
    propAtlas = ResourcesManager::Instance()->Load<engine::SpriteAtlas>("Atlas/Prop", this);
    // All three card event changes lead to the same redraw, since only the current answer of
    // Collecting() matters to it.
    EventDispatcher::AddEventListener(EventKey::E_CollectionEventOpen, this, &UIPersonalTreasureChest::OnCollectionEventChanged);
    EventDispatcher::AddEventListener(EventKey::E_CollectionEventClose, this, &UIPersonalTreasureChest::OnCollectionEventChanged);
    EventDispatcher::AddEventListener(EventKey::E_CollectionEventFinish, this, &UIPersonalTreasureChest::OnCollectionEventChanged);
    mListening = true;
}

void UIPersonalTreasureChest::RemoveListeners() {
    for (const auto& button : {ShowDescriptonBtn, giftBtn, chestBox, closeButton}) {
        // This clears the button's whole listener list, including handlers that other code may
        // have added to it.
        if (button) button->onClick.RemoveAllListeners();
    }
    // The dispatcher part runs only if Initialise registered before, whereas the buttons above are
    // cleared on each call.
    if (!mListening) return;
    EventDispatcher::RemoveEventListener(EventKey::E_CollectionEventOpen, this, &UIPersonalTreasureChest::OnCollectionEventChanged);
    EventDispatcher::RemoveEventListener(EventKey::E_CollectionEventClose, this, &UIPersonalTreasureChest::OnCollectionEventChanged);
    EventDispatcher::RemoveEventListener(EventKey::E_CollectionEventFinish, this, &UIPersonalTreasureChest::OnCollectionEventChanged);
    mListening = false;
}

// Only the flag is reset, so the next Refresh with an open chest runs Initialise again and hooks
// everything up anew. The event listeners stay registered until then or until OnDestroy.
void UIPersonalTreasureChest::OnDisable() { isInit = false; }

void UIPersonalTreasureChest::OnDestroy() { RemoveListeners(); }

void UIPersonalTreasureChest::OnCollectionEventChanged() {
    // The single look displays one chosen reward, and that choice depends on the card event, so it
    // must be made again. The reward list of the other looks is not rebuilt here; OnClickChest
    // drops the packs from it when it is opened.
    if (currentChestType == ChestType::Single) DrawSingleReward(Manager().sliderProgress);
}

bool UIPersonalTreasureChest::InsideDescriptionPage() const {
    const PageBase* page = dependUIGo ? dependUIGo->GetComponent<PageBase>() : nullptr;
    return page && page->PageName() == kDescriptionPage;
}

bool UIPersonalTreasureChest::OnHomePage() const {
    const PageBase* page = dependUIGo ? dependUIGo->GetComponent<PageBase>() : nullptr;
    return page && page->PageName() == "UIHomePage";
}

// The gate for each step of the settle animation: it needs a level complete view that still plays,
// and a gain that has not been stopped. Once ShowEndState has set mGainStopped this stays false
// until SettleInSucceed clears it.
bool UIPersonalTreasureChest::PlaysSettle() const {
    const LevelCompleteView* panel = GameSucceed();
    return panel && panel->PlaysSettleAnimation() && !mGainStopped;
}

engine::Routine UIPersonalTreasureChest::Wait(float seconds) {
    if (LevelCompleteView* panel = GameSucceed()) {
        // Inside the level complete view the wait belongs to the panel, which can end it early
        // when the animation is skipped. Code after a Wait must not assume that the full time has
        // passed.
        engine::RoutineHandle wait = panel->WaitSettleAnimationTime(seconds);
        co_await wait;
    } else {
        co_await engine::WaitSeconds(seconds);
    }
}

// --- Refresh ----------------------------------------------------------------------------------------------

ChestType UIPersonalTreasureChest::TypeOfIcon(const std::string& chestIcon) {
    // The single marker is tested first, then the name. For example "-1" gives Single,
    // "HD_Chest_Treasure" gives Chest because it contains "Treasure", and any other text, an empty
    // one included, gives Gift.
    if (chestIcon == "-1") return ChestType::Single;
    if (chestIcon.find("Treasure") != std::string::npos) return ChestType::Chest;
    return ChestType::Gift;
}

std::pair<bool, bool> UIPersonalTreasureChest::Refresh(bool needRefreshConfig, bool isFromGameSucceed, bool HandleProgress) {
    PersonalTreasureChestManager& manager = Manager();
    // RefreshState is called only when the caller asks for it, so without needRefreshConfig the
    // chest is never reported as new.
    const bool newChest = needRefreshConfig && manager.RefreshState();
    const bool open = manager.CurrentChestState() == PersonalTreasureChestState::Open;
    bool shown = false;
    if (open) {
        Initialise();
        // An open chest that is new and needs its window stays hidden for now, as the window is
        // queued below. With newChest true and IsNeedWindow() true this gives false; if either is
        // false, the open chest is shown.
        shown = !newChest || !manager.IsNeedWindow();
    }
    gameObject()->SetActive(shown);
    if (HandleProgress) {
        if (open) {
            // After a level the widget draws the stage held in the manager's slider fields, from
            // which the settle animation starts. Elsewhere -1 selects the current progress.
            const int stage = isFromGameSucceed ? manager.sliderProgress : -1;
            // This must come before the refresh calls below: they send the animator flags and the
            // pictures to the object that matches this type.
            currentChestType = TypeOfIcon(manager.GetCurrentChestBodyName(stage));
            RefreshProgress(isFromGameSucceed, needRefreshConfig, stage);
            RefreshChestBody(stage);
            RefreshCountDown();
            RefreshSymbol();
        }
        // The window is queued even though the widget itself was just hidden; the two are
        // complementary.
        if (newChest && manager.IsNeedWindow()) PageManager::Instance()->AddOpenTask(kDescriptionPage, PageParam(), "", -1);
    }
    return {newChest, shown};
}

// A stage on the bar always goes with a closed, idle box, so an "Open" flag left from the previous
// reward is cleared here too.
void UIPersonalTreasureChest::SetBarToStage(int current, int total) {
    if (AnimatedSlider* bar = progress.Get()) bar->SetProgress(current, total);
    SetControllerBool("Open", false);
    SetControllerBool("Idle", true);
}

void UIPersonalTreasureChest::RefreshProgress(bool isFromGameSucceed, bool refreshedConfig, int stage) {
    PersonalTreasureChestManager& manager = Manager();
    AnimatedSlider* bar = progress.Get();
    // Two sources of progress: the manager's current values for ordinary drawing or after a config
    // refresh, and its slider values when the level's gain is still to be animated. Using the
    // current values in the second case would show the end before the animation began.
    if (!isFromGameSucceed || refreshedConfig) {
        const int total = manager.GetCurrentProgressTotalMissionAmount(-1);
        if (manager.HasCompleted()) {
            // With everything done there is no stage to measure, so the bar is given 0 of 0; the
            // flags of the finished box are left to RefreshChestBody.
            if (bar) bar->SetProgress(0, 0);
        } else {
            // Progress is capped at the stage's amount: 12 points on a stage of 10 are drawn as 10
            // of 10.
            SetBarToStage(std::min(total, manager.CurrentProgressLength()), total);
        }
    } else {
        const int total = manager.GetCurrentProgressTotalMissionAmount(stage);
        if (manager.SliderCompleted()) {
            if (bar) bar->SetProgress(0, 0);
        } else {
            SetBarToStage(manager.sliderProgressLength, total);
        }
    }
    if (addAmount) addAmount->SetAlpha(0);
}

void UIPersonalTreasureChest::SetControllerBool(const std::string& name, bool value) {
    // The single look has no animator, so for it the call changes nothing, neither flags nor
    // pictures.
    engine::Animator* controller = currentChestType == ChestType::Gift ? giftAnimator.Get()
                                   : currentChestType == ChestType::Chest ? chestAnimator.Get()
                                                                          : nullptr;
    if (controller) controller->SetBool(name, value);
    // The pictures follow the flags: the open look while "Open" is set.
    if (name == "Open") {
        if (currentChestType == ChestType::Gift) {
            if (giftOpen) giftOpen->gameObject()->SetActive(value);
            if (giftHead) giftHead->gameObject()->SetActive(value);
            if (giftClose) giftClose->gameObject()->SetActive(!value);
        } else if (currentChestType == ChestType::Chest) {
            if (chestOpen) chestOpen->gameObject()->SetActive(value);
            if (chestClose) chestClose->gameObject()->SetActive(!value);
        }
    }
}

// The flag and the visible list change together here. Use this rather than SetShown(rewardTips,
// ...) alone, or the toggle in OnClickChest would be out of step with the screen.
void UIPersonalTreasureChest::SetShowRewards(bool shown) {
    isShowRewards = shown;
    SetShown(rewardTips, shown);
}

void UIPersonalTreasureChest::RefreshChestBody(int stage) {
    PersonalTreasureChestManager& manager = Manager();
    SetShowRewards(false);
    if (currentChestType == ChestType::Single) {
        SetShown(singeleBg, true);
        SetShown(giftGo, false);
        SetShown(chestGo, false);
        // The single look ends here: the buttons, flags and reward list below belong to the two
        // box looks only.
        DrawSingleReward(stage);
        return;
    }
    SetShown(singeleBg, false);
    SetShown(giftGo, currentChestType == ChestType::Gift);
    SetShown(chestGo, currentChestType == ChestType::Chest);
    const std::string name = manager.GetCurrentChestBodyName(stage);
    if (currentChestType == ChestType::Gift) {
        Show(giftClose, giftAtlas, name);
        // The last five characters are replaced to name the other two pictures. A name like
        // "box_close" would give the stem "box_", then "box_open" and "box_lid". A shorter name
        // would make the subtraction wrap round, hence the length test.
        if (name.size() >= 5) {
            const std::string stem = name.substr(0, name.size() - 5);
            Show(giftOpen, giftAtlas, stem + "open");
            Show(giftHead, giftAtlas, stem + "lid");
        } else {
            Log::Error("UIPersonalTreasureChest: the gift box name \"" + name + "\" is shorter than 5 characters");
        }
    } else {
        Show(chestClose, giftAtlas, name);
        Show(chestOpen, giftAtlas, name + "_Open");
    }
    const int stages = static_cast<int>(manager.GetTotalMissonAmountTorewardsData().size());
    // A stage number from the list counts as live even when the manager already reports
    // completion. The settle animation needs this: while it replays earlier stages, their boxes
    // must look unfinished and stay clickable.
    const bool realStage = stage >= 1 && stage <= stages;
    engine::Button* button = currentChestType == ChestType::Gift ? giftBtn.Get() : chestBox.Get();
    if (realStage || !manager.HasCompleted()) {
        if (button) button->SetInteractable(true);
        SetControllerBool("Finish", false);
        SetControllerBool("Open", false);
        RefreshRewardTips(stage);
    } else {
        // Every stage is done: the finished look.
        SetControllerBool("Finish", true);
        SetControllerBool("Open", true);
        if (button) button->SetInteractable(false);
    }
}

void UIPersonalTreasureChest::RefreshRewardTips(int stage) {
    engine::GameObject* root = rewardRoot.Get();
    engine::GameObject* cell = cellTemplate.Get();
    // Without the list root or the pattern cell nothing is touched, so an existing list is kept as
    // it is.
    if (!root || !cell) return;
    // The old cells are removed at once, not at the end of the frame, so the layout rebuild below
    // counts only the new ones.
    std::vector<engine::GameObject*> children = root->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::DestroyImmediate(*it);
    const bool collecting = Collecting();
    for (const auto& [id, count] : Manager().GetCurrentProgressRewards(stage)) {
        if (IsCardPack(id) && !collecting) continue;
        engine::GameObject* made = engine::Instantiate(cell, root);
        // Medals borrow the hint's prefab, and their own picture is put on it below if the table
        // has one.
        const int iconId = IsMedal(id) ? kHint : id;
        if (engine::GameObject* iconRoot = made->FindChild("RewardIcon/PropIconRoot")) {
            engine::GameObject* icon = ResourcesManager::Instance()->Instantiate("UI/Prop/" + std::to_string(iconId), iconRoot, true);
            const auto named = propIdToPropName().find(id);
            if (icon && (id == kTimeLimitProp || IsMedal(id) || IsCardPack(id)) && named != propIdToPropName().end()) {
                if (auto* image = icon->GetComponent<engine::Image>()) {
                    image->SetSpriteName(named->second);
                    image->SetSprite(SpriteOf(propAtlas, named->second));
                }
            }
            iconRoot->SetActive(true);
        }
        // The time limit item carries minutes, so it reads as a duration; other items read like
        // "x3".
        if (auto* text = Part<engine::Text>(made, "Count").Get()) text->SetText(id == kTimeLimitProp ? DurationText(count) : "x" + std::to_string(count));
        made->SetLocalPosition(engine::Vec3());
        // The name is data: OnClickChest parses it back to find card packs. Packs keep their own
        // id here, while medals carry the id of the prefab they borrow.
        made->SetName(std::to_string(iconId));
        made->SetActive(true);
    }
    // The inner list is laid out before the frame around it, so that the frame can take its size
    // from finished contents.
    if (auto* rect = root->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    if (engine::GameObject* tips = rewardTips.Get()) {
        if (auto* rect = tips->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void UIPersonalTreasureChest::OnClickChest() {
    AudioManager::Instance()->PlaySound(AudioName::bubble_click, 1, false);
    // A completed chest has no further rewards to list, so the click only makes its sound.
    if (Manager().HasCompleted()) return;
    SetShowRewards(!isShowRewards);
    // The packs need removing only when the list has just been opened and the card event is not
    // collecting.
    if (!isShowRewards || Collecting()) return;
    // The card event ended since the list was made: its packs leave the list.
    if (engine::GameObject* root = rewardRoot.Get()) {
        for (engine::GameObject* child : root->Children()) {
            if (IsCardPack(CommonMethod::TryParseInt(child->Name()))) engine::DestroyImmediate(child);
        }
        if (auto* rect = root->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void UIPersonalTreasureChest::OnClickDescription() { PageManager::Instance()->AddOpenTask(kDescriptionPage, PageParam(), "", -1); }

// Picks one reward in three passes: a card pack while the event collects, then a non-pack item
// from the picture table, then coins. Within a pass the last match wins. For rewards 10003 x2 and
// a pack x1, the pack is chosen during the event and 10003 x2 outside it. If nothing matches and
// the list holds no coins, the result is coins with count 0.
PropLocalData UIPersonalTreasureChest::ChooseSingleReward(const std::vector<std::pair<int, int>>& rewards, bool collecting) {
    int chosen = 0;
    int count = 0;
    if (collecting) {
        for (const auto& [id, n] : rewards) {
            if (IsCardPack(id)) chosen = id, count = n;
        }
    }
    if (chosen == 0) {
        for (const auto& [id, n] : rewards) {
            if (propIdToPropName().count(id) && !IsCardPack(id)) chosen = id, count = n;
        }
    }
    if (chosen == 0) {
        chosen = kCoinItemId;
        count = 0;
        for (const auto& [id, n] : rewards) {
            if (id == kCoinItemId) count = n;
        }
    }
    return PropLocalData(chosen, count);
}

std::string UIPersonalTreasureChest::DurationText(int minutes) {
    // Zero parts are left out: 90 minutes give an hour text for 1 and a minute text for 30 joined
    // by a space, 60 give only the hour, 45 only the minutes, and 0 gives an empty string.
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    std::string text;
    if (minutes >= 60) text += CommonMethod::GetText(LocalLanguage::Instance()->Item(70217), hours);
    if (rest >= 1) text += (text.empty() ? "" : " ") + CommonMethod::GetText(LocalLanguage::Instance()->Item(70218), rest);
    return text;
}

void UIPersonalTreasureChest::DrawSingleReward(int stage) {
    const PropLocalData chosen = ChooseSingleReward(Manager().GetCurrentProgressRewards(stage), Collecting());
    if (singleRewardNum) singleRewardNum->SetText(chosen.Id == kTimeLimitProp ? DurationText(chosen.Count) : std::to_string(chosen.Count));
    const auto named = propIdToPropName().find(chosen.Id);
    Show(singleReward, propAtlas, named != propIdToPropName().end() ? named->second : "");
    if (engine::Image* image = singleReward.Get()) {
        if (auto* rect = image->gameObject()->GetComponent<engine::RectTransform>()) {
            // Drawn at a third of the original's sizes, to fit the widget.
            const float scale = 1.0f / 3;
            // The sprites differ in proportion, so the size depends on the item: coins are square,
            // the bee shares their width but has its own height, and the rest use the default
            // square.
            if (chosen.Id == kCoinItemId) {
                rect->SetSizeDelta({SINGLE_REWARD_GOLD_AND_BEE_WH * scale, SINGLE_REWARD_GOLD_AND_BEE_WH * scale});
            } else if (chosen.Id == kBee) {
                rect->SetSizeDelta({SINGLE_REWARD_GOLD_AND_BEE_WH * scale, SINGLE_REWARD_BEE_HEIGHT * scale});
            } else {
                rect->SetSizeDelta({SINGLE_REWARD_DEFAULT_WH * scale, SINGLE_REWARD_DEFAULT_WH * scale});
            }
        }
    }
}

void UIPersonalTreasureChest::RefreshCountDown() {
    PersonalTreasureChestManager& manager = Manager();
    if (!InsideDescriptionPage()) {
        // For other open types the method leaves the time parts and the description button
        // untouched.
        if (manager.CurrentOpenType() != PersonalTreasureChestOpenType::TimeAndLevel) return;
        SetShown(timeParentGo, true);
        SetShown(timeLimitBg, true);
        SetShown(noTimeLimitBg, false);
        // The countdown may outlive the widget, so its callback holds a handle and checks it
        // instead of capturing a bare pointer.
        engine::Handle<UIPersonalTreasureChest> self(this);
        if (UICountDown* countDown = remainTimeCountDown.Get()) {
            countDown->Show(manager.FinishTime(), [self] {
                if (UIPersonalTreasureChest* widget = self.Get()) widget->OnCountDownOver();
            }, true, "");
        }
        if (ShowDescriptonBtn) ShowDescriptonBtn->SetInteractable(true);
    } else {
        SetShown(timeParentGo, false);
        SetShown(timeLimitBg, false);
        SetShown(noTimeLimitBg, true);
        // The button leads to the description page, so it is switched off when the widget already
        // sits on that page.
        if (ShowDescriptonBtn) ShowDescriptonBtn->SetInteractable(false);
    }
}

void UIPersonalTreasureChest::OnCountDownOver() {
    // Only the widget on the home page reports the end; those on other pages just hide themselves.
    if (OnHomePage()) Manager().ReportChestFinished();
    gameObject()->SetActive(false);
}

void UIPersonalTreasureChest::RefreshSymbol() {
    const PersonalTreasureChestConfig* config = Manager().currentConfig();
    // Without a config the symbol keeps its last picture.
    if (!config) return;
    Show(symbolIcon, giftAtlas, config->missionPara == "-1" ? kSymbolDefault : kSymbolSEA);
}

// --- The level's gain -------------------------------------------------------------------------------------

bool UIPersonalTreasureChest::LevelFilledStage() {
    PersonalTreasureChestManager& manager = Manager();
    const std::vector<MissionAmountToRewardsData>& stages = manager.GetTotalMissonAmountTorewardsData();
    // A stage of 0 is treated as the first one. If stage 1 needs 5 and the level left 7 to place,
    // the stage counts as filled; with 4 it does not, and a stage past the end of the list never
    // does.
    const int stage = std::max(manager.sliderProgress, 1);
    return stage <= static_cast<int>(stages.size()) && manager.sliderRemainProgressLength >= stages[static_cast<size_t>(stage - 1)].missionAmount;
}

bool UIPersonalTreasureChest::LevelPassHasReward() {
    // Besides answering, this points totalData at the manager's own list and sets totalCount,
    // which the bar and reward routines read. The list is not copied, so it must outlive their use
    // of it.
    totalData = &Manager().GetTotalMissonAmountTorewardsData();
    totalCount = static_cast<int>(totalData->size());
    return LevelFilledStage();
}

engine::Routine UIPersonalTreasureChest::SettleInSucceed() {
    // Reset before the early return, so a hidden widget leaves a count of 0 and not the one from
    // the level before.
    rewardPagesOpened = 0;
    if (!gameObject()->ActiveInHierarchy()) co_return;
    // Must be cleared before the body starts: a stop left over from an earlier level would make
    // PlaysSettle() false and end the animation immediately.
    mGainStopped = false;
    engine::RoutineHandle body = StartRoutine(SettleBody());
    co_await body;
}

engine::Routine UIPersonalTreasureChest::SettleBody() {
    PersonalTreasureChestManager& manager = Manager();
    if (manager.sliderState != PersonalTreasureChestState::Open || manager.SliderCompleted() || !PlaysSettle()) co_return;
    // The symbol comes first so that the bar starts to move after the gain has been shown; with no
    // gain the flight is skipped.
    if (manager.sliderAmount > 0) co_await FlySymbol();
    // Set again here because the bar routine returns at once while totalData is null.
    totalData = &manager.GetTotalMissonAmountTorewardsData();
    totalCount = static_cast<int>(totalData->size());
    co_await RefreshPersonalChestProgressBar(manager.sliderProgress, manager.sliderRemainProgressLength);
}

void UIPersonalTreasureChest::ShowAddAmount() {
    engine::Text* text = addAmount.Get();
    if (!text) return;
    text->SetText("+" + std::to_string(Manager().sliderAmount));
    text->SetAlpha(0);
    // Both fades are started now. The text is fully visible after 0.3 seconds, begins to fade at
    // 1.3 and is gone at 1.6.
    engine::Tweens::Fade(text, 1, 0.3f).SetTarget(text);
    engine::Tweens::Fade(text, 0, 0.3f).SetDelay(1.3f).SetTarget(text);
}

engine::Routine UIPersonalTreasureChest::FlySymbol() {
    if (Manager().GetCurrentTaskEventType() == 1) {
        // Won levels are what the chest counts: no symbol flies, the gain shows at once.
        ShowAddAmount();
        co_return;
    }
    LevelCompleteView* panel = GameSucceed();
    // The copy is placed under the play page when there is one, otherwise under the widget itself.
    engine::GameObject* menu = WordGameApi::Current().PlayPageAbove(gameObject());
    engine::GameObject* parent = menu ? menu : gameObject();
    engine::GameObject* fly = ResourcesManager::Instance()->Instantiate(kFlyTemplate, parent, true);
    // The flight needs both the template and the panel that keeps track of it. If either is
    // missing, the gain text still appears, only without the flight.
    if (!fly || !panel) {
        if (fly) engine::Destroy(fly);
        ShowAddAmount();
        co_return;
    }
    fly->SetPosition(gameObject()->Position());
    if (auto* symbol = Part<engine::Image>(fly, "personalChestFly_G/symbol").Get()) {
        const PersonalTreasureChestConfig* config = Manager().currentConfig();
        Show(engine::Handle<engine::Image>(symbol), giftAtlas, config && config->missionPara != "-1" ? kSymbolSEA : kSymbolDefault);
    }
    if (auto* text = Part<engine::Text>(fly, "personalChestFly_G/symbol/Text").Get()) text->SetText(std::to_string(Manager().sliderAmount));
    // The symbol starts at twice its size, below the widget by flyGoOffsetY, and shrinks on its
    // way to the bar's symbol.
    fly->SetLocalScale(bornScale);
    fly->SetLocalPosition(fly->LocalPosition() - engine::Vec3(0, flyGoOffsetY, 0));
    engine::Handle<engine::GameObject> flying(fly);
    // The panel is given the object with its own cleanup. The handle makes that cleanup do nothing
    // if the object is already gone.
    panel->AddFlyingObjects(fly, [flying] {
        if (engine::GameObject* go = flying.Get()) engine::Destroy(go);
    });
    const engine::Vec3 target = symbolIcon ? symbolIcon->gameObject()->Position() : gameObject()->Position();
    engine::Handle<UIPersonalTreasureChest> self(this);
    engine::Handle<engine::Component> host(gameSucceed);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.AppendInterval(PERSONAL_CHEST_SYMBOL_STAT_TIME);
    // On landing the widget, the panel or the flying object may no longer exist, so each is
    // reached through a handle and checked separately.
    sequence.Append(engine::Tweens::Move(fly, target, PERSONAL_CHEST_SYMBOL_FLY_TIME).OnComplete([self, host, flying] {
        if (UIPersonalTreasureChest* widget = self.Get()) widget->ShowAddAmount();
        if (auto* view = dynamic_cast<LevelCompleteView*>(host.Get()); view && flying) view->RemoveFlyingObjects(flying.Get());
    }));
    // Join runs the shrinking alongside the move, after the opening pause, instead of following
    // it.
    sequence.Join(engine::Tweens::Scale(fly, engine::Vec3(0.75f, 0.75f, 1), 0.49f));
    sequence.SetTarget(fly);
    panel->AddTweenSequence(sequence);
    // The wait adds its own interval to the opening pause and does not use the flight time, so
    // changing the flight's length alone does not move the start of the bar.
    co_await Wait(PERSONAL_CHEST_SYMBOL_FLY_INTERVAL_TIME + PERSONAL_CHEST_SYMBOL_STAT_TIME);
}

engine::Routine UIPersonalTreasureChest::RefreshPersonalChestProgressBar(int stage, int remain) {
    if (!totalData) co_return;
    // Each path through the body returns, so a call handles one stage at most; further stages come
    // through IncreaseLevelGiftSlider and ClaimRewardsCallBack, which calls back here. With stage
    // 2 needing 5, stage 3 needing 10 and a remain of 7, stage 2 fills and pays out, then the bar
    // of stage 3 moves to 2.
    for (int number = std::max(stage, 1); number <= totalCount; ++number) {
        if (!PlaysSettle()) {
            ShowEndState();
            co_return;
        }
        const MissionAmountToRewardsData& data = (*totalData)[static_cast<size_t>(number - 1)];
        // Reaching the amount exactly counts as filled and passes on a remain of 0.
        if (remain < data.missionAmount) {
            if (AnimatedSlider* bar = progress.Get()) co_await bar->ChangeProgress(remain, static_cast<int>(AudioName::progress_appear));
            co_return;
        }
        co_await IncreaseLevelGiftSlider(number, remain - data.missionAmount);
        co_return;
    }
    // Reached only when the stage lies beyond the list, so there is nothing to fill.
    co_await engine::NextFrame();
}

// Matches the page to what the widget displayed. A single-look chest with a pack shows only its
// packs during the card event; outside the event packs are removed for every look; in the
// remaining cases the list is unchanged.
std::vector<PropLocalData> UIPersonalTreasureChest::ShownRewards(ChestType type, const std::vector<PropLocalData>& props, bool collecting) {
    std::vector<PropLocalData> shown = props;
    const bool hasPack = std::any_of(props.begin(), props.end(), [](const PropLocalData& p) { return p.Id >= 19032 && p.Id <= 19035; });
    if (type == ChestType::Single && collecting && hasPack) {
        std::erase_if(shown, [](const PropLocalData& p) { return !IsCardPack(p.Id); });
    } else if (!collecting) {
        std::erase_if(shown, [](const PropLocalData& p) { return IsCardPack(p.Id); });
    }
    return shown;
}

engine::GameObject* UIPersonalTreasureChest::ContainerObject() const {
    if (currentChestType == ChestType::Single) return singeleBg.Get();
    if (currentChestType == ChestType::Gift) return giftGo.Get();
    return chestGo.Get();
}

engine::Routine UIPersonalTreasureChest::IncreaseLevelGiftSlider(int stage, int remain) {
    // A copy, not a reference: the routine waits several times below and uses these values after
    // the reward page has closed.
    const MissionAmountToRewardsData data = (*totalData)[static_cast<size_t>(stage - 1)];
    std::vector<PropLocalData> props;
    std::vector<MedalOwned> medals;
    for (const auto& [id, count] : data.rewardIdToCounts) {
        // Medals travel in a separate list of the page's parameter, so they are kept out of the
        // ordinary items.
        if (IsMedal(id)) {
            medals.push_back(GameRewardParam::NewMedal(id, count));
        } else {
            props.emplace_back(id, count);
        }
    }
    if (AnimatedSlider* bar = progress.Get()) co_await bar->ChangeProgress(data.missionAmount, static_cast<int>(AudioName::progress_appear));
    // The fill may have been skipped. In that case the end state is drawn and no reward page
    // opens.
    if (!PlaysSettle()) {
        ShowEndState();
        co_return;
    }
    SetControllerBool("Open", true);
    AudioManager::Instance()->PlaySound(AudioName::sfx_dailyreward_gift, 1, false);

    // The line under the title names the chest the rewards come from.
    GameRewardParam param(ShownRewards(currentChestType, props, Collecting()), std::vector<ThemeInfo>(), medals, PropFrom::SoloReward,
                          LocalLanguage::Instance()->Item(kRewardTipsId), data.gainId);
    param.needAddProp = false;
    param.watchAdGainSingleReward = true;
    param.isGiftBox = currentChestType != ChestType::Single;
    if (engine::GameObject* container = ContainerObject()) {
        // The page receives a copy of the box at the same place, so the widget's own container
        // remains in position for the next stage.
        engine::GameObject* copy = engine::Instantiate(container, container->Parent());
        copy->SetPosition(container->Position());
        copy->SetActive(true);
        param.cloneGo = copy;
    }
    const std::vector<int> doubling = AdvertsApi::Current().PersonalChestCanDoubleRewardData();
    const int index = stage - 1;
    // The list is indexed from 0 while stages start at 1. With the values {0, 1}, stage 2 reads
    // index 1 and can be doubled; stage 3 falls outside the list and cannot.
    if (index >= 0 && index < static_cast<int>(doubling.size())) {
        param.propFrom = PropFrom::Solorewards;
        param.canDouble = doubling[static_cast<size_t>(index)] == 1;
        ReportSink::Current().PutPageshow(1, "solorewards", "", "");
    } else {
        param.canDouble = false;
    }

    // The flag and the close handler are both in place before the page opens, so a close that
    // comes early is not missed and the wait below can end.
    IsShowingChestReward = true;
    ++rewardPagesOpened;
    const PageManager::PageEventHandler closed(this, &UIPersonalTreasureChest::OnUIClosed);
    PageManager::RegisterUiClosedEvent(closed);
    const bool opened = PageManager::Instance()->OpenUI(kRewardPage, param) != nullptr;
    // If the page did not open, no close event will follow; clearing the flag keeps the routine
    // from waiting forever.
    if (!opened) IsShowingChestReward = false;
    {
        // The view gives back its own hold while the page is up.
        std::function<bool()> showing = [this] { return IsShowingChestReward; };
        if (LevelCompleteView* panel = GameSucceed()) {
            co_await panel->WaitWithLockGivenBack(showing);
        } else {
            while (IsShowingChestReward) co_await engine::NextFrame();
        }
    }
    // The handler is needed for this one page only. Leaving it registered would add another with
    // each stage paid out.
    PageManager::UnRegisterUiClosedEvent(closed);
    // This checks the full list of items and not the filtered one shown on the page, so coins
    // hidden from the page still refresh the gold count.
    if (std::any_of(props.begin(), props.end(), [](const PropLocalData& p) { return p.Id == kCoinItemId; })) {
        EventDispatcher::TriggerEvent<EventKey::E_RefreshGoldCount>();
    }
    if (DataManager::Player) DataManager::Player->RefreshPropCount();
    co_await ClaimRewardsCallBack(stage + 1, remain);
}

void UIPersonalTreasureChest::OnUIClosed(const std::string& pUIName, PageBase*) {
    // Close events arrive for other pages as well, so the name decides whether the wait may end.
    if (pUIName == kRewardPage) IsShowingChestReward = false;
}

engine::Routine UIPersonalTreasureChest::ClaimRewardsCallBack(int nextStage, int remain) {
    if (nextStage <= totalCount) {
        const MissionAmountToRewardsData& next = (*totalData)[static_cast<size_t>(nextStage - 1)];
        // The type is changed before the body is drawn, as the next stage may use another look and
        // so another container.
        currentChestType = TypeOfIcon(next.chestIcon);
        RefreshChestBody(nextStage);
        // The next stage starts empty; the leftover gain is added by the bar animation afterwards.
        SetBarToStage(0, next.missionAmount);
        co_await FlyNewRewardToSlider();
        co_await Wait(0.1f);
        co_await RefreshPersonalChestProgressBar(nextStage, remain);
    } else {
        // After the last stage the current state decides the look, normally the finished one. The
        // bar is not touched and stays where the last fill left it.
        RefreshChestBody(-1);
    }
}

engine::Routine UIPersonalTreasureChest::FlyNewRewardToSlider() {
    if (!gameObject()->ActiveInHierarchy()) co_return;
    engine::GameObject* container = ContainerObject();
    if (!container) co_return;
    engine::GameObject* menu = WordGameApi::Current().PlayPageAbove(gameObject());
    engine::GameObject* parent = menu ? menu : container->Parent();
    engine::GameObject* copy = engine::Instantiate(container, parent);
    const engine::Vec3 target = container->Position();
    // The real container is hidden while its copy flies, so the box is not seen twice. The
    // completion callback or the code after the wait shows it again.
    container->SetActive(false);
    // The flight starts from the origin of the copy's parent and ends at the container's position,
    // read above.
    copy->SetLocalPosition(engine::Vec3());
    copy->SetLocalScale(currentChestType == ChestType::Single ? engine::Vec3(1, 1, 1) : engine::Vec3(0.5f, 0.5f, 1));
    copy->SetActive(true);
    engine::Handle<engine::GameObject> flying(copy);
    engine::Handle<engine::GameObject> shown(container);
    // SetTarget ties the tween to the copy, which is how the Kill call below finds it.
    engine::Tweens::Move(copy, target, 0.5f).SetTarget(copy).OnComplete([flying, shown] {
        if (engine::GameObject* go = flying.Get()) engine::Destroy(go);
        if (engine::GameObject* go = shown.Get()) go->SetActive(true);
    });
    co_await Wait(0.5f);
    // A skipped wait ends before the flight: the container is shown all the same.
    if (flying) {
        // The tween is stopped before its object is destroyed, so it does not go on moving
        // something that is gone.
        engine::Tweens::Kill(flying.Get());
        engine::Destroy(flying.Get());
    }
    if (shown) shown->SetActive(true);
}

void UIPersonalTreasureChest::ShowEndState() {
    // Set first, so a settle routine that is still waiting finds PlaysSettle() false at its next
    // check and stops.
    mGainStopped = true;
    PersonalTreasureChestManager& manager = Manager();
    // The type is read before the two redraws because both depend on it; -1 and the false flags
    // make them use the manager's current progress, with the whole gain included.
    currentChestType = TypeOfIcon(manager.GetCurrentChestBodyName(-1));
    RefreshProgress(false, false, -1);
    RefreshChestBody(-1);
}

void UIPersonalTreasureChest::HandleUIImmediately() {
    if (!gameObject()->ActiveInHierarchy()) return;
    // A settle routine under way is not cancelled here. It may still draw a next stage, then meets
    // the stopped gain at its next check and calls ShowEndState again, which restores the final
    // look.
    ShowEndState();
}

}  // namespace lexora
