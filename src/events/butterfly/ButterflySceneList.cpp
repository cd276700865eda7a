/*
 * Fills the butterfly scene list and the banner that leads to it from data held by
 * ButterflySceneManager. Opening the page orders the scenes and binds them to pooled items, which
 * repaint when a hatch event arrives. A tap on an item goes to the scene controller, if one
 * exists, and then to the page manager. The banner instead reads availability and unlock state
 * from the manager at each Refresh. The manager owns the scenes, so the pointers passed around
 * here are borrowed and an item also keeps the scene's id.
 */
#include "events/butterfly/ButterflySceneList.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflyNaming.h"
#include "events/butterfly/ButterflySceneController.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/UIButterScene.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"

namespace lexora {

namespace {
ButterflySceneManager& Scenes() { return *ButterflySceneManager::Instance(); }
}  // namespace

bool ButterFlySceneItem::IsOpen(const ButterflyScene& s) { return Scenes().IsUnlock() && s.IsActive; }
// Before the unlock level even the running scene is locked while it has no hatches. A single past
// hatch is enough to keep a scene viewable after its season.
bool ButterFlySceneItem::IsLocked(const ButterflyScene& s) { return !IsOpen(s) && s.LocalData.HatchCount < 1; }

void ButterFlySceneItem::Init(ButterflyScene* s, int index) {
    RefreshState(s, index);
    // Init runs again for the same item at each page opening, so the flag keeps the hatch listener
    // from being added twice; OnDestroy uses the same flag to remove it.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_ButterflyHatchDone, this, &ButterFlySceneItem::OnHatchDone);
        listening_ = true;
    }
    // The old listeners go first for the same reason: without this, an item initialised three
    // times would open its page three times on one tap.
    if (engine::Button* b = butterflyScene.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { OnClickScene(); });
    }
}

void ButterFlySceneItem::OnDestroy() {
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_ButterflyHatchDone, this, &ButterFlySceneItem::OnHatchDone);
    listening_ = false;
}

void ButterFlySceneItem::OnHatchDone() {
    // GetScene gives null when the id is no longer configured; RefreshState then sets sceneId to
    // 0, and later hatch events leave the item alone until a new scene is bound.
    if (sceneId != 0) RefreshState(Scenes().GetScene(sceneId), Index);
}

void ButterFlySceneItem::RefreshState(ButterflyScene* s, int index) {
    scene = s;
    sceneId = s ? s->Id : 0;
    Index = index;
    if (!s) return;
    const ButterflySceneConfig& cfg = s->SceneCfgData.Config;
    // The name is checked before it is joined into a path; one that fails the check leaves the
    // current picture in place.
    if (engine::Image* image = bg.Get(); image && IsPlainResourceName(cfg.scenePreviewRes)) {
        image->LoadSprite("Art/Butterfly/SceneListPreview/" + cfg.scenePreviewRes);
    }
    if (engine::Text* t = title.Get()) t->SetText(LocalLanguage::Instance()->Item(cfg.sceneName));
    const bool open = IsOpen(*s), locked = IsLocked(*s);
    if (engine::GameObject* mark = isOpeningImg.Get()) mark->SetActive(open);
    if (engine::GameObject* m = mask.Get()) m->SetActive(locked);
    if (engine::Button* b = butterflyScene.Get()) b->SetInteractable(!locked);
    // The goal is the sum over all upgrade steps: needs of 3, 5 and 8 give 16. With 20 hatches the
    // bar stops at 16 of 16, while the text helper still gets the raw 20.
    maxButterflyNum = 0;
    for (const SceneUpgradeData& step : s->SceneCfgData.SceneUpgradeDatas) maxButterflyNum += step.NeedCount;
    const int hatches = s->LocalData.HatchCount;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    if (AnimatedSlider* bar = slider.Get()) bar->SetProgress(std::clamp(hatches, 0, std::max(0, maxButterflyNum)), maxButterflyNum);
    if (engine::Text* t = progress.Get()) t->SetText(ButterflySceneProgressText(hatches, maxButterflyNum));
}

void ButterFlySceneItem::OnClickScene() {
    // An item with no scene bound uses id 1001; the lookup and the lock test below apply to an
    // item that has one.
    const int id = sceneId != 0 ? sceneId : 1001;
    const ButterflyScene* current = sceneId != 0 ? Scenes().GetScene(sceneId) : nullptr;
    // A scene no longer configured has no page to open.
    if (sceneId != 0 && (!current || IsLocked(*current))) return;
    if (ButterflySceneController* view = ButterflySceneController::Instance()) view->ChangeScene(id);
    if (PageManager* pages = PageManager::CurrentInstance()) pages->OpenUI("Butterfly_Scene", PageParam(id));
    ReportSink::Current().PutPageshow(2, "ButterflyScene_" + std::to_string(id), "", "");
}

std::vector<ButterflyScene*> UIButterFlySceneList::Ordered() {
    std::vector<ButterflyScene*> list;
    for (const auto& s : Scenes().Scenes()) list.push_back(s.get());
    std::stable_sort(list.begin(), list.end(), [](const ButterflyScene* a, const ButterflyScene* b) { return a->Id > b->Id; });
    auto active = std::find_if(list.begin(), list.end(), [](const ButterflyScene* s) { return s->IsActive; });
    // Moves just the running scene and keeps the others in order: 1004, 1003, 1002, 1001 with 1002
    // running becomes 1002, 1004, 1003, 1001.
    if (active != list.end()) std::rotate(list.begin(), active, active + 1);
    return list;
}

void UIButterFlySceneList::OnAwake() {
    PageBase::OnAwake();
    // The template is hidden, so each clone made in OnBeginOpen has to be switched on explicitly.
    if (engine::GameObject* t = bSceneItem.Get()) t->SetActive(false);
    if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener(this, [this] { Close(); });
}

void UIButterFlySceneList::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    ReportSink::Current().PutPageshow(1, "ButterflySceneList", "", "");
    engine::GameObject* templ = bSceneItem.Get();
    engine::GameObject* parent = sceneParent.Get();
    if (!templ || !parent) return;
    const std::vector<ButterflyScene*> list = Ordered();
    // Items from earlier openings are reused by position, and a clone is made just when position i
    // has none yet. The append keeps items[i] valid for the Init below; a failed clone ends the
    // loop before that access.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i >= items.size()) {
            engine::GameObject* go = engine::Instantiate(templ, parent);
            if (!go) break;
            go->SetActive(true);
            auto* item = go->GetComponent<ButterFlySceneItem>();
            if (!item) item = go->AddComponent<ButterFlySceneItem>();
            items.emplace_back(item);
        }
        if (ButterFlySceneItem* item = items[i].Get()) item->Init(list[i], static_cast<int>(i));
    }
}

// --- The older info page's banner ---------------------------------------------------------------------------

void UIButterFlyInfoEntrance::Awake() {
    // The tap callback captures a handle and tests it before the call, rather than relying on a
    // raw this pointer.
    engine::Handle<UIButterFlyInfoEntrance> self(this);
    if (engine::Button* b = entrance.Get()) {
        b->onClick.AddListener(this, [self] {
            if (self) self->OnClickEntrance();
        });
    }
    // The atlas has to be loaded before ShowBanner, which finds no picture without it.
    atlas = ResourcesManager::Instance()->Load<engine::SpriteAtlas>(kAtlas);
    ShowBanner(defaultBgName);
}

// An unsuitable name or a sprite missing from the atlas keeps the previous banner, and
// shownBanner_ changes only together with the image, so DriverState reports what is really
// displayed.
void UIButterFlyInfoEntrance::ShowBanner(const std::string& sprite) {
    std::shared_ptr<engine::Sprite> picture = atlas && IsPlainResourceName(sprite) ? atlas->GetSprite(sprite) : nullptr;
    if (engine::Image* image = bg.Get(); image && picture) {
        image->SetSprite(picture);
        shownBanner_ = sprite;
    }
}

void UIButterFlyInfoEntrance::Refresh() {
    ButterflySceneManager& scenes = Scenes();
    if (ButterflyScene* active = scenes.GetActiveScene(); active && active->IsActive) ShowBanner(active->SceneCfgData.Config.sceneBanner);
    engine::Button* b = entrance.Get();
    auto show = [](const engine::Handle<engine::Text>& text, bool shown) {
        if (text) text->gameObject()->SetActive(shown);
    };
    // Exactly one of the three labels is switched on: unLock before the unlock level, describe
    // after it, and coming while the function is unavailable. The button can be tapped in the
    // second case alone.
    if (scenes.IsSystemAvailible()) {
        const bool locked = !scenes.IsUnlock();
        if (b) b->SetInteractable(!locked);
        show(unLock, locked);
        show(describe, !locked);
        show(coming, false);
        if (locked && unLock) {
            // The configured unlock value is a level id, so it is converted to the number players
            // see before it goes into the text.
            const int level = CommonMethod::GetLevelNumberByID(ConstantData::Instance()->GetFunctionUnlockLevel(E_FunctionConfig::E_Butterfly));
            unLock->SetText(CommonMethod::GetText(LocalLanguage::Instance()->Item(kUnlockTextId), level));
        }
    } else {
        if (b) b->SetInteractable(false);
        show(unLock, false);
        show(describe, false);
        show(coming, true);
        show(title, false);
    }
}

void UIButterFlyInfoEntrance::OnClickEntrance() {
    PageManager::Instance()->OpenUI(UIButterFlySceneList::kPageName);
    ReportSink::Current().PutPageshow(2, "ButterflySceneList", "", "");
}

bool UIButterFlyInfoEntrance::GuideDue() { return ButterFlyManager::Instance()->ShowGuideSeason; }

void UIButterFlyInfoEntrance::QueueGuide(const std::string& pageName) {
    // Clearing the flag makes GuideDue return false from here on, so the same request does not
    // queue the tutorial twice.
    ButterFlyManager::Instance()->ShowGuideSeason = false;
    PageManager::Instance()->AddOpenTask("UIGuideButterflySeason", UIGuideButterflySeasonParam{gameObject()->Position()}, pageName);
}

nlohmann::ordered_json UIButterFlyInfoEntrance::DriverState() const {
    // A label counts as shown only if it exists and its object is active; the unlock text is
    // reported as empty otherwise.
    auto shown = [](const engine::Handle<engine::Text>& text) { return text && text->gameObject()->ActiveSelf(); };
    return {{"banner", shownBanner_},
            {"tappable", entrance && entrance->interactable()},
            {"unlock", shown(unLock) ? unLock->text() : ""},
            {"describe", shown(describe)},
            {"coming", shown(coming)}};
}

}  // namespace lexora
