/*
 * Shows the current goal of the prop-consume task and turns clicks into playing the level,
 * claiming the reward or opening the task page. The state of the task stays in
 * PlayerPropTaskManager, which the views ask again on each refresh. The page refills itself on
 * every open through InitInfo, which first has UIConsumeProp load the goal's prop and then takes
 * the prop's name from the item config left there. The button lives on bus events from Awake to
 * OnDestroy and catches up in OnEnable on what changed while it was hidden.
 */
#include "meta/competition/PropTaskViews.h"

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "data/records/ConfigRecords.h"
#include "engine/DateTime.h"
#include "engine/anim/Animator.h"
#include "meta/competition/PlayerPropTaskManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

// May be null. The callers here check for it and then show no goal, no progress and no time left.
PlayerPropTaskManager* Task() { return PlayerPropTaskManager::CurrentInstance(); }

}  // namespace

// --- The goal's prop ---------------------------------------------------------------------------------

void UIConsumeProp::Awake() {
    // Only parts without a handle are looked up, so one assigned beforehand is kept.
    if (!propIcon) propIcon = FindPart<engine::Image>(gameObject(), "Icon");
    if (!txt) txt = FindPart<engine::Text>(gameObject(), "Name");
}

// Leaves itemConfig behind for the task page, which builds its description from it. It is null
// when there is no data manager or no config for the prop.
void UIConsumeProp::ShowTargetProp(int propId) {
    DataManager* data = DataManager::CurrentInstance();
    itemConfig = data ? data->GetItemConfigById(propId) : nullptr;
    if (engine::Image* image = propIcon.Get()) image->SetSprite(CommonMethod::LoadPropIcon(propId));
    // An unknown item clears the label, so the name of an earlier prop does not stay beside the
    // new icon.
    if (engine::Text* name = txt.Get()) name->SetText(itemConfig ? LocalLanguage::Instance()->Item(itemConfig->NameId) : "");
}

// --- The task page -----------------------------------------------------------------------------------

void UIPropConsumeTask::OnAwake() {
    engine::GameObject* root = gameObject();
    if (engine::GameObject* prop = root->FindChild("Panel/TargetProp")) {
        targetProp = prop->GetComponent<UIConsumeProp>();
        if (!targetProp) targetProp = prop->AddComponent<UIConsumeProp>();
    }
    desTxt = FindPart<engine::Text>(root, "Panel/Desc");
    usePropDesc = FindPart<engine::Text>(root, "Panel/UseDesc");
    if (engine::GameObject* time = root->FindChild("Panel/CountDown")) {
        propTaskCountDown = time->GetComponent<UICountDown>();
        // A countdown added here has no text yet and is given the one on its own object. One that
        // came with the template keeps its settings.
        if (!propTaskCountDown) {
            propTaskCountDown = time->AddComponent<UICountDown>();
            propTaskCountDown->timeText = time->GetComponent<engine::Text>();
        }
    }
    playButton = FindPart<engine::Button>(root, "Panel/PlayButton");
    playBtnTxt = FindPart<engine::Text>(root, "Panel/PlayButton/Text");
    boxRewardsContent = root->FindChild("Panel/Rewards");
    closeButton = FindPart<engine::Button>(root, "Panel/Close");
    // The raw texts are saved once, because InitInfo overwrites the labels with formatted ones.
    // Formatting a label again would no longer find the places for the values.
    if (engine::Text* text = desTxt.Get()) desTemplate_ = text->text();
    if (engine::Text* text = usePropDesc.Get()) usePropDescTemplate_ = text->text();
    // The listeners hold a handle instead of a bare pointer, so a click that arrives after the
    // page is gone does nothing.
    engine::Handle<UIPropConsumeTask> self(this);
    if (engine::Button* button = playButton.Get()) {
        button->onClick.AddListener(this, [self] {
            if (self) self->OnClickPlayBtn();
        });
    }
    if (engine::Button* button = closeButton.Get()) {
        button->onClick.AddListener(this, [self] {
            if (self) self->OnClickCloseBtn();
        });
    }
}

void UIPropConsumeTask::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    InitInfo();
}

// A view may already be gone, so its handle is resolved first. Emptying the list makes a second
// call harmless, which matters because both InitInfo and OnClosed call this.
void UIPropConsumeTask::ClearRewardViews() {
    for (auto& view : _props) {
        if (engine::GameObject* go = view.Get()) engine::Destroy(go);
    }
    _props.clear();
}

void UIPropConsumeTask::OnClosed() {
    ClearRewardViews();
    PageBase::OnClosed();
}

void UIPropConsumeTask::InitInfo() {
    // OnClickPlayBtn turns the button off and does not turn it on again, so each refill has to.
    if (engine::Button* button = playButton.Get()) button->SetInteractable(true);
    PlayerPropTaskManager* task = Task();
    const std::shared_ptr<PlayerPropTaskData> row = task ? task->PropTaskData() : nullptr;
    const std::shared_ptr<PropConsumeTaskConfig> goal = task ? task->GetCurrentProTaskConfig() : nullptr;
    // Old rewards go before the check for a goal, so a page without one does not show those of the
    // previous goal.
    ClearRewardViews();
    _rewards.clear();
    // Past this line task cannot be null, since row and goal both came from it. The button label
    // below relies on that.
    if (!row || !goal) return;
    // Has to run before the description is built, because it sets the itemConfig that the name is
    // read from.
    if (UIConsumeProp* prop = targetProp.Get()) prop->ShowTargetProp(goal->propID);
    if (engine::Text* text = usePropDesc.Get()) text->SetText(CommonMethod::GetText(usePropDescTemplate_, goal->propNum));
    if (engine::Text* text = desTxt.Get()) {
        const UIConsumeProp* prop = targetProp.Get();
        const std::string name = prop && prop->itemConfig ? LocalLanguage::Instance()->Item(prop->itemConfig->NameId) : "";
        text->SetText(CommonMethod::GetText(desTemplate_, goal->propNum, name));
    }
    // FinishTime is Unix time in milliseconds, kept as text. While it is empty, no countdown is
    // started.
    if (UICountDown* countDown = propTaskCountDown.Get(); countDown && !row->FinishTime.empty()) {
        const engine::DateTime end = engine::DateTime::FromUnixMilliseconds(CommonMethod::TryParseLong(row->FinishTime));
        engine::Handle<UIPropConsumeTask> self(this);
        // The end can come after the page was closed or destroyed, so both are checked before
        // closing it.
        countDown->Show(end, [self] {
            if (UIPropConsumeTask* page = self.Get(); page && page->isOpen) page->Close();
        });
    }
    // Filled even when the container for the views is missing, so Rewards() still reports what the
    // goal gives.
    _rewards = PlayerPropTaskManager::Rewards(*goal);
    if (engine::GameObject* content = boxRewardsContent.Get()) {
        for (const PropLocalData& item : _rewards) {
            if (RewardItem* view = CommonMethod::CreateRewardSprite(item.Id, item.Count, content)) {
                view->gameObject()->SetActive(true);
                _props.emplace_back(view->gameObject());
            }
        }
    }
    // Uses the same test as OnClickPlayBtn, so the label names what a click will do.
    if (engine::Text* label = playBtnTxt.Get()) {
        label->SetText(LocalLanguage::Instance()->Item(task->GetCurrentTaskIsComplete() ? kClaimText : kPlayText));
    }
}

void UIPropConsumeTask::OnClickCloseBtn() { Close(); }

void UIPropConsumeTask::OnClickPlayBtn() {
    // Turned off before anything else, so a quick second tap cannot claim the reward or start the
    // level twice.
    if (engine::Button* button = playButton.Get()) button->SetInteractable(false);
    PlayerPropTaskManager* task = Task();
    if (task && task->GetCurrentTaskIsComplete()) {
        task->ReceiveAward(nullptr);
        return;
    }
    Close();
    WordGameApi::Current().PlayCurrentLevel(true, false);
}

// --- The task button ---------------------------------------------------------------------------------

void UIPropTaskButton::Awake() {
    engine::GameObject* root = gameObject();
    // With no object assigned, the button shows and hides its own root.
    if (!propTaskBtnObj) propTaskBtnObj = root;
    if (!icon) icon = FindPart<engine::Image>(root, "Icon");
    if (!fill) fill = FindPart<engine::Image>(root, "Progress/Fill");
    if (!giftTipObj) giftTipObj = root->FindChild("GiftTip");
    if (!counDown) {
        if (engine::GameObject* time = root->FindChild("CountDown")) {
            counDown = time->GetComponent<UICountDown>();
            if (!counDown) {
                counDown = time->AddComponent<UICountDown>();
                counDown->timeText = time->GetComponent<engine::Text>();
            }
        }
    }
    if (auto* button = root->GetComponent<engine::Button>()) {
        engine::Handle<UIPropTaskButton> self(this);
        button->onClick.AddListener(this, [self] {
            if (self) self->OnClickPropTaskBtn();
        });
    }
    // The listeners stay registered while the object is inactive and go only in OnDestroy.
    // Otherwise a hidden button would miss the event that shows it again.
    EventDispatcher::AddEventListener(EventKey::E_IsShowPropTaskBtn, this, &UIPropTaskButton::IsShowPropTaskBtn);
    EventDispatcher::AddEventListener(EventKey::E_IsPlayAniPropTaskBtn, this, &UIPropTaskButton::IsPlayAniPropTask);
    EventDispatcher::AddEventListener(EventKey::E_PropTaskProgress_UIView, this, &UIPropTaskButton::OnProgressView);
    listening_ = true;
    SetShown(giftTipObj.Get(), false);
}

void UIPropTaskButton::OnDestroy() {
    if (!listening_) return;
    EventDispatcher::RemoveEventListener(EventKey::E_IsShowPropTaskBtn, this, &UIPropTaskButton::IsShowPropTaskBtn);
    EventDispatcher::RemoveEventListener(EventKey::E_IsPlayAniPropTaskBtn, this, &UIPropTaskButton::IsPlayAniPropTask);
    EventDispatcher::RemoveEventListener(EventKey::E_PropTaskProgress_UIView, this, &UIPropTaskButton::OnProgressView);
    listening_ = false;
}

void UIPropTaskButton::Start() {
    PlayerPropTaskManager* task = Task();
    IsShowPropTaskBtn(task && task->IsViewPropTaskBtn());
}

void UIPropTaskButton::OnEnable() {
    PlayerPropTaskManager* task = Task();
    if (!task || !task->IsViewPropTaskBtn()) return;
    IsPlayAniPropTask(task->GetCurrentTaskIsComplete());
    UpdatePropTaskProgress();
    SetConsumePropIcon();
    if (UICountDown* countDown = counDown.Get()) countDown->Show(static_cast<int>(task->GetLeftTime2Ending()), "");
}

// When hiding, the object is switched off first, so IsPlayAniPropTask takes its inactive branch
// and resets the highlight without touching the animator.
void UIPropTaskButton::IsShowPropTaskBtn(bool show) {
    SetShown(propTaskBtnObj.Get(), show);
    if (!show) {
        IsPlayAniPropTask(false);
        return;
    }
    PlayerPropTaskManager* task = Task();
    if (UICountDown* countDown = counDown.Get()) countDown->Show(static_cast<int>(task ? task->GetLeftTime2Ending() : 0), "");
}

void UIPropTaskButton::IsPlayAniPropTask(bool play) {
    engine::GameObject* button = propTaskBtnObj.Get();
    // An inactive button drops a request to play and keeps its flag, while a request to stop still
    // clears the flag. OnEnable asks for the goal's state again once the button is back.
    if (!button || !button->ActiveInHierarchy()) {
        if (!play) highlighted_ = false;
        SetShown(giftTipObj.Get(), false);
        return;
    }
    highlighted_ = play;
    if (auto* animator = button->GetComponent<engine::Animator>()) animator->SetTrigger(play ? "Highilghted" : "Normal");
    SetShown(giftTipObj.Get(), play);
}

void UIPropTaskButton::UpdatePropTaskProgress() {
    PlayerPropTaskManager* task = Task();
    if (engine::Image* image = fill.Get()) image->SetFillAmount(task ? task->GetCurrentTaskProgress() : 0);
    SetConsumePropIcon();
}

void UIPropTaskButton::SetConsumePropIcon() {
    PlayerPropTaskManager* task = Task();
    const std::shared_ptr<PropConsumeTaskConfig> goal = task ? task->GetCurrentProTaskConfig() : nullptr;
    const int prop = goal ? goal->propID : 0;
    // oldTaskId holds a prop id, and the sprite is loaded only when that changes. Going from 0 to
    // 10002 loads an icon, a next goal that also uses 10002 returns here, and losing the goal
    // gives 0, which clears the icon.
    if (prop == oldTaskId) return;
    oldTaskId = prop;
    engine::Image* image = icon.Get();
    if (!image) return;
    const bool known = prop == 10002 || prop == 10003 || prop == 10011;
    image->SetSprite(known ? CommonMethod::LoadPropIcon(prop) : nullptr);
}

void UIPropTaskButton::OnClickPropTaskBtn() { PageManager::Instance()->OpenUI(UIPropConsumeTask::kPageName); }

}  // namespace lexora
