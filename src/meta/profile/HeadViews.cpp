/*
 * Turns avatar and frame ids into pictures on screen. An id gives a resource path and the path a
 * template; a still picture is the sprite read from a short-lived instance of it, while an
 * animated avatar stays as an instance under the icon node. UIHead redraws the player's own head
 * on profile and season events, passing through UIHeadIconAndFrame, which takes the worn ids from
 * the account and the archive. The list cells mark choice, lock and unlock on an entry handed to
 * them: avatar state is asked of HeadIconManager each time, frame state comes from the cell's own
 * task copy.
 */
#include "meta/profile/HeadViews.h"

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/profile/ProfileAccount.h"

namespace lexora {

namespace headviews {

namespace {

HeadIconManager* Icons() { return HeadIconManager::Instance(); }

// The image of the template's root (or of the named child), read from a probe instance.
std::shared_ptr<engine::Sprite> ProbeSprite(const std::shared_ptr<engine::Template>& prefab, const char* child, bool* hasImage) {
    // The sprite is held by shared_ptr, so it can be returned after the instance it was read from
    // is destroyed. A null result has two meanings, which hasImage separates: no image component
    // was found, or the image has no sprite set.
    std::shared_ptr<engine::Sprite> sprite;
    *hasImage = false;
    if (engine::GameObject* probe = prefab->Instantiate(nullptr)) {
        engine::GameObject* at = child ? probe->FindChild(child) : probe;
        if (auto* image = at ? at->GetComponent<engine::Image>() : nullptr) {
            *hasImage = true;
            sprite = image->sprite();
        }
        // The probe exists only to be read, so it goes at once and not at some later point where
        // it could still be drawn.
        engine::DestroyImmediate(probe);
    }
    return sprite;
}

// Null means either that the id is of another kind, which is silent, or that its template did not
// load, which is logged. Callers can therefore try one kind after the other without filling the
// log.
std::shared_ptr<engine::Template> LoadTourAvatarObj(int id) {
    if (!Icons()->IsTourAvatarHeadIcon(id)) return nullptr;
    auto prefab = ResourcesManager::Instance()->Load<engine::Template>(TourAvatarPath(id));
    if (!prefab) Log::Error("Load head icon fail, ID: " + std::to_string(id) + "path:" + TourAvatarPath(id));
    return prefab;
}

std::shared_ptr<engine::Template> LoadPortraitObj(int id) {
    if (!Icons()->IsCollectedPortraitEventHeadIcon(id)) return nullptr;
    auto prefab = ResourcesManager::Instance()->Load<engine::Template>(PortraitPath(id));
    if (!prefab) Log::Error("Load PortraitItem fail, ID:" + std::to_string(id));
    return prefab;
}

}  // namespace

std::string FramePath(int frameId) { return "UI/Tournament/HeadFrame_" + std::to_string(frameId); }
std::string TourAvatarPath(int iconId) { return "UI/Tournament/TourAvatar" + std::to_string(iconId); }
// The folder comes from the third and fourth digits from the right: id 120345 gives 120345 % 10000
// = 345, then 345 / 100 = 3, so the path is "UI/Portraits/Avatar/3/PortraitItem_120345".
std::string PortraitPath(int iconId) {
    return "UI/Portraits/Avatar/" + std::to_string((iconId % 10000) / 100) + "/PortraitItem_" + std::to_string(iconId);
}

// Expects an id whose template should exist, since a failed load is logged as an error.
// SetHeadFrame and the frame cell test the path first for that reason.
std::shared_ptr<engine::Sprite> LoadHeadFrame(int frameId) {
    auto prefab = ResourcesManager::Instance()->Load<engine::Template>(FramePath(frameId));
    if (!prefab) {
        Log::Error("Load head frame fail, ID: " + std::to_string(frameId));
        return nullptr;
    }
    bool hasImage = false;
    auto sprite = ProbeSprite(prefab, nullptr, &hasImage);
    if (!hasImage) Log::Error("head frame GetComponent fail, ID: " + std::to_string(frameId));
    return sprite;
}

// Portraits are tried first, and one that yields no sprite falls through to the tour avatar of the
// same id. An id of neither kind returns null without a log entry.
std::shared_ptr<engine::Sprite> TryLoadHeadIconSpriteFromAll(int iconId) {
    bool hasImage = false;
    if (auto portrait = LoadPortraitObj(iconId)) {
        auto sprite = ProbeSprite(portrait, "Source", &hasImage);
        if (!hasImage) Log::Error("PortraitItem GetComponent fail, ID:" + std::to_string(iconId));
        if (sprite) return sprite;
    }
    if (auto avatar = LoadTourAvatarObj(iconId)) {
        auto sprite = ProbeSprite(avatar, nullptr, &hasImage);
        if (!hasImage) Log::Error("head icon GetComponent fail, ID: " + std::to_string(iconId) + "path:" + TourAvatarPath(iconId));
        return sprite;
    }
    return nullptr;
}

// Returns the template itself and not a sprite, because an animated avatar has to live on as an
// instance. Null without this function's own error means that the id is a still avatar.
std::shared_ptr<engine::Template> TryLoadDynamicHeadIconObj(int iconId) {
    if (!Icons()->IsDynamicHeadIcon(iconId)) return nullptr;
    if (auto avatar = LoadTourAvatarObj(iconId)) return avatar;
    if (auto portrait = LoadPortraitObj(iconId)) return portrait;
    Log::Error("Load head icon fail, ID: " + std::to_string(iconId));
    return nullptr;
}

}  // namespace headviews

// --- UIHeadIconAndFrame ------------------------------------------------------------------------------

engine::Image* UIHeadIconAndFrame::iconImage() const {
    return _headIcon ? _headIcon->GetComponent<engine::Image>() : nullptr;
}

engine::Image* UIHeadIconAndFrame::frameImage() const {
    return _headFrame ? _headFrame->GetComponent<engine::Image>() : nullptr;
}

void UIHeadIconAndFrame::SetHeadIcon(int id) {
    // Refresh events arrive often with an unchanged avatar; this return spares the reload and
    // keeps a running animation from starting over. The field starts at -1, so the first real id
    // gets through.
    if (id == _headIconID) return;
    HeadIconManager* icons = HeadIconManager::Instance();
    if (goldLight) goldLight->SetActive(icons->IsCollectedPortraitSpecialHeadIcon(id));
    _headIconID = id;
    if (_headIcon) {
        // An earlier animated avatar hangs here as a child and would otherwise stay on top of a
        // still picture set below.
        for (engine::GameObject* child : _headIcon->Children()) engine::Destroy(child);
    }
    if (!icons->IsDynamicHeadIcon(id)) {
        // Still avatars go into the icon node's own image. A null sprite is passed on as well.
        SetSprite(headviews::TryLoadHeadIconSpriteFromAll(id));
        return;
    }
    std::shared_ptr<engine::Template> prefab = headviews::TryLoadDynamicHeadIconObj(id);
    if (!prefab) {
        Log::Error("DynamicHeadIconObj is null, please check it! ID : " + std::to_string(id));
        return;
    }
    SetHeadIconObj(prefab);
}

void UIHeadIconAndFrame::SetHeadIconObj(const std::shared_ptr<engine::Template>& prefab) {
    if (!_headIcon || !prefab) return;
    // Cleared here too, because this method is public and can be called without going through
    // SetHeadIcon.
    for (engine::GameObject* child : _headIcon->Children()) engine::Destroy(child);
    engine::GameObject* made = prefab->Instantiate(_headIcon.Get());
    if (!made) return;
    made->SetLocalPosition({0, 0, 0});
    made->SetLocalScale(engine::Vec3::One());
    auto* node = _headIcon->GetComponent<engine::RectTransform>();
    auto* inst = made->GetComponent<engine::RectTransform>();
    // Scales the avatar evenly so that its height fills the icon node: a node 120 high and an
    // instance 240 high give 0.5. Width is not looked at. Without both rects, or with a height of
    // zero, which would divide by zero, the scale of one set above remains.
    if (node && inst && inst->GetRect().height > 0) {
        const float s = node->GetRect().height / inst->GetRect().height;
        made->SetLocalScale({s, s, s});
    }
    // Only direct children are searched, so a "Shadow" nested deeper stays visible.
    for (engine::GameObject* child : made->Children()) {
        if (child->Name() == "Shadow") child->SetActive(false);
    }
}

void UIHeadIconAndFrame::SetSelfHeadIcon() { SetHeadIcon(ProfileAccount::EquipedHeadIconId()); }

void UIHeadIconAndFrame::SetHeadFrame(int frameId) {
    if (!_headFrame) return;
    // "0" is the frame taken off: no frame and nothing to look up.
    std::shared_ptr<engine::Sprite> sprite;
    // The template is looked up before LoadHeadFrame is called, so a frame that is not available
    // hides the node without that function's load error.
    if (frameId > 0 && ResourcesManager::Instance()->Load<engine::Template>(headviews::FramePath(frameId))) sprite = headviews::LoadHeadFrame(frameId);
    if (!sprite) {
        _headFrame->SetActive(false);
        return;
    }
    _headFrame->SetActive(true);
    if (engine::Image* image = frameImage()) image->SetSprite(sprite);
}

void UIHeadIconAndFrame::SetSelfHeadFrame() {
    const std::string text = DataManager::Instance()->GetString(HeadFrameManager::kWornKey, "");
    // With nothing stored the frame node is left as it is. A stored "0" does go on to
    // SetHeadFrame, which hides it.
    if (text.empty()) return;
    SetHeadFrame(CommonMethod::TryParseInt(text));
}

void UIHeadIconAndFrame::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = iconImage()) image->SetSprite(std::move(sprite));
}

void UIHeadIconAndFrame::AddListener(std::function<void()> action) {
    // A button bound in the fields wins; otherwise the one on this object is used, and with
    // neither the action is dropped.
    engine::Button* button = _button ? _button.Get() : gameObject()->GetComponent<engine::Button>();
    if (!button) return;
    // Calling this again replaces the previous action, so one click does not run several.
    button->onClick.RemoveAllListeners();
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    button->onClick.AddListener(this, std::move(action));
}

// --- UIHead -------------------------------------------------------------------------------------------

void UIHead::Awake() {
    EventDispatcher::AddEventListener(EventKey::E_RefreshInfoHeadIcon, this, &UIHead::Refresh);
    EventDispatcher::AddEventListener(EventKey::E_RefreshHeadFrameIcon, this, &UIHead::RefreshHeadFrameIcon);
    EventDispatcher::AddEventListener(EventKey::E_RefreshHeadFrameFirebaseData, this, &UIHead::CheckHeadFrame);
    EventDispatcher::AddEventListener(EventKey::E_TournamentSeasonSystemStartUpSuccess, this, &UIHead::Refresh);
    EventDispatcher::AddEventListener(EventKey::E_PortraitItemStateChange, this, &UIHead::Refresh);
    // Lets OnDestroy skip the removal when Awake never ran. Each listener added above needs its
    // counterpart there, with the same key and method.
    listening_ = true;
}

void UIHead::OnDestroy() {
    if (!listening_) return;
    EventDispatcher::RemoveEventListener(EventKey::E_RefreshInfoHeadIcon, this, &UIHead::Refresh);
    EventDispatcher::RemoveEventListener(EventKey::E_RefreshHeadFrameIcon, this, &UIHead::RefreshHeadFrameIcon);
    EventDispatcher::RemoveEventListener(EventKey::E_RefreshHeadFrameFirebaseData, this, &UIHead::CheckHeadFrame);
    EventDispatcher::RemoveEventListener(EventKey::E_TournamentSeasonSystemStartUpSuccess, this, &UIHead::Refresh);
    EventDispatcher::RemoveEventListener(EventKey::E_PortraitItemStateChange, this, &UIHead::Refresh);
    listening_ = false;
}

// The last step ends in CheckHeadFrame, so a full refresh updates the red flag as well.
void UIHead::Refresh() {
    LoadCrown();
    LoadHeadIcon();
    RefreshHeadFrameIcon();
}

void UIHead::LoadCrown() {
    if (!crownRoot) return;
    const std::optional<SeasonCrown> season = CompetitionApi::Current().CurSeasonData();
    // Without season data the crown keeps its present look; it is hidden only when a season is
    // known and its level is zero or less.
    if (!season) return;
    if (season->crownLevel <= 0) {
        crownRoot->SetActive(false);
        return;
    }
    crownRoot->SetActive(true);
    if (auto* image = crownRoot->GetComponent<engine::Image>()) {
        image->SetSprite(CompetitionApi::Current().GetSmallCrownIcon(season->seasonId, season->crownLevel));
    }
}

void UIHead::LoadHeadIcon() {
    if (headIcon) headIcon->SetSelfHeadIcon();
}

void UIHead::RefreshHeadFrameIcon() {
    if (headIcon) headIcon->SetSelfHeadFrame();
    CheckHeadFrame();
}

// The flag is read after the check event, so frames that became ready during the check already
// count. The guard is static and thus shared by all UIHead objects: a call made from inside the
// check skips the event but still sets its own flag. A head without a flag node does not start the
// check at all.
void UIHead::CheckHeadFrame() {
    if (!headFrameRedFlag) return;
    // The check runs the frame milestones at once; a frame check already running is not entered again.
    static bool checking = false;
    if (!checking) {
        checking = true;
        EventDispatcher::TriggerEvent<EventKey::E_HeadFrameCheckTask>();
        checking = false;
    }
    const bool flag = HeadFrameManager::Instance()->HasTobeUnlockFrame() || HeadIconManager::Instance()->HaveIconTobeUnlocked();
    headFrameRedFlag->SetActive(flag);
}

// --- Profile list entries -----------------------------------------------------------------------------

namespace {

// The first node of that name below the root, depth first (entries nest their parts in holders).
engine::GameObject* FindNamed(engine::GameObject* root, const std::string& name) {
    // Accepting null here lets Show and the cells pass a handle whose object is gone. The root's
    // own name is not compared, only those of its descendants.
    if (!root) return nullptr;
    for (engine::GameObject* child : root->Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

// A missing part is skipped, so entry layouts need not contain every mark.
void Show(engine::GameObject* root, const char* child, bool shown) {
    if (engine::GameObject* go = FindNamed(root, child)) go->SetActive(shown);
}

}  // namespace

UIHeadIconCell::UIHeadIconCell(engine::GameObject* ui, int iconId, std::function<void(UIHeadIconCell&)> click)
    : ui_(ui), iconId_(iconId), click_(std::move(click)) {
    Show(ui, "Lock_A", false);
    UIHeadIconAndFrame* head = ui->FindChild("iconScale/UIHeadIconAndFrame")
                                   ? ui->FindChild("iconScale/UIHeadIconAndFrame")->GetComponent<UIHeadIconAndFrame>()
                                   : nullptr;
    if (head) {
        // The listener holds a plain pointer to this cell, so the cell must stay at the same
        // address for as long as the button can be clicked. Copying or moving it would leave the
        // button calling the old object.
        head->AddListener([this] {
            if (click_) click_(*this);
        });
        if (HeadIconManager::Instance()->IsHeadIcon(iconId)) {
            head->SetHeadIcon(iconId);
        } else {
            // An id that HeadIconManager does not know as an avatar hides the whole entry.
            ui->SetActive(false);
        }
    }
    RefreshBtnState();
}

// Asked of the manager on each call, so RefreshBtnState needs no new data handed in after a
// change. An unknown id counts as locked.
HeadIconState UIHeadIconCell::taskState() const {
    const HeadIconInfo* info = HeadIconManager::Instance()->GetHeadIconInfo(iconId_);
    return info ? info->state : HeadIconState::Locked;
}

// At most one of the two marks shows; a state such as ToBeUnlock shows neither.
void UIHeadIconCell::RefreshBtnState() {
    const HeadIconState state = taskState();
    Show(ui_.Get(), "Choice", state == HeadIconState::Equiped);
    Show(ui_.Get(), "Lock", state == HeadIconState::Locked);
}

void UIHeadIconCell::PlayUnlockAnimation() {
    // Must be called while the avatar still waits to be unlocked; once its state has moved on,
    // this does nothing.
    if (taskState() != HeadIconState::ToBeUnlock) return;
    Show(ui_.Get(), "Lock_A", true);
    AudioManager::Instance()->PlaySound(AudioName::get_prop);
}

UIHeadFrameCell::UIHeadFrameCell(engine::GameObject* ui, const TaskInfoCell& t, std::function<void(UIHeadFrameCell&)> click)
    : task(t), ui_(ui), click_(std::move(click)) {
    Show(ui, "Lock_A", false);
    if (auto* button = ui->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        // As in the avatar cell, the captured pointer requires this cell to stay where it is while
        // the button lives.
        button->onClick.AddListener([this] {
            if (click_) click_(*this);
        });
    }
    engine::GameObject* user = FindNamed(ui, "user");
    const int frameId = CommonMethod::TryParseInt(task.taskFrameId);
    if (user && ResourcesManager::Instance()->Load<engine::Template>(headviews::FramePath(frameId))) {
        if (auto* image = user->GetComponent<engine::Image>()) image->SetSprite(headviews::LoadHeadFrame(frameId));
    } else if (user && user->Parent()) {
        // Without a template for the frame only the picture's holder is hidden; the entry itself
        // stays and can be clicked.
        user->Parent()->SetActive(false);
    }
    RefreshBtnState();
}

// Works from the copy in task, so whoever changes the frame's state must update that copy before
// calling this.
void UIHeadFrameCell::RefreshBtnState() {
    engine::GameObject* ui = ui_.Get();
    Show(ui, "Choice", task.taskState == HeadFrameTaskState::E_Selected);
    Show(ui, "Lock", task.taskState == HeadFrameTaskState::E_NotUnlocked);
    engine::GameObject* user = FindNamed(ui, "user");
    auto* image = user ? user->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // A locked frame that is already open keeps its normal colours and shows only the lock.
    // Otherwise it is tinted black at 150/255, about 0.59 opacity; white leaves the picture's own
    // colours unchanged.
    const bool dark = task.taskState == HeadFrameTaskState::E_NotUnlocked && !HeadFrameManager::Instance()->IsHeadFrameOpen(task.taskFrameId);
    image->SetColor(dark ? engine::Color(0, 0, 0, 150.0f / 255.0f) : engine::Color(1, 1, 1, 1));
}

void UIHeadFrameCell::PlayUnlockAnimation() {
    if (task.taskState != HeadFrameTaskState::E_ToBeUnlocked) return;
    Show(ui_.Get(), "Lock_A", true);
    AudioManager::Instance()->PlaySound(AudioName::get_prop);
}

}  // namespace lexora
