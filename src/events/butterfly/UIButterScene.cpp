/*
 * Drives the butterfly scene page, the season invitation, the level tip and the guide pages that
 * highlight parts of other pages. The scene page resolves its scene from the page parameter, shows
 * it in the ButterflySceneController view and then reacts to callbacks: a finished flight rechecks
 * merge and hatch, and a hatch event animates the progress before the view is upgraded. Name
 * labels are separate UI objects that a per-frame routine, running from open to close, moves under
 * their butterflies. Guides share a base that shifts the panel until its highlight lies on an
 * anchor supplied by the derived page, and record their progress in ButterFlyManager.
 */
#include "events/butterfly/UIButterScene.h"

#include <algorithm>
#include <unordered_map>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/ClassState.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflySceneController.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/UIButterFlyEntry.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

// Set in OnAwake and cleared in OnDestroy; Current reads it.
engine::Handle<UIButterScene> gScenePage;
// The open page, gone with it.
const bool kScenePageListed = (WatchState("UIButterScene.cpp gScenePage", gScenePage), true);

ButterflySceneManager& Scenes() { return *ButterflySceneManager::Instance(); }
ButterFlyManager& Flags() { return *ButterFlyManager::Instance(); }
// May be null, and the callers here test it before use.
ButterflySceneController* View() { return ButterflySceneController::CurrentInstance(); }

// Replaces the button's listeners instead of adding to them, so binding twice still runs fn once.
// A layout without the button is skipped.
void Bind(engine::Handle<engine::Button>& button, engine::Component* owner, std::function<void()> fn) {
    if (engine::Button* b = button.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(owner, std::move(fn));
    }
}

void PageShow(int action, const std::string& page) { ReportSink::Current().PutPageshow(action, page, "", ""); }

// The word board's object (hidden while the butterfly list covers the screen).
engine::GameObject* WordBoard() { return engine::GameObject::Find("Root/Game"); }

}  // namespace

// Accepts an int or a list of words whose first is a number: {"3"} gives 3. An empty list, another
// type or unreadable text gives 0.
int SceneIdOf(const PageParam& param) {
    if (const int* id = param.As<int>()) return *id;
    if (auto words = param.As<std::vector<std::string>>(); words && !words->empty()) {
        try {
            // std::stoi throws both on text without a leading number and on a value out of range;
            // the catch turns either into the 0 below.
            return std::stoi(words->front());
        } catch (...) {
        }
    }
    return 0;
}

// With 5 levels, level 2 and next at 6: 7 hatches give "Lv." and "3", while exactly 6 still give
// "2", as the test is strict. Level 5 gives "100%" and no number.
ButterflyLevelText ButterflySceneLevelText(int level, int levels, int hatchCount, int next) {
    ButterflyLevelText t{std::to_string(level), ""};
    // Before the first level the number stands alone, without a label.
    if (level <= 0) return t;
    if (level < levels) {
        t.label = "Lv.";
        if (hatchCount > next) t.number = std::to_string(level + 1);
    } else {
        t.label = "100%";
        t.number = "";
    }
    return t;
}

// --- Scene page -----------------------------------------------------------------------------------------

UIButterScene* UIButterScene::Current() { return gScenePage.Get(); }

void UIButterScene::OnAwake() {
    PageBase::OnAwake();
    gScenePage = this;
    Bind(listBtn, this, [this] { OnClickListBtn(); });
    Bind(playBtn, this, [this] { OnClickPlayBtn(); });
    Bind(back, this, [this] { OnclickBackBtn(); });
    // nameObj is the template GenerateNames copies; it stays hidden itself.
    if (engine::GameObject* n = nameObj.Get()) n->SetActive(false);
    if (ButterflySceneController* v = ButterflySceneController::Instance()) {
        // The callback is stored in the view, which can outlive the page, so it holds a handle and
        // resolves it at the time of the call.
        engine::Handle<UIButterScene> self(this);
        v->ButterflySpawnAndFlyDone = [self] {
            if (UIButterScene* page = self.Get()) page->CheckButterfly();
        };
    }
    EventDispatcher::AddEventListener(EventKey::E_ButterflyHatchDone, this, &UIButterScene::OnHatch);
}

void UIButterScene::OnDestroy() {
    EventDispatcher::RemoveEventListener(EventKey::E_ButterflyHatchDone, this, &UIButterScene::OnHatch);
    if (ButterflySceneController* v = View()) v->ButterflySpawnAndFlyDone = {};
    // Cleared only if it still points here, so a page created later is not forgotten when this one
    // goes.
    if (gScenePage.Raw() == this) gScenePage.Reset();
    PageBase::OnDestroy();
}

// Both hooks are single slots: assigning replaces the previous function, and UnregisterEvents
// empties them. A new name rebuilds the labels; a merge just rereads the list of butterflies.
void UIButterScene::RegisterEvents() {
    PageBase::RegisterEvents();
    engine::Handle<UIButterScene> self(this);
    Flags().ButterflyNamed = [self] {
        if (UIButterScene* page = self.Get()) page->LoadButterflyNames();
    };
    Flags().ButterflyMergeDone = [self] {
        if (UIButterScene* page = self.Get()) page->RefreshButterflies();
    };
}

void UIButterScene::UnregisterEvents() {
    Flags().ButterflyNamed = {};
    Flags().ButterflyMergeDone = {};
    PageBase::UnregisterEvents();
}

void UIButterScene::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    scene = Scenes().GetScene(SceneIdOf(pageParam));
    sceneId_ = scene ? scene->Id : 0;
    // With no such scene the page opens without content, so later methods test scene again.
    if (!scene) return;
    // Set before SetProgress so that opening the page does not count as a level gained and skips
    // the extra fill to full.
    sceneLevel = scene->LocalData.Level;
    Refresh();
    StartRoutine(SetProgress(false));
    if (ButterflySceneController* v = View()) v->Show(scene->Id);
    PageShow(1, "ButterflyScene_" + std::to_string(scene->Id));
    // The banner stays off while the page opens, comes on in OnOpened and goes off again in
    // OnClosed.
    AdvertsApi::Current().SetBannerActive(false, "UIButterScene.OnBeginOpen");
    LoadButterflyNames();
    // Reopening without a close in between would otherwise leave two routines placing the same
    // labels.
    if (names_) StopRoutine(names_);
    names_ = StartRoutine(NamePositions());
}

void UIButterScene::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    if (scene) AdvertsApi::Current().SetBannerActive(true, "UIButterScene.OnOpened");
}

void UIButterScene::OnBeginClose() {
    PageBase::OnBeginClose();
    if (ButterflySceneController* v = View()) v->Hide();
    // Undoes the hiding done by OnClickListBtn.
    SetShown(WordBoard(), true);
    // The routine stops before the labels it moves are destroyed.
    if (names_) StopRoutine(names_);
    names_ = {};
    ClearNames();
}

void UIButterScene::OnClosed() {
    AdvertsApi::Current().SetBannerActive(false, "UIButterScene.OnClosed");
    PageBase::OnClosed();
}

void UIButterScene::Refresh() {
    if (!scene) return;
    if (engine::Text* t = sceneName.Get()) t->SetText(LocalLanguage::Instance()->Item(scene->SceneCfgData.Config.sceneName));
    CheckButterfly();
    RefreshTime();
    RefreshRedPoint();
}

// A scene that is no longer active can still be viewed; its timer is hidden together with the
// parent node.
void UIButterScene::RefreshTime() {
    UICountDown* c = timeCountDown.Get();
    if (!c) return;
    engine::GameObject* parent = c->gameObject()->Parent();
    if (scene && scene->IsActive) {
        SetShown(parent, true);
        c->Show(scene->EndTime, {}, false, "");
    } else {
        SetShown(parent, false);
    }
}

void UIButterScene::RefreshRedPoint() {
    engine::GameObject* badge = listRedPoint.Get();
    if (!badge || !scene) return;
    const bool can = scene->CanHatch();
    badge->SetActive(can);
    if (!can) return;
    if (auto* text = badge->GetComponentInChildren<engine::Text>()) text->SetText(std::to_string(Scenes().GetHatchableCount()));
}

// Offers one action at a time, merging before hatching: if both are possible, the merge panel is
// shown. The level button gives way to either panel and returns when neither applies. It runs on
// refresh and again after a butterfly has flown in.
void UIButterScene::CheckButterfly() {
    if (!scene) return;
    ButterflySceneController* v = View();
    // Filled by CanMerge; here just its yes or no matters.
    int type = 0, level = 0;
    if (scene->CanMerge(type, level)) {
        if (v) v->ShowMergePanel();
        SetShown(levelBtn.Get(), false);
    } else if (scene->CanHatch()) {
        if (v) v->ShowHatchPanel();
        SetShown(levelBtn.Get(), false);
    } else {
        SetShown(levelBtn.Get(), true);
    }
}

void UIButterScene::OnHatch() {
    // The event listener lives from OnAwake to OnDestroy, so hatches can be reported while the
    // page is not open.
    if (!scene || !isOpen) return;
    RefreshRedPoint();
    StartRoutine(OnHatch2());
}

engine::Routine UIButterScene::OnHatch2() {
    // The bar finishes first, then the view is upgraded; scene is tested again because it can
    // change during the await.
    co_await SetProgress(true);
    RefreshTime();
    if (ButterflySceneController* v = View(); v && scene) v->UpgradeScene(scene->Id);
}

// Shows progress inside the current level. If level 2 starts at 5 hatches and level 3 at 12, then
// 8 hatches show 3 of 7. After a level gain the bar first runs to full, then to its place in the
// new level: with 5 hatches, 5 of 5 and then 0 of 7.
engine::Routine UIButterScene::SetProgress(bool isAni) {
    if (!scene) co_return;
    // Kept to notice after each await that the page has moved to another scene; the routine then
    // ends without writing over it.
    ButterflyScene* s = scene;
    const int level = s->LocalData.Level;
    if (engine::Text* t = progressText.Get()) t->SetText(std::to_string(level));
    AnimatedSlider* slider = aSlider.Get();
    if (slider && sceneLevel < level) {
        const int hatches = s->LocalData.HatchCount;
        co_await slider->SetProgressWithAni(hatches, hatches, 0, isAni);
    }
    if (scene != s) co_return;
    const int next = s->GetLevelUpgradeNeedHatch(level + 1);
    const int base = s->GetLevelUpgradeNeedHatch(level);
    // The slider is fetched again, since it may have gone during the first await.
    if ((slider = aSlider.Get())) co_await slider->SetProgressWithAni(s->LocalData.HatchCount - base, next - base, 0, isAni);
    if (scene != s) co_return;
    // Stored after both runs, so a routine cut short leaves the old level and the next one plays
    // the fill again.
    sceneLevel = level;
    const ButterflyLevelText text = ButterflySceneLevelText(level, static_cast<int>(s->SceneCfgData.SceneUpgradeDatas.size()), s->LocalData.HatchCount, next);
    engine::Text* number = progressText.Get();
    engine::GameObject* labelNode = number && number->gameObject()->Parent() ? number->gameObject()->Parent()->FindChild("Text") : nullptr;
    // At level 0 the plain number written at the start stays.
    if (level > 0 && labelNode) {
        if (auto* label = labelNode->GetComponent<engine::Text>()) label->SetText(text.label);
        if (number) number->SetText(text.number);
    }
    // The bar is hidden once the slider reads 100 or more and comes back below that.
    if (engine::Image* b = bar.Get(); b && (slider = aSlider.Get())) b->gameObject()->SetActive(slider->CurrentValue() < 100);
}

// The order matters: old labels go first, then the list is refilled, because GenerateNames reads
// it.
void UIButterScene::LoadButterflyNames() {
    ClearNames();
    RefreshButterflies();
    GenerateNames();
}

void UIButterScene::ClearNames() {
    for (auto& label : butterflyNames) {
        if (engine::GameObject* go = label.Get()) engine::Destroy(go);
    }
    butterflyNames.clear();
}

void UIButterScene::RefreshButterflies() {
    butterflies.clear();
    ButterflySceneController* v = View();
    if (!v) return;
    // The butterflies stay the view's while the list hides their root; names come from the records.
    for (ButterflyEntity* b : v->Butterflies()) {
        // ActiveSelf is the butterfly's own switch, so one under a root hidden by OnClickListBtn
        // still counts. Just level 3 butterflies can carry a label.
        if (!b->gameObject()->ActiveSelf() || b->data.Level != 3) continue;
        if (scene) {
            for (const ButterflyData& d : scene->ButterflyList) {
                // The record wins over the entity's copy, matched by Guid, so a rename reaches the
                // label.
                if (d.Guid == b->data.Guid) b->data.Name = d.Name;
            }
        }
        butterflies.emplace_back(b);
    }
}

void UIButterScene::GenerateNames() {
    engine::GameObject* templ = nameObj.Get();
    engine::GameObject* parent = nameTransParent.Get();
    if (!templ || !parent) return;
    for (auto& h : butterflies) {
        ButterflyEntity* b = h.Get();
        // A butterfly whose name is empty or equals the default for its type gets no label.
        if (!b || b->data.Name.empty() || b->data.Name == Flags().GetButterflyName(b->data.Type)) continue;
        engine::GameObject* label = engine::Instantiate(templ, parent);
        if (!label) continue;
        // The label borrows the butterfly's object name, the key by which PlaceNames finds it
        // again; renaming either one breaks the link.
        label->SetName(b->gameObject()->Name());
        label->SetLayer(5);
        if (auto* image = label->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
        if (auto* text = label->GetComponentInChildren<engine::Text>()) {
            // The player's text is shown as it was typed, never read as markup.
            text->SetSupportRichText(false);
            text->SetText(b->data.Name);
        }
        // The copy comes from a hidden template, so it is switched on once its text is set.
        label->SetActive(true);
        butterflyNames.emplace_back(label);
    }
}

void UIButterScene::PlaceNames() {
    ButterflySceneController* v = View();
    if (!v) return;
    // Labels find their butterflies by object name through one map a frame, not a search per label.
    std::unordered_map<std::string, ButterflyEntity*> byName;
    // emplace keeps the first entry, so of two butterflies with the same object name the first one
    // leads the labels.
    for (ButterflyEntity* b : v->Butterflies()) byName.emplace(b->gameObject()->Name(), b);
    for (auto& h : butterflyNames) {
        engine::GameObject* label = h.Get();
        if (!label) continue;
        auto it = byName.find(label->Name());
        // A label whose butterfly has left the view keeps its last position.
        if (it == byName.end()) continue;
        engine::GameObject* go = it->second->gameObject();
        const float scale = go->LocalScale().x;
        // The drop is taken in view space, so the label sits below the butterfly as the view sees
        // it, and it grows with the butterfly: scale 2 lowers it by 1.7.
        const engine::Vec3 at = v->ToWorld(v->ToView(go->Position()) - engine::Vec3(0, 0.85f * scale, 0));
        label->SetPosition({at.x, at.y, 0});
        // World z 0 need not be 0 within the label's parent, so the anchored z is flattened as
        // well.
        if (auto* rect = engine::RectTransform::Of(label)) {
            const engine::Vec3 a = rect->AnchoredPosition3D();
            rect->SetAnchoredPosition3D({a.x, a.y, 0});
        }
    }
}

// Has no end of its own: OnBeginClose stops it through names_.
engine::Routine UIButterScene::NamePositions() {
    while (true) {
        PlaceNames();
        co_await engine::NextFrame();
    }
}

void UIButterScene::OnClickPlayBtn() {
    WordGameApi::Current().PlayCurrentLevel(true, false);
    PageShow(2, "ButterflyScenePlay");
}

void UIButterScene::OnClickListBtn() {
    if (!scene) return;
    PageShow(2, "ButterflyList_" + std::to_string(scene->Id));
    // Set before the list page is shown, so the scene to list is already known when it opens.
    Flags().needShowButterflyListScene = scene->Id;
    ButterflySceneController* v = View();
    if (v) v->ShowButterflyListPage();
    if (v && v->butterflyRoot.Get()) v->butterflyRoot->SetActive(false);
    SetShown(WordBoard(), false);
    // The page is switched off, not closed, so OnBeginClose has not run and the word board stays
    // hidden until it does.
    gameObject()->SetActive(false);
}

void UIButterScene::OnclickBackBtn() { Close(); }

// --- Invitation -----------------------------------------------------------------------------------------

void ButterFlyRemind::OnAwake() {
    PageBase::OnAwake();
    Bind(letsGo, this, [this] { OnClickLetsGo(); });
    Bind(closeBtn, this, [this] { OnClickCloseBtn(); });
}

void ButterFlyRemind::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    // Without an active scene the invitation closes before any sound or text.
    if (!Scenes().GetActiveScene()) {
        Close();
        return;
    }
    AudioManager::Instance()->PlayPopAudio();
    Refresh();
}

void ButterFlyRemind::Refresh() {
    Flags().ShowGuideStart = true;
    ButterflyScene* s = Scenes().GetActiveScene();
    if (!s) return;
    if (UICountDown* c = timeCountDown.Get()) {
        SetShown(c->gameObject()->Parent(), true);
        c->Show(s->EndTime, {}, false, "");
    }
    LocalLanguage* lang = LocalLanguage::Instance();
    const ButterflySceneConfig& cfg = s->SceneCfgData.Config;
    if (engine::Text* t = title.Get()) t->SetText(lang->Item(cfg.sceneName));
    if (engine::Text* t = describe.Get()) t->SetText(lang->Item(cfg.sceneEventDesc));
    // The event name goes into the second description; the title carries the scene name.
    if (engine::Text* t = describe1.Get()) t->SetText(lang->Item(cfg.sceneEventName));
}

void ButterFlyRemind::OnClickLetsGo() {
    AudioManager::Instance()->StopPopAudio(false);
    PageShow(2, "ButterflyEventPlay");
    // The invitation is closed before the level is started.
    Close();
    WordGameApi::Current().PlayCurrentLevel(true, false);
}

void ButterFlyRemind::OnClickCloseBtn() {
    AudioManager::Instance()->StopPopAudio(true);
    Close();
}

void UIButterflyLevelTips::OnAwake() {
    PageBase::OnAwake();
    Bind(btn, this, [this] {
        // The tip counts as seen through this button; closing the page another way does not set
        // the flag here.
        Flags().SetGuideButteflyLevelTips(true);
        Close();
    });
}

// --- Guides ---------------------------------------------------------------------------------------------

void UIGuideButterflyBase::OnAwake() {
    PageBase::OnAwake();
    // A highlight not assigned in the layout is looked up by its path.
    if (!shadow.Get()) shadow = gameObject()->FindChild("Panel/Shadow");
    Bind(closeArea, this, [this] { OnTap(); });
}

void UIGuideButterflyBase::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    // An anchor the page beneath does not know answers the zero vector: the guide keeps its layout.
    const engine::Vec3 anchor = Anchor();
    if (anchor == engine::Vec3()) return;
    Align(anchor, OffsetY());
}

// Moves the whole panel, not the highlight alone, so the two stay together. Both points are taken
// in the space of the panel's parent: with the anchor at x 300, the highlight at 120 and the panel
// at 0, the panel moves to 180 and the highlight lands on 300.
void UIGuideButterflyBase::Align(engine::Vec3 anchor, float offsetY) {
    engine::GameObject* root = offsetRoot.Get() ? offsetRoot.Get() : gameObject()->FindChild("Panel");
    engine::GameObject* hole = shadow.Get();
    if (!root || !hole || !root->Parent()) return;
    const engine::Vec3 target = root->Parent()->InverseTransformPoint(anchor);
    const engine::Vec3 now = root->Parent()->InverseTransformPoint(hole->Position());
    const engine::Vec3 p = root->LocalPosition();
    root->SetLocalPosition({p.x + target.x - now.x, p.y + target.y - now.y + offsetY, p.z});
    // The message and the button stay on the page whatever the highlight's place.
    auto* page = engine::RectTransform::Of(gameObject());
    if (!page) return;
    const engine::Rect bounds = page->WorldRect();
    for (const char* name : {"Message", "Button"}) {
        engine::GameObject* part = root->FindChild(name);
        auto* rect = engine::RectTransform::Of(part);
        if (!rect) continue;
        const engine::Rect r = rect->WorldRect();
        float dx = 0;
        // On a page from 0 to 1080, a part 300 wide at -40 moves right by 40; at 900 it moves left
        // by 120. The right edge is tested last, so a part wider than the page ends flush right.
        // Vertical overflow is not corrected.
        if (r.x < bounds.x) dx = bounds.x - r.x;
        if (r.x + r.width + dx > bounds.x + bounds.width) dx = bounds.x + bounds.width - r.width - r.x;
        if (dx == 0) continue;
        const engine::Vec3 world = part->Position();
        part->SetPosition({world.x + dx, world.y, world.z});
    }
}

void UIGuideButterflyBase::OnTap() {
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
    Close();
}

engine::Vec3 UIGuideButterflyEntry::Anchor() const {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return {};
    // The entrance stands on two pages, so the anchor comes from the home page or from the
    // level-complete view, by the same flag OnOpened and Follow read.
    return Flags().isInHomePage ? pages->GetGuidePos(kPageName) : pages->GetSucceedGuidePos(kPageName);
}

void UIGuideButterflyEntry::OnAwake() {
    UIGuideButterflyBase::OnAwake();
    // The highlight gets its own action if it carries a button: Follow, instead of a plain close.
    if (engine::GameObject* hole = shadow.Get()) {
        engine::Handle<engine::Button> highlight(hole->GetComponent<engine::Button>());
        Bind(highlight, this, [this] { Follow(); });
    }
}

void UIGuideButterflyEntry::OnOpened(bool pIsBack) {
    UIGuideButterflyBase::OnOpened(pIsBack);
    // Shown once on the home page, the guide is done there: it does not come back at every return home
    // (nor does a level start arm it again).
    if (Flags().isInHomePage) {
        Flags().SetIsGuideButterflyDone(true);
        Flags().SetIsGuideButterflyEntryDone(true);
    }
}

void UIGuideButterflyEntry::Follow() {
    // Read before the guide closes, so the choice rests on the page the guide was shown over.
    const bool home = Flags().isInHomePage;
    UIGuideButterflyBase::OnTap();
    // Passes the tap on to the home entrance if it is visible; elsewhere the tap just closes the
    // guide.
    if (UIButterFlyEntry* entry = home ? UIButterFlyEntry::Home() : nullptr; entry && entry->gameObject()->ActiveInHierarchy()) entry->OnClickEntry();
}

void UIGuideButterflyStart::OnAwake() {
    UIGuideButterflyBase::OnAwake();
    if (!btn.Get()) {
        if (engine::GameObject* b = gameObject()->FindChild("Panel/Button")) btn = b->GetComponent<engine::Button>();
    }
    Bind(btn, this, [this] {
        // The info page opens when it is part of the game; the guide stays until it is tapped away.
        PageManager* pages = PageManager::CurrentInstance();
        if (pages && PageFactory::HasPage("UIInfoNew")) pages->OpenUI("UIInfoNew");
        else OnTap();
    });
}

engine::Vec3 UIGuideButterflyStart::Anchor() const {
    PageManager* pages = PageManager::CurrentInstance();
    return pages ? pages->GetGuidePos(kPageName) : engine::Vec3();
}

void UIGuideButterflySeason::OnBeginOpen(bool pIsBack) {
    UIGuideButterflyBase::OnBeginOpen(pIsBack);
    const UIGuideButterflySeasonParam* param = pageParam.As<UIGuideButterflySeasonParam>();
    engine::GameObject* hole = shadow.Get();
    // Placed while the page begins to open, ahead of the alignment in OnOpened. Without a
    // parameter the highlight keeps its place in the layout.
    if (param && hole) hole->SetPosition(param->targetPos);
}

void UIGuideButterflyHatch::OnAwake() {
    // Goes straight to PageBase, so the closeArea tap of UIGuideButterflyBase is not bound; btn
    // closes this page.
    PageBase::OnAwake();
    Bind(btn, this, [this] { Close(); });
}

// Finishing one kind also settles the other: Combo1 and Combo1x set the Combo2 flag, record the
// player as joined and clear the entrance guide's flag, while Combo and Combox set the Combo1
// flag.
void UIGuideButterflyCombo::WriteFlags(Kind kind) {
    ButterFlyManager& f = Flags();
    f.SetIsGuideButterflyDone(true);
    if (kind == Kind::Combo1 || kind == Kind::Combo1x) {
        f.SetGuideFlag(ButterFlyManager::kGuideButterflyEntry, false);
        f.SetGuideFlag(ButterFlyManager::kHasJoinButterfly, true);
        f.SetGuideFlag(ButterFlyManager::kGuideButteflyCombo2, true);
    } else {
        f.SetGuideFlag(ButterFlyManager::kGuideButteflyCombo1, true);
    }
}

const char* UIGuideButterflyCombo::AnchorKey() const {
    switch (kind) {
        case Kind::Combox: return "UIGuideButterflyCombo_x";
        case Kind::Combo1: return "UIGuideButterflyCombo1";
        case Kind::Combo1x: return "UIGuideButterflyCombo1_x";
        case Kind::Combo: break;
    }
    // Serves Combo and also any value the switch does not list.
    return "UIGuideButterflyCombo";
}

engine::Vec3 UIGuideButterflyCombo::Anchor() const {
    PageManager* pages = PageManager::CurrentInstance();
    return pages ? pages->GetGameMenuGuidePos(AnchorKey()) : engine::Vec3();
}

void UIGuideButterflyCombo::OnAwake() {
    UIGuideButterflyBase::OnAwake();
    Bind(btn, this, [this] { OnClickButton(); });
    // Hidden before the routine starts, so the button cannot be tapped until the delay for this
    // kind has passed.
    if (engine::Button* b = btn.Get()) b->gameObject()->SetActive(false);
    StartRoutine(ShowButton());
}

engine::Routine UIGuideButterflyCombo::ShowButton() {
    co_await engine::WaitSeconds(ButtonDelay(kind));
    // Looked up after the wait, as the button may be gone by then.
    if (engine::Button* b = btn.Get()) b->gameObject()->SetActive(true);
}

void UIGuideButterflyCombo::OnClickButton() {
    engine::Button* b = btn.Get();
    // Ignores a click while the button is hidden, so the flags are not written before it has
    // appeared.
    if (!b || !b->gameObject()->ActiveInHierarchy()) return;
    WriteFlags(kind);
    Close();
}

}  // namespace lexora
