/*
 * Puts the climb's rewards, cards, level markers and portraits on screen from the ids, counts and
 * states that callers pass in. An id becomes a template path, the template is instantiated under a
 * holder, and FitInto scales it to the holder's height. A card expects Reset, SetGoldenCard, then
 * SetData or SetStone, and last Flip, which works once until the next Reset. Markers and portraits
 * keep a current state, and their SetState turns it into visible parts. Chip counts held here are
 * display copies; putting a portrait to use goes through MtLuckEventManager.
 */
#include "events/luckyclimb/MtLuckItemViews.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/records/ConfigRecords.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "events/luckyclimb/MtLuckUi.h"

namespace lexora::luckyclimb {

namespace {

using ui::SetText;
using ui::Shown;

// The store is asked with the bundle prefix, while the paths built in this code go without it. The
// empty test covers RewardResourcesPath's answer for an id without a row.
bool TemplateExists(const std::string& path) {
    return !path.empty() && engine::AssetStore::Get().Exists(std::string(ResourcesManager::BundlePrefix) + path, engine::AssetType::Template);
}

// The portrait a chip of the climb's album stands for; 0 for none.
int PortraitOfChip(int chipId) {
    // The first icon with this chip wins, in catalogue order.
    for (const MtLuckHeadIcon& icon : MtLuckEventManager::Instance()->HeadIcons()) {
        if (icon.ChipID == chipId) return icon.PortraitID;
    }
    return 0;
}

// Scales the instance uniformly so that its height is the holder's.
void FitInto(engine::GameObject* instance, engine::GameObject* holder) {
    instance->SetLocalPosition({0, 0, 0});
    instance->SetLocalRotation(engine::Quat::Identity());
    const engine::RectTransform* own = engine::RectTransform::Of(instance);
    const engine::RectTransform* box = engine::RectTransform::Of(holder);
    const float h = own ? own->GetRect().height : 0;
    const float target = box ? box->GetRect().height : 0;
    // A missing or zero height on either side leaves the scale at 1 and avoids a division by zero.
    // An instance 200 high in a holder 100 high gets 0.5; its width shrinks by the same factor and
    // is not fitted separately.
    const float s = h > 0 && target > 0 ? target / h : 1;
    instance->SetLocalScale({s, s, s});
}

}  // namespace

// The item's type chooses the folder, and the id or the row's Icon chooses the template. An
// unknown id gives an empty path, which MtLuckRewardItem::SetData answers with the coin. The limit
// flag changes the path for type 5 only.
std::string RewardResourcesPath(int rewardId, bool isShowLimitHintWithLimitIcon) {
    const auto row = DataManager::Instance()->SelectConfigById<ItemConfig>(rewardId);
    if (!row) return "";
    const std::string id = std::to_string(row->Id);
    const int type = row->Type;
    switch (type) {
        case 5:
            return "UI/Prop/" + id + (isShowLimitHintWithLimitIcon ? "_Limit" : "");
        case 7:
            return "UI/Medal/" + row->Icon;
        case 8:
            return "Atlas/HeadIcon";
        case 11:
            return "Atlas/Avatar";
        case 14:
            return "UI/Prop/10006";
        case 30:
            return "UI/NickNameEffect/" + id;
        default:
            break;
    }
    // These types have a template named after their own id. The types left out of the ranges and
    // not handled in the switch, such as 9 or 22, share the picture of 10002.
    const bool prop = (type >= 1 && type <= 4) || type == 6 || type == 10 || (type >= 18 && type <= 21) || (type >= 23 && type <= 29) ||
                      (type >= 31 && type <= 45);
    return prop ? "UI/Prop/" + id : "UI/Prop/10002";
}

// The folder is taken from the digits above the last two: 103001 leaves 3001 after the remainder,
// then 30, giving "UI/Portraits/Avatar/30/PortraitItem_103001".
std::string PortraitTemplatePath(int portraitId) {
    return "UI/Portraits/Avatar/" + std::to_string((portraitId % 10000) / 100) + "/PortraitItem_" + std::to_string(portraitId);
}

std::string UseText() { return LocalLanguage::Instance()->Item(90005); }

// --- MtLuckRewardItem -----------------------------------------------------------------------------------

void MtLuckRewardItem::SetData(int rewardId, int count) {
    SetText(Count, "x" + std::to_string(count));
    rewardData = {rewardId, count};
    engine::GameObject* holder = Icon.Get();
    // Cleared before the early returns, so a non-empty iconPath means that an instance of that
    // path was created by this call.
    iconPath.clear();
    if (!holder) return;
    for (engine::GameObject* child : holder->Children()) engine::Destroy(child);
    // The holder's own picture is switched off so that it does not show together with the
    // instance.
    if (auto* image = holder->GetComponent<engine::Image>()) image->SetEnabled(false);
    ResourcesManager* resources = ResourcesManager::Instance();
    std::string path;
    bool portrait = false;
    // Chips of the climb's album are drawn as the portrait they belong to, so they are sorted out
    // before the general item lookup.
    if (MtLuckEventManager::Instance()->IsMtLuckEventHeadIconChip(rewardId)) {
        path = PortraitTemplatePath(PortraitOfChip(rewardId));
        portrait = true;
    } else {
        path = RewardResourcesPath(rewardId, false);
        // An id without a row, or whose template is not packaged, shows the coin.
        if (!TemplateExists(path)) path = RewardResourcesPath(kCoinItemId, false);
    }
    engine::GameObject* instance = resources->Instantiate(path, holder, true);
    if (!instance) return;
    iconPath = path;
    if (portrait) {
        if (engine::GameObject* shade = instance->FindChild("Shadow")) shade->SetActive(false);
    }
    FitInto(instance, holder);
}

// Raises the number without rebuilding the icon, so the item must already show the same reward: 3
// and then AddCount(2) reads "x5".
void MtLuckRewardItem::AddCount(int n) {
    rewardData.Count += n;
    SetText(Count, "x" + std::to_string(rewardData.Count));
}

// --- CardItem -------------------------------------------------------------------------------------------

void CardItem::Awake() {
    // The listener calls OnClick, which looks up onclickAction at the time of the click, so the
    // action may be set or replaced after Awake.
    if (engine::Button* b = button.Get()) b->onClick.AddListener(this, [this] { OnClick(); });
}

// Makes the card ready for another deal, face down and back under its home parent. It leaves
// isHugePrize, rewardData and the sprites alone; SetGoldenCard and SetData or SetStone renew
// those.
void CardItem::Reset() {
    engine::GameObject* self = gameObject();
    self->SetActive(true);
    // Stopped before the position is restored, because a Hide still running would go on moving the
    // card down.
    engine::Tweens::Kill(self);
    // The parent comes first, since the position, scale and rotation set below are relative to it.
    if (engine::GameObject* home = oriParent.Get()) self->SetParent(home, false);
    self->SetLocalPosition({0, 0, 0});
    self->SetLocalScale({1, 1, 1});
    self->SetLocalRotation(engine::Quat::Identity());
    Shown(background, true);
    Shown(front, false);
    cardType = CardType::None;
    IsFilped = false;
    Shown(RewardItem, false);
    Shown(hugePrize, false);
}

// The front sprites are indexed 0 for a stone, 1 for a plain card and 2 for a golden one. An index
// beyond the list keeps the present sprite.
void CardItem::SetFront(size_t sprite) {
    if (engine::Image* f = front.Get(); f && sprite < frontSprites.size()) f->SetSprite(frontSprites[sprite]);
}

// Call this before SetStone: it sets front 1 or 2 and would otherwise replace the stone's front.
// The stored isHugePrize later decides which clip Flip plays.
void CardItem::SetGoldenCard(bool isGolden) {
    if (engine::Image* b = background.Get()) {
        const size_t i = isGolden ? 1 : 0;
        if (i < backgroundSprites.size()) b->SetSprite(backgroundSprites[i]);
    }
    SetFront(isGolden ? 2 : 1);
    isHugePrize = isGolden;
    Play(isGolden ? "CardItem_JinBG" : "CardItem_BG");
}

// Fills the reward while it stays hidden; Flip is what shows it.
void CardItem::SetData(const RewardData& reward, CardType type) {
    rewardData = reward;
    if (MtLuckRewardItem* item = RewardItem.Get()) item->SetData(reward);
    cardType = type;
}

void CardItem::SetStone() {
    cardType = CardType::Stone;
    Shown(RewardItem, false);
    SetFront(0);
}

// A click does not turn the card by itself. The action receives the card and decides, and clicks
// after the flip are dropped.
void CardItem::OnClick() {
    if (!IsFilped && onclickAction) onclickAction(this);
}

// isTarget selects the stronger clips, 02 or, on a golden card, 03; other cards turn with 04. A
// stone keeps its reward item hidden, and IsFilped makes repeated calls do nothing.
void CardItem::Flip(bool isTarget) {
    if (IsFilped) return;
    if (cardType != CardType::Stone) Shown(RewardItem, true);
    Shown(background, false);
    Shown(front, true);
    Play(isTarget ? (isHugePrize ? "CardItem_03" : "CardItem_02") : "CardItem_04");
    IsFilped = true;
}

void CardItem::Hide() {
    engine::GameObject* self = gameObject();
    // The target is relative to the present height, so a second call would start from wherever the
    // card is then. Reset brings it back.
    engine::Tweens::LocalMoveY(self, self->LocalPosition().y - kHideDistance, kHideSeconds);
}

void CardItem::HideReward() { Shown(RewardItem, false); }

void CardItem::Play(const std::string& clip) {
    // Recorded even when the card has no animator, so lastClip tells what was asked for, not what
    // is playing.
    lastClip = clip;
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play(clip);
}

// --- MtLuckProgressNode ---------------------------------------------------------------------------------

void MtLuckProgressNode::SetData(int level, ProgressNodeState state) {
    Level = level;
    // Must be set before SetState, which chooses between the plain and golden pictures by it.
    // Levels 5, 10, 15 and so on are golden and show no number.
    isJackPoint = level % 5 == 0;
    SetText(levelNum, std::to_string(level));
    Shown(levelNum, !isJackPoint);
    SetState(state);
}

void MtLuckProgressNode::SetState(ProgressNodeState state) {
    CurState = state;
    // A state outside these three is remembered but leaves the pictures as they were.
    if (state != ProgressNodeState::UnReach && state != ProgressNodeState::InProgressing && state != ProgressNodeState::Finished) return;
    // Exactly one of the six pictures matches: level 10 in state Finished shows finishedGolden and
    // hides the other five.
    const auto pick = [&](ProgressNodeState s, bool golden) { return state == s && isJackPoint == golden; };
    Shown(finished, pick(ProgressNodeState::Finished, false));
    Shown(finishedGolden, pick(ProgressNodeState::Finished, true));
    Shown(inProgressing, pick(ProgressNodeState::InProgressing, false));
    Shown(inProgressingGolden, pick(ProgressNodeState::InProgressing, true));
    Shown(unReach, pick(ProgressNodeState::UnReach, false));
    Shown(unReachGolden, pick(ProgressNodeState::UnReach, true));
}

// --- MtLuckPortraitItem ---------------------------------------------------------------------------------

void MtLuckPortraitItem::Awake() {
    // The progress bar's object also carries the use button, so one object serves both the filling
    // and the finished state.
    if (engine::Image* bar = inProgressBottomImage.Get()) {
        if (auto* b = bar->GetComponent<engine::Button>()) b->onClick.AddListener(this, [this] { OnClickUseBtn(); });
    }
}

void MtLuckPortraitItem::ShowFill(float fill) {
    if (engine::Image* bar = inProgressBottomImage.Get()) bar->SetFillAmount(fill);
}

void MtLuckPortraitItem::SetData(int portraitId, int existChip, int chipSynthetiseNum, bool inUsing, bool needBottom) {
    curChipCount = existChip;
    maxChipCount = chipSynthetiseNum;
    setIcon(portraitId);
    Shown(bottomRoot, needBottom);
    // Being in use outranks the counts. The bar and text are not refreshed in this branch because
    // SetState hides both.
    if (inUsing) {
        SetState(PortraitState::InUsing);
    } else if (existChip == chipSynthetiseNum) {
        ShowFill(1);
        SetText(progressText, UseText());
        SetState(PortraitState::Done);
    } else {
        // The cast avoids integer division, and a need of 0 gives an empty bar. With 3 of 12 chips
        // the fill is 0.25, the text "3/12" and the state InProgress; with 0 of 12 the state is
        // None.
        ShowFill(chipSynthetiseNum > 0 ? static_cast<float>(existChip) / chipSynthetiseNum : 0);
        SetText(progressText, std::to_string(existChip) + "/" + std::to_string(chipSynthetiseNum));
        SetState(existChip > 0 ? PortraitState::InProgress : PortraitState::None);
    }
}

// Sets each part on every call, so nothing is left over from SetIconChips or SetSpecialPortrait,
// which switch parts directly. None shows the shadow in place of the icon and hides the bar but
// keeps the text; the button reacts in Done only.
void MtLuckPortraitItem::SetState(PortraitState state) {
    curState = state;
    const bool none = state == PortraitState::None;
    if (engine::CanvasGroup* g = portraitCanvasGroup.Get()) g->alpha = state == PortraitState::Done || state == PortraitState::InUsing ? 1.f : 0.5f;
    Shown(portraitIcon, !none);
    Shown(portraitShadow, none);
    Shown(portraitHighlight, !none);
    Shown(inProgressFrame, state == PortraitState::InProgress);
    Shown(doneFrame, state == PortraitState::Done);
    Shown(inUsingFrame, state == PortraitState::InUsing);
    Shown(specialFrame, false);
    Shown(inProgressBottomImage, state == PortraitState::InProgress || state == PortraitState::Done);
    Shown(inUsingBottomObj, state == PortraitState::InUsing);
    Shown(progressText, state != PortraitState::InUsing);
    if (engine::Image* bar = inProgressBottomImage.Get()) {
        if (auto* b = bar->GetComponent<engine::Button>()) b->SetInteractable(state == PortraitState::Done);
    }
}

bool MtLuckPortraitItem::UseButtonOn() const {
    engine::Image* bar = inProgressBottomImage.Get();
    auto* b = bar ? bar->GetComponent<engine::Button>() : nullptr;
    // Looks at the whole hierarchy, so a button under a hidden parent counts as off even when it
    // is interactable.
    return b && b->interactable() && bar->gameObject()->ActiveInHierarchy();
}

void MtLuckPortraitItem::setIcon(int portraitId) {
    // Showing the same portrait again keeps the existing instance. Id 0, PortraitOfChip's answer
    // for an unknown chip, does not take this shortcut, so the old icon is removed.
    if (portraitId == PortraitId && portraitId != 0) return;
    PortraitId = portraitId;
    engine::Image* icon = portraitIcon.Get();
    if (!icon) return;
    for (engine::GameObject* child : icon->gameObject()->Children()) engine::Destroy(child);
    icon->SetEnabled(false);
    engine::GameObject* instance = ResourcesManager::Instance()->Instantiate(PortraitTemplatePath(portraitId), icon->gameObject(), true);
    if (!instance) {
        Log::Error("DynamicHeadIconObj is null, please check it! ID : " + std::to_string(portraitId));
        return;
    }
    FitInto(instance, icon->gameObject());
    if (engine::GameObject* shade = instance->FindChild("Shadow")) {
        // The template's shadow sprite is copied to the item's own shadow image, which SetState
        // shows without the icon; the template's copy is then hidden so that it does not appear
        // behind the portrait.
        if (auto* from = shade->GetComponent<engine::Image>(); from && portraitShadow.Get()) portraitShadow->SetSprite(from->sprite());
        shade->SetActive(false);
    }
}

// Shows a finished portrait without chip counts; curChipCount and maxChipCount keep their earlier
// values.
void MtLuckPortraitItem::SetPortraitIcon(int portraitId, bool needBottom) {
    setIcon(portraitId);
    SetText(progressText, UseText());
    SetState(PortraitState::Done);
    Shown(bottomRoot, needBottom);
}

// Takes a chip id, not a portrait id, and shows the bare icon at full opacity. curState is not
// changed, so the button is switched off by hand.
void MtLuckPortraitItem::SetIconChips(int portraitChipId) {
    setIcon(PortraitOfChip(portraitChipId));
    Shown(bottomRoot, false);
    if (engine::CanvasGroup* g = portraitCanvasGroup.Get()) g->alpha = 1;
    Shown(portraitIcon, true);
    // The addresses in one braced list must have the same type, so the handles are hidden in two
    // loops.
    for (const auto* h : {&portraitShadow, &portraitHighlight, &inProgressBottomImage}) Shown(*h, false);
    for (const auto* h : {&doneFrame, &inProgressFrame, &inUsingFrame, &specialFrame, &inUsingBottomObj}) Shown(*h, false);
    Shown(progressText, false);
    if (engine::Image* bar = inProgressBottomImage.Get()) {
        if (auto* b = bar->GetComponent<engine::Button>()) b->SetInteractable(false);
    }
}

void MtLuckPortraitItem::SetSpecialPortrait(int portraitId, bool isUnlock) {
    curChipCount = 0;
    // A special portrait has no chips to count, and -1 keeps it apart from a real need.
    maxChipCount = -1;
    setIcon(portraitId);
    Shown(bottomRoot, false);
    if (engine::CanvasGroup* g = portraitCanvasGroup.Get()) g->alpha = 1;
    Shown(portraitIcon, true);
    Shown(portraitHighlight, true);
    // While locked, the shadow is shown together with the icon, unlike in SetState, where one
    // replaces the other.
    Shown(portraitShadow, !isUnlock);
    for (const auto* h : {&doneFrame, &inProgressFrame, &inUsingFrame, &inUsingBottomObj}) Shown(*h, false);
    Shown(specialFrame, true);
    Shown(inProgressBottomImage, false);
    Shown(progressText, false);
    if (engine::Image* bar = inProgressBottomImage.Get()) {
        if (auto* b = bar->GetComponent<engine::Button>()) b->SetInteractable(false);
    }
}

// Adds one chip to the display per call and stores nothing in the album. From 2 of 3 the count
// becomes 3, the fill 1, and the text and state change to those of a finished portrait.
void MtLuckPortraitItem::PlayAddChipsAnim() {
    if (curChipCount >= maxChipCount) Log::Error("Error : MtLuckEvent Portrait Page anim wrong!");
    // The bar is hidden in None, so the state changes before the fill is shown.
    if (curState == PortraitState::None) SetState(PortraitState::InProgress);
    ++curChipCount;
    ShowFill(maxChipCount > 0 ? std::min(1.f, static_cast<float>(curChipCount) / maxChipCount) : 1.f);
    SetText(progressText, std::to_string(curChipCount) + "/" + std::to_string(maxChipCount));
    if (curChipCount >= maxChipCount) {
        SetText(progressText, UseText());
        SetState(PortraitState::Done);
    }
}

void MtLuckPortraitItem::OnClickUseBtn() {
    // A callback replaces the default action completely and runs whatever curState is.
    if (clickCallback) {
        clickCallback(this);
        return;
    }
    if (curState != PortraitState::Done) return;
    // pChangeScene is an int parameter, so false arrives as 0.
    MtLuckEventManager::Instance()->ApplyPortrait(PortraitId, false);
    AudioManager::Instance()->PlaySound(AudioName::portrait_use);
}

}  // namespace lexora::luckyclimb
