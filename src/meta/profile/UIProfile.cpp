/*
 * Runs the profile page: it finds the page's widgets, builds the avatar and frame cells from the
 * two head managers and passes the player's choices back to them. The managers own the state; the
 * page keeps only cells, which are built at opening and dropped at closing. A click on an earned
 * or worn frame changes the manager and rebuilds the whole frame list, whereas an avatar click
 * leaves the cells standing and refreshes their buttons. Showing the frame pane also starts a
 * delayed step that marks earned frames as unlocked. The nick name is stored when OK is clicked.
 */
#include "meta/profile/UIProfile.h"

#include <algorithm>
#include <set>

#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/helpers/WordText.h"
#include "engine/GameObject.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "events/portrait/PortraitApi.h"
#include "ui/framework/widgets/NameFilter.h"
#include "meta/profile/ProfileAccount.h"
#include "meta/profile/ProfileApi.h"
#include "ui/framework/messages/Toast.h"

namespace lexora {

// --- UIProfile -------------------------------------------------------------------------------------------

namespace {

engine::GameObject* Child(engine::GameObject* root, const char* path) { return root->FindChild(path); }

// A missing object, or one without a Button, is passed over, so a gap in the layout leaves that
// one click unbound and the rest of the page working.
void OnClick(engine::GameObject* go, engine::Object* owner, std::function<void()> action) {
    if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->onClick.AddListener(owner, std::move(action));
}

// The description field holds a language id written as text, so it is parsed to a number before
// the lookup.
std::string Text(const std::string& unlockDes) { return LocalLanguage::Instance()->Item(CommonMethod::TryParseInt(unlockDes)); }

}  // namespace

// Widgets are looked up once and kept in handles. Later methods test a handle before using it,
// since a path may find nothing.
void UIProfile::OnAwake() {
    engine::GameObject* root = gameObject();
    ui_cell = Child(root, "Panel/BG/HeadIconPanel/Scroll View/Viewport/Content/HeadFrame_cell");
    ui_IconCell = Child(root, "Panel/BG/Head/Scroll View/Viewport/Content/Avatarcell");
    CaseToggle = Child(root, "Panel/BG/CaseToggle");
    btnAvatar = Child(root, "Panel/BG/CaseToggle/BtnAvatar");
    btnFrame = Child(root, "Panel/BG/CaseToggle/BtnFrame");
    btnReturn = Child(root, "Panel/BG/Title/BtnReturn");
    headGO = Child(root, "Panel/BG/Head");
    headFrameGO = Child(root, "Panel/BG/HeadIconPanel");
    tipsObj = Child(root, "Panel/BG/HeadIconPanel/Scroll View/HeadFrameTips");
    tipsIcon = tipsObj ? tipsObj->FindChild("Background/HeadFrame") : nullptr;
    headFrameRedFlag = Child(root, "Panel/BG/RedPoint/HeadIconTipBtn");
    headIconRedFlag = Child(root, "Panel/BG/RedPoint/HeadTipBtn");
    ScrollRectTransHeadFrame = Child(root, "Panel/BG/HeadIconPanel/Scroll View");
    ScrollRectTransHead = Child(root, "Panel/BG/Head/Scroll View");
    OKButton = Child(root, "Panel/BG/OKButton");
    if (engine::GameObject* marker = Child(root, "Panel/BG/CaseToggle/Selected")) selectedAni = marker->GetComponent<engine::Animator>();
    if (engine::GameObject* input = Child(root, "Panel/BG/Nickname/InputName")) InputName = input->GetComponent<UINameInput>();
    if (CaseToggle) CaseToggle->SetActive(true);
    // Both cells are templates: they stay hidden themselves, and each list entry is a copy that is
    // switched on after cloning.
    if (ui_cell) ui_cell->SetActive(false);
    if (ui_IconCell) ui_IconCell->SetActive(false);
    OnClick(OKButton.Get(), this, [this] { OnOKClicked(); });
    // Page 0 is the avatar pane and page 1 the frame pane; OnSelectPage relies on these two
    // numbers.
    OnClick(btnAvatar.Get(), this, [this] { OnSelectPage(0); });
    OnClick(btnFrame.Get(), this, [this] { OnSelectPage(1); });
    OnClick(btnReturn.Get(), this, [this] { OnCloseBtnClicked(); });
}

void UIProfile::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    if (headGO) headGO->SetActive(true);
    if (headFrameGO) headFrameGO->SetActive(false);
    // curSelected survives closing. If the page was left on the frames, this moves the marker back
    // to the avatars; on the first opening the value is already 0 and the call is skipped.
    if (curSelected != 0) OnSelectPage(0);
    if (InputName) InputName->Reset("Edit");
    InitHeadFrameUI();
    InitHeadIconUI();
    RefreshRedFlags();
    ScrollToTop();
}

void UIProfile::OnClosed() {
    PageBase::OnClosed();
    ClearFrameCells();
    ClearIconCells();
}

void UIProfile::ScrollToTop() {
    for (engine::GameObject* go : {ScrollRectTransHeadFrame.Get(), ScrollRectTransHead.Get()}) {
        // On the normalized scale 1 is the top of the list and 0 the bottom.
        if (auto* scroll = go ? go->GetComponent<engine::ScrollRect>() : nullptr) scroll->SetVerticalNormalizedPosition(1);
    }
}

// Choosing the page already shown skips only the animator trigger. The panes are set again, the
// lists return to the top and, for frames, the unlock step runs once more.
void UIProfile::OnSelectPage(int selected) {
    if (selected != curSelected) {
        curSelected = selected;
        if (selectedAni) selectedAni->SetTrigger(selected == 1 ? "select2" : "select1");
    }
    // Without its animation the marker moves under the chosen button at once.
    engine::GameObject* marker = CaseToggle ? CaseToggle->FindChild("Selected") : nullptr;
    auto* rect = marker && !selectedAni ? marker->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) {
        // The marker spans half of its parent's width: 0 to 0.5 for page 0 and 0.5 to 1 for page
        // 1.
        rect->SetAnchorMin({0.5f * static_cast<float>(curSelected), 0});
        rect->SetAnchorMax({0.5f + 0.5f * static_cast<float>(curSelected), 1});
    }
    if (headGO) headGO->SetActive(selected == 0);
    if (headFrameGO) headFrameGO->SetActive(selected == 1);
    if (selected == 1) PlayUnlockAnimation();
    ScrollToTop();
}

void UIProfile::OnOKClicked() {
    if (UINameInput* input = InputName.Get()) {
        // The edit is ended before text() is read, so the name is taken from a finished input.
        input->EndEdit();
        const std::string name = input->text();
        // An empty name, or the one already in use, is not stored. The event, the report and the
        // closing follow in either case.
        if (!name.empty() && name != ProfileAccount::LocalName()) ProfileAccount::SetPreferName(name);
    }
    EventDispatcher::TriggerEvent<EventKey::E_RefreshInfoName>();
    ReportSink::Current().LogCustomEvent("Tournament_nickname_update", {});
    Close();
}

// --- Frames -----------------------------------------------------------------------------------------------

void UIProfile::SortFrames(std::vector<TaskInfoCell>& tasks) {
    // Every state but E_NotUnlocked counts as earned, so wearing a frame does not move it to the
    // front. Earned frames with unlock times 50 and 90 and a locked one come out as 90, 50,
    // locked. Rows equal in all three keys keep their given order.
    std::stable_sort(tasks.begin(), tasks.end(), [](const TaskInfoCell& a, const TaskInfoCell& b) {
        const bool ea = a.taskState != HeadFrameTaskState::E_NotUnlocked, eb = b.taskState != HeadFrameTaskState::E_NotUnlocked;
        if (ea != eb) return ea;
        if (a.unlockTime != b.unlockTime) return a.unlockTime > b.unlockTime;
        return a.sortId < b.sortId;
    });
}

std::string UIProfile::FrameLockedText(const TaskInfoCell& task) {
    const std::string text = Text(task.unlockDes);
    // Score tasks fill in the target alone, the others also the amount still missing: a target of
    // 10 with 4 done passes 10 and 6. A chip task with a target of 1 shows its text without any
    // numbers.
    if (task.taskType == HeadFrameTaskType::E_TOURSCORE) return CommonMethod::GetText(text, task.targetXNum);
    if (task.taskType == HeadFrameTaskType::E_CHIP && task.targetXNum == 1) return text;
    return CommonMethod::GetText(text, task.targetXNum, task.targetXNum - task.completeXnum);
}

void UIProfile::ClearFrameCells() {
    for (auto& cell : fameShowCellList) {
        // The scene object is reached through its cell, so it has to be destroyed before clear()
        // drops the cells.
        if (engine::GameObject* ui = cell->ui()) engine::Destroy(ui);
    }
    fameShowCellList.clear();
}

void UIProfile::ClearIconCells() {
    for (auto& cell : iconShowCellList) {
        if (engine::GameObject* ui = cell->ui()) engine::Destroy(ui);
    }
    iconShowCellList.clear();
}

void UIProfile::InitHeadFrameUI() {
    HeadFrameManager* frames = HeadFrameManager::Instance();
    ShowWheelFrameHint();
    ClearFrameCells();
    // SortFrames takes a non-const reference, so the list the manager hands out is itself
    // reordered, and the loop below reads it in that order.
    SortFrames(frames->Tasks());
    if (!ui_cell) return;
    for (const TaskInfoCell& task : frames->Tasks()) {
        engine::GameObject* go = engine::Instantiate(ui_cell.Get(), ui_cell->Parent());
        if (!go) continue;
        go->SetActive(true);
        go->SetName("HeadFrame_" + task.taskFrameId);
        // Each copy goes behind its siblings, so the order on screen follows the sorted list.
        go->SetAsLastSibling();
        // The callback holds the bare page pointer. That works because the page owns the cells
        // through this list, so they do not outlive it.
        fameShowCellList.push_back(std::make_unique<UIHeadFrameCell>(go, task, [this](UIHeadFrameCell& c) { OnClickHeadFrame(c); }));
    }
    for (auto& cell : fameShowCellList) cell->RefreshBtnState();
}

std::shared_ptr<engine::Sprite> UIProfile::WheelFrameHintPicture(ProfileWheelApi& wheel, const HeadFrameManager& frames) {
    if (!wheel.IsOpenStage()) return nullptr;
    const int chip = wheel.ChipID();
    // A chip id of -1 stands for no chip on offer and must not reach the frame lookup.
    if (chip == -1) return nullptr;
    const int frameId = CommonMethod::GetFrameIDByChipID(chip);
    if (frames.GetLeftNumByFrameID(std::to_string(frameId)) < 1) return nullptr;
    return headviews::LoadHeadFrame(frameId);
}

void UIProfile::ShowWheelFrameHint() {
    if (!tipsObj) return;
    // The hint is switched off first, so each early return below leaves it hidden instead of
    // showing the picture of an earlier call.
    tipsObj->SetActive(false);
    std::shared_ptr<engine::Sprite> picture = WheelFrameHintPicture(ProfileWheelApi::Current(), *HeadFrameManager::Instance());
    auto* image = tipsIcon ? tipsIcon->GetComponent<engine::Image>() : nullptr;
    if (!picture || !image) return;
    image->SetSprite(std::move(picture));
    tipsObj->SetActive(true);
}

// The cells animate first, and the marking and rebuild wait 0.55 seconds. Rebuilding at once would
// destroy the very cells that were just told to animate.
void UIProfile::PlayUnlockAnimation() {
    for (auto& cell : fameShowCellList) cell->PlayUnlockAnimation();
    CommonMethod::DoAfterTime(0.55f, [self = engine::Handle<UIProfile>(this)] {
        UIProfile* page = self.Get();
        if (!page) return;
        // The marking also happens when the page has been closed in the meantime but its object
        // still exists. The rebuild is kept for an open page, so a closed one does not fill its
        // lists again.
        HeadFrameManager::Instance()->MarkEarnedUnlocked();
        if (page->isOpen) {
            page->InitHeadFrameUI();
            page->RefreshRedFlags();
        }
    }, this);
}

void UIProfile::OnClickHeadFrame(UIHeadFrameCell& cell) {
    HeadFrameManager* frames = HeadFrameManager::Instance();
    // This is a copy, so the id and state stay as they were at the click while the manager changes
    // its tasks.
    const TaskInfoCell task = cell.task;
    switch (task.taskState) {
        case HeadFrameTaskState::E_ToBeUnlocked:
        case HeadFrameTaskState::E_Unlocked:
            frames->SelectFrame(task.taskFrameId);
            break;
        case HeadFrameTaskState::E_Selected:
            frames->TakeOffFrame(task.taskFrameId);
            break;
        // A locked frame changes nothing, so this case returns past the rebuild and the refresh
        // event.
        case HeadFrameTaskState::E_NotUnlocked:
            Toast::Instance()->ShowMessage(FrameLockedText(task), 2);
            return;
    }
    // The cell is gone after the rebuild: nothing of it is used below.
    InitHeadFrameUI();
    RefreshRedFlags();
    CommonMethod::DoAfterTime(0.15f, [] { EventDispatcher::TriggerEvent<EventKey::E_RefreshHeadFrameIcon>(); }, this);
}

// --- Avatars ----------------------------------------------------------------------------------------------

std::vector<int> UIProfile::AvatarPasses(const HeadIconManager& icons) {
    std::vector<int> order;
    std::set<int> seen;
    // The list is taken by value, so sorting reorders the copy and not the list the manager holds.
    auto byId = [](std::vector<const HeadIconInfo*> list) {
        std::stable_sort(list.begin(), list.end(), [](const HeadIconInfo* a, const HeadIconInfo* b) { return a->PortraitID < b->PortraitID; });
        return list;
    };
    auto pass = [&](const std::vector<const HeadIconInfo*>& list, auto take) {
        for (const HeadIconInfo* icon : byId(list)) {
            // The test comes before the insert, so an icon refused by one pass is not marked as
            // seen and a later pass can still add it. A locked chip icon is refused by the third
            // pass and taken by the seventh; an owned icon found in two lists keeps its first
            // place.
            if (take(*icon) && seen.insert(icon->PortraitID).second) order.push_back(icon->PortraitID);
        }
    };
    auto owned = [](const HeadIconInfo& i) { return i.state != HeadIconState::Locked; };
    auto locked = [](const HeadIconInfo& i) { return i.state == HeadIconState::Locked; };
    pass(icons.RewardDynamicHeadIconInfos(), owned);
    pass(icons.CollectedPortraitEventHeadIconInfos(), owned);
    pass(icons.ChipsHeadIconInfos(), owned);
    pass(icons.RewardStaticHeadIconInfos(), owned);
    // Default avatars are taken whatever their state, so even a locked one stands ahead of the
    // locked avatars of the later passes.
    pass(icons.DefaultHeadIconInfos(), [](const HeadIconInfo&) { return true; });
    // Locked event portraits are left out here and the collected list has no locked pass, so such
    // an avatar appears only once it is owned, unless another list holds it too.
    pass(icons.RewardDynamicHeadIconInfos(), [](const HeadIconInfo& i) { return i.state == HeadIconState::Locked && !i.IsCollectedPortrait(); });
    pass(icons.ChipsHeadIconInfos(), locked);
    pass(icons.RewardStaticHeadIconInfos(), locked);
    return order;
}

void UIProfile::InitHeadIconUI() {
    ClearIconCells();
    HeadIconManager* icons = HeadIconManager::Instance();
    // Until the manager has loaded, the pane stays empty: the old cells are already gone and no
    // new ones are made.
    if (!icons->Loaded() || !ui_IconCell) return;
    for (int id : AvatarPasses(*icons)) {
        engine::GameObject* go = engine::Instantiate(ui_IconCell.Get(), ui_IconCell->Parent());
        if (!go) continue;
        go->SetActive(true);
        go->SetName("Avatar" + std::to_string(id));
        go->SetAsLastSibling();
        iconShowCellList.push_back(std::make_unique<UIHeadIconCell>(go, id, [this](UIHeadIconCell& c) { OnClickHeadIcon(c); }));
    }
    for (auto& cell : iconShowCellList) cell->RefreshBtnState();
}

void UIProfile::OnClickHeadIcon(UIHeadIconCell& cell) {
    HeadIconManager* icons = HeadIconManager::Instance();
    // The record is looked up anew by id, so the click acts on the present state. An id the
    // manager does not know ends the click.
    const HeadIconInfo* info = icons->GetHeadIconInfo(cell.taskIconId());
    if (!info) return;
    const int id = info->PortraitID;
    switch (info->state) {
        case HeadIconState::Equiped:
            break;
        case HeadIconState::Locked: {
            const std::string text = LocalLanguage::Instance()->Item(info->getWayDescription);
            // The text gets the count needed and the count missing: 30 needed with 12 held passes
            // 30 and 18.
            Toast::Instance()->ShowMessage(CommonMethod::GetText(text, info->needChipCount, info->needChipCount - info->currentChipCount()), 2);
            break;
        }
        case HeadIconState::ToBeUnlock:
        case HeadIconState::Unlocked:
            // A portrait avatar goes on through its event's record when the event owns it.
            if (!(info->IsCollectedPortrait() && PortraitApi::Current().ApplyPortrait(id))) icons->WearHeadIcon(id);
            break;
    }
    // Wearing an avatar can also change the cell of the one worn before, so all buttons are
    // refreshed. No cell is made or destroyed here, so the clicked one stays valid.
    for (auto& c : iconShowCellList) c->RefreshBtnState();
    RefreshRedFlags();
}

// The flags are read from the managers at the moment of the call, so a call has to follow each
// change of state.
void UIProfile::RefreshRedFlags() {
    if (headFrameRedFlag) headFrameRedFlag->SetActive(HeadFrameManager::Instance()->HasTobeUnlockFrame());
    if (headIconRedFlag) headIconRedFlag->SetActive(HeadIconManager::Instance()->HaveIconTobeUnlocked());
}

// Read from the built cells and not from the manager, so the list is empty after closing.
// FrameOrder works the same way.
std::vector<int> UIProfile::AvatarOrder() const {
    std::vector<int> out;
    for (const auto& cell : iconShowCellList) out.push_back(cell->taskIconId());
    return out;
}

std::vector<std::string> UIProfile::FrameOrder() const {
    std::vector<std::string> out;
    for (const auto& cell : fameShowCellList) out.push_back(cell->task.taskFrameId);
    return out;
}

}  // namespace lexora
