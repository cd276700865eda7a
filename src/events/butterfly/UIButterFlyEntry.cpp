/*
 * Builds the butterfly entrance in code on a host node and keeps its bar, badge and timer in step
 * with the active scene. On adds the component and Build creates its children; Refresh then turns
 * the new counts, plus the snapshots kept in ButterFlyManager, into a plan. SetProgressWithAni
 * plays that plan through the slider and SetRedPoint and writes the snapshots back at the end, so
 * the next plan starts from the last finished one. OnClickEntry compares the scene cached by
 * Refresh with the manager's current one before it opens a page.
 */
#include "events/butterfly/UIButterFlyEntry.h"

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/core/ReportSink.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflySceneController.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "framework/activities/ActivityManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/FastSettleModule.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

ButterflySceneManager& Scenes() { return *ButterflySceneManager::Instance(); }
ButterFlyManager& Flags() { return *ButterFlyManager::Instance(); }

// The 0.5 pairs centre the node on its parent, so positions in Build are offsets from the host's
// middle: {0, -72} puts the timer below it.
engine::GameObject* Node(const char* name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* node = engine::CreateUINode(name, parent);
    node->GetComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return node;
}

engine::Text* Label(const char* name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size) {
    engine::Text* text = Node(name, parent, position, size)->AddComponent<engine::Text>();
    text->SetFontSize(22);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    // Labels and pictures stay out of raycasts; the host's own image, switched on in Build, takes
    // the tap.
    text->SetRaycastTarget(false);
    return text;
}

engine::Image* Picture(const char* name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size, const char* sprite,
                       engine::Color color) {
    engine::Image* image = Node(name, parent, position, size)->AddComponent<engine::Image>();
    image->LoadSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Tolerates a missing page manager and a missing full page, so callers compare the name without
// testing either first.
std::string CurrentFullPageName() {
    PageManager* pages = PageManager::CurrentInstance();
    PageBase* page = pages ? pages->GetCurrentFullPage() : nullptr;
    return page ? page->PageName() : "";
}

}  // namespace

engine::Handle<UIButterFlyEntry>& HomeEntry() {
    static engine::Handle<UIButterFlyEntry> entry;
    return entry;
}

UIButterFlyEntry* UIButterFlyEntry::Home() { return HomeEntry().Get(); }
void UIButterFlyEntry::SetHome(UIButterFlyEntry* entry) { HomeEntry() = entry; }

// Finds or creates: Build runs just after the component is added, so calling this again on the
// same node does not create a second set of children. A null node gives null.
UIButterFlyEntry* UIButterFlyEntry::On(engine::GameObject* node) {
    if (!node) return nullptr;
    if (auto* entry = node->GetComponent<UIButterFlyEntry>()) return entry;
    auto* entry = node->AddComponent<UIButterFlyEntry>();
    entry->Build();
    return entry;
}

void UIButterFlyEntry::Build() {
    engine::GameObject* node = gameObject();
    if (auto* image = node->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    auto* button = node->GetComponent<engine::Button>();
    if (!button) button = node->AddComponent<engine::Button>();
    butterEntry = button;
    // Drops whatever handlers the host's button already carried, so they do not run beside
    // OnClickEntry.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, [this] { OnClickEntry(); });
    // The picture names the entrance: the host's placeholder label goes.
    if (engine::GameObject* label = node->FindChild("Label")) label->SetActive(false);
    Picture("Icon", node, {0, 8}, {64, 64}, "Art/Butterfly/Kinds/bf_201", {1, 1, 1, 1});

    // Below the entrance, on the page's background, as the other entrances' timers.
    engine::Text* time = Label("Time", node, {0, -72}, {150, 32});
    timeCountDown = node->AddComponent<UICountDown>();
    timeCountDown->timeText = time;

    engine::GameObject* bar = Node("Slider", node, {0, -44}, {104, 22});
    Picture("Back", bar, {0, 0}, {104, 22}, "Art/Common/Bar", {0.1f, 0.12f, 0.2f, 0.85f});
    // 100 by 18 inside a back of 104 by 22 leaves a rim of 2 units on each side.
    engine::Image* fill = Picture("Fill", bar, {0, 0}, {100, 18}, "Art/Common/Rounded", {0.98f, 0.78f, 0.25f, 1});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    engine::Text* progress = Label("Progress", bar, {0, 0}, {104, 24});
    auto* animated = bar->AddComponent<AnimatedSlider>();
    animated->imageSlider = fill;
    animated->text = progress;
    slider = animated;

    engine::GameObject* glow = Picture("Light", node, {0, 0}, {130, 130}, "Art/Common/Glow", {1, 0.95f, 0.55f, 0.8f})->gameObject();
    // The glow is created after the icon and the bar; moving it to the front of the sibling list
    // makes it draw behind them.
    glow->SetAsFirstSibling();
    glow->SetActive(false);
    Light = glow;

    engine::GameObject* badge = Node("RedPoint", node, {45, 45}, {46, 46});
    auto* dot = badge->AddComponent<engine::Image>();
    dot->LoadSprite("Art/Common/Badge");
    dot->SetColor({0.88f, 0.32f, 0.25f, 1});  // the badge picture is white, tinted as the other entrances' badges
    dot->SetRaycastTarget(false);
    // SetRedPoint reaches the badge as the parent of this label, so the label has to stay a direct
    // child of RedPoint.
    redPointCount = Label("Count", badge, {0, 0}, {46, 46});
    badge->SetActive(false);

    engine::GameObject* settle = Node("FastSettle", node, {0, 40}, {120, 40});
    auto* module = settle->AddComponent<FastSettleModule>();
    module->collectNumText = Label("CollectNum", settle, {0, 0}, {120, 40});
    fastSettleModule = module;
}

void UIButterFlyEntry::Start() {
    ActivityEntrance::Start();
    // listening_ pairs one registration with one removal in OnDestroy, even if Start runs again.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_GuideButterflyPop, this, &UIButterFlyEntry::ShowButterflyPop);
        listening_ = true;
    }
}

void UIButterFlyEntry::OnDestroy() {
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_GuideButterflyPop, this, &UIButterFlyEntry::ShowButterflyPop);
    listening_ = false;
}

bool UIButterFlyEntry::HasCollcetProgress() const { return Flags().GetCocoon; }

// Does not touch the bar itself: it broadcasts E_UpdateButterfly, and the cast makes the payload
// exactly int32_t.
void UIButterFlyEntry::RefreshProgressInSucceed() { EventDispatcher::TriggerEvent<EventKey::E_UpdateButterfly>(static_cast<int32_t>(1)); }

// Derived from the number of answers in the current level, not from a stored total.
int UIButterFlyEntry::GetCollectNum() { return Scenes().GetButterflyOutputCount(static_cast<int>(WordGameApi::Current().LevelAnswers().size())); }

bool UIButterFlyEntry::HostShown() const {
    const std::string page = CurrentFullPageName();
    if (page == "UIHomePage") return true;
    if (page != "UIGameMenu") return false;
    // On the play page only while the level-complete view that holds the entrance is shown.
    for (engine::GameObject* up = gameObject()->Parent(); up; up = up->Parent()) {
        // The first ancestor with this name decides, and ActiveInHierarchy also counts a hidden
        // node further up.
        if (up->Name() == "UIGameSucceed") return up->ActiveInHierarchy();
    }
    return false;
}

// Two early exits behave differently: without a usable scene the entrance is hidden, while on a
// host that is not shown its visibility is left alone. The scene test comes first, so an ended
// season hides the entrance whatever page is open.
void UIButterFlyEntry::Refresh(int egg, int hatchCount, int count, bool isAni, bool isFin, bool isRefresh, std::function<void()> onEnd) {
    activeScene = Scenes().GetActiveScene();
    if (!activeScene || !activeScene->IsActive || !Scenes().IsSystemAvailibleAndUnlock()) {
        gameObject()->SetActive(false);
        return;
    }
    if (!HostShown()) return;
    // Set after the host test, so an animated refresh that was turned away does not count as
    // begun.
    if (isAni) hasBegun_ = true;
    gameObject()->SetActive(true);
    ButterflyBarInput in;
    in.egg = egg;
    in.hatchCount = hatchCount;
    in.count = count;
    in.isAni = isAni;
    in.isFin = isFin;
    in.isRefresh = isRefresh;
    in.alreadyHatched = Scenes().IsAlreadyHatched();
    // The snapshots are the state the last completed bar routine stored; the arguments are the new
    // state. The plan gets both.
    in.snapshotEgg = Flags().butterflyEntryEgg;
    in.snapshotHatch = Flags().butterflyEntryHatchCount;
    in.badgeShown = shownBadge_;
    in.maxButterflyNum = activeScene->SceneCfgData.Config.maxButterflyNum;
    in.cost = [](int k) { return ButterflySceneManager::Instance()->GetHatchConsumeEgg(k); };
    lastPlan_ = PlanButterflyBar(in);
    for (const std::string& w : lastPlan_.warnings) Log::Warning(w);
    // Two routines must not drive one slider. A stopped routine never reaches its snapshot writes,
    // so the next plan still starts from the older snapshot.
    if (bar_) StopRoutine(bar_);
    bar_ = StartRoutine(SetProgressWithAni(lastPlan_, isAni));
    if (UICountDown* c = timeCountDown.Get()) {
        if (engine::GameObject* parent = c->timeText.Get() ? c->timeText->gameObject()->Parent() : nullptr) parent->SetActive(true);
        // onEnd is handed over here; the early returns above drop it without calling it.
        c->Show(activeScene->EndTime, std::move(onEnd), false, "");
    }
}

// Takes the plan by value: the routine outlives the call, and a later Refresh overwrites lastPlan_
// while steps may still be read across the awaits.
engine::Routine UIButterFlyEntry::SetProgressWithAni(ButterflyBarPlan plan, bool isAni) {
    for (const ButterflyBarStep& step : plan.steps) {
        if (step.kind == ButterflyBarStep::Kind::Badge) {
            SetRedPoint(step.value);
            continue;
        }
        if (step.sound) AudioManager::Instance()->PlaySound(AudioName::cocoon_collect2);
        // Fetched again for each step because the widget may go away during an await; badge steps
        // still run without it.
        AnimatedSlider* s = slider.Get();
        if (!s) continue;
        co_await s->SetProgressWithAni(step.value, step.total, 0, isAni);
    }
    // Written after the last step, so the snapshots describe a plan that was played to its end.
    Flags().butterflyEntryEgg = plan.snapshotEgg;
    Flags().butterflyEntryHatchCount = plan.snapshotHatch;
}

// Records the count even when the badge stays hidden. With count 2 and a scene that cannot hatch,
// badge and glow are off, yet shownBadge_ and butterflyRedPointCount both become 2.
void UIButterFlyEntry::SetRedPoint(int count) {
    shownBadge_ = count;
    engine::GameObject* badge = redPointCount.Get() ? redPointCount->gameObject()->Parent() : nullptr;
    ButterflyScene* scene = activeScene;
    const bool show = scene && scene->CanHatch() && count > 0;
    if (show) {
        if (engine::Text* t = redPointCount.Get()) t->SetText(std::to_string(count));
        if (badge) badge->SetActive(true);
        if (engine::GameObject* l = Light.Get()) l->SetActive(true);
        ButterflyScene* active = Scenes().GetActiveScene();
        PageManager* pages = PageManager::CurrentInstance();
        if (pages && active && active->LocalData.Egg > 0 && !Flags().IsGuideButterflyEntryDone() && !Scenes().IsAlreadyHatched() &&
            CurrentFullPageName() == "UIHomePage") {
            // Removing before adding keeps one guide in the queue when several badge steps run in
            // a row.
            pages->RemoveOpenTask("UIGuideButterflyEntry");
            pages->AddOpenTask("UIGuideButterflyEntry");
        }
    } else {
        if (engine::GameObject* l = Light.Get()) l->SetActive(false);
        if (badge) badge->SetActive(false);
        // Nothing to hatch: a guide still waiting in the home page's queue would say otherwise.
        if (PageManager* pages = PageManager::CurrentInstance(); pages && CurrentFullPageName() == "UIHomePage") {
            pages->RemoveOpenTask("UIGuideButterflyEntry");
        }
    }
    Flags().butterflyRedPointCount = count;
}

void UIButterFlyEntry::OnClickEntry() {
    if (!activeScene) return;
    // activeScene dates from the last Refresh; the season may have ended or changed since, and
    // then the tap hides the entrance instead of opening a stale scene.
    if (!activeScene->IsActive || Scenes().GetActiveScene() != activeScene) {
        gameObject()->SetActive(false);
        return;
    }
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return;
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
    // Both counts must be below 1 for the pop-up: with Egg 0 and HatchCount 3 the scene page
    // opens.
    if (activeScene->LocalData.Egg < 1 && activeScene->LocalData.HatchCount < 1) {
        pages->OpenUI("Butterfly_Popup_Event");
        return;
    }
    if (ButterflySceneController* view = ButterflySceneController::Instance()) view->ChangeScene(activeScene->Id);
    // The Id travels as an int parameter, the first form SceneIdOf looks for.
    pages->OpenUI("Butterfly_Scene", PageParam(activeScene->Id));
    ReportSink::Current().PutPageshow(2, "ButterflyEvent", "", "");
    if (Flags().IsGuideButterflyDone()) Flags().SetIsGuideButterflyEntryDone(true);
}

void UIButterFlyEntry::ShowButterflyPop(bool show) {
    if (!show || !Scenes().IsSystemAvailibleAndUnlock()) return;
    ButterflyScene* active = Scenes().GetActiveScene();
    if (!active || !active->IsActive) return;
    const int activity = Scenes().ActiveActivityId;
    // Queues the pop-up once per activity id. The id is stored after the task is queued, so an
    // event that finds no page manager leaves it unset and a later event can try again.
    if (Flags().ButterflyActiveId() == activity) return;
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return;
    pages->RemoveOpenTask("Butterfly_Popup_Event");
    pages->AddOpenTask("Butterfly_Popup_Event");
    Flags().SetButterflyActiveId(activity);
}

}  // namespace lexora
