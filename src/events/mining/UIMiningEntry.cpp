/*
 * Keeps the event's entrance in step with the mining manager. On attaches the component to a host
 * and runs Build, which finds the parts, connects the tap and subscribes to the mining refresh
 * event. RefreshEntryState then decides whether the entrance shows and redraws its picture, text
 * and badge. Settle plays a short scale sequence that ends in the same refresh. These paths share
 * the manager's hasJoinActivity and OutputCount.
 */
#include "events/mining/UIMiningEntry.h"

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/mining/MiningGameManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/EntranceHost.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

MiningGameManager& Manager() { return *MiningGameManager::Instance(); }

// A null root, a missing path or a missing component gives an empty handle, so users of the parts
// test Get() first.
template <class T>
engine::Handle<T> Find(engine::GameObject* root, const char* path) {
    engine::GameObject* node = root ? root->FindChild(path) : nullptr;
    return engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

// The pictures of stages 1 to 5.
std::vector<BgCandyPair> StagePictures() {
    std::vector<BgCandyPair> pairs;
    for (int stage = 1; stage <= MiningGameManager::MaxStage; ++stage) {
        pairs.push_back({"Art/Mining/EntryBg" + std::to_string(stage), "Art/Mining/Candy" + std::to_string(stage)});
    }
    return pairs;
}

}  // namespace

UIMiningEntry* UIMiningEntry::On(engine::GameObject* host) {
    if (!host) return nullptr;
    if (auto* entry = host->GetComponent<UIMiningEntry>()) return entry;
    auto* entry = host->AddComponent<UIMiningEntry>();
    // Runs only for a component just added; a second run would add another click listener to the
    // button.
    entry->Build();
    return entry;
}

void UIMiningEntry::Build() {
    const EntranceHostParts parts = AdoptEntranceHost(gameObject(), kTemplate, kViewName);
    engine::GameObject* view = parts.view;
    engine::Button* button = parts.button;
    btn = button;
    button->onClick.AddListener(this, [this] { OnClickEntry(); });
    bg = Find<engine::Image>(view, "Bg");
    candy = Find<engine::Image>(view, "Candy");
    countDown = Find<UICountDown>(view, "CountDown");
    desc = Find<engine::Text>(view, "Desc");
    tip = Find<engine::Text>(view, "Badge/Tip");
    exclamationMark = Find<engine::Image>(view, "Mark");
    starEffect = engine::Handle<engine::GameObject>(view ? view->FindChild("Star") : nullptr);
    fastSettleModule = Find<FastSettleModule>(view, "FastSettle");
    sprites = StagePictures();
    SetFastSettleModuleAction();
    if (!subscribed_) {
        EventDispatcher::AddEventListener(EventKey::E_Mining_RefreshUI, this, &UIMiningEntry::RefreshEntryState);
        subscribed_ = true;
    }
}

void UIMiningEntry::Awake() {}

void UIMiningEntry::OnDestroy() {
    if (subscribed_) {
        EventDispatcher::RemoveEventListener(EventKey::E_Mining_RefreshUI, this, &UIMiningEntry::RefreshEntryState);
        subscribed_ = false;
    }
}

bool UIMiningEntry::HasCollcetProgress() const { return Manager().OutputCount > 0; }

void UIMiningEntry::RefreshProgressInSucceed() {
    Manager().OutputCount = 0;
    RefreshEntryState();
}

// hasJoinActivity gives the entrance one last showing: the first refresh after the event ends
// still draws it and clears the flag, and the next one hides it. With the flag unset and no event
// running it is hidden at once.
void UIMiningEntry::RefreshEntryState() {
    MiningGameManager& m = Manager();
    const bool running = m.ActivityIsRunning();
    if (!m.hasJoinActivity && running) m.hasJoinActivity = true;
    if (!running && !m.hasJoinActivity) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    RefreshIcon();
    RefreshDesc();
    RefreshTip();
    if (!running && m.hasJoinActivity) m.hasJoinActivity = false;
}

void UIMiningEntry::RefreshIcon() {
    if (sprites.empty()) return;
    const int last = static_cast<int>(sprites.size()) - 1;
    // Stage 1 picks index 0. With five pairs, a stage of 6 gives 5 and is clamped to 4, so the
    // last pictures stay.
    const BgCandyPair& pair = sprites[static_cast<size_t>(std::clamp(Manager().Stage() - 1, 0, last))];
    if (engine::Image* b = bg.Get()) {
        b->LoadSprite(pair.bg);
        if (auto* animator = b->gameObject()->GetComponent<engine::Animator>()) animator->Play(kIconLight);
    }
    if (engine::Image* c = candy.Get()) {
        c->LoadSprite(pair.candy);
    }
}

// The countdown and the status text exclude each other. The countdown needs progress on a board
// that isn't complete; otherwise the text is 70645 for complete or 70644 for no progress.
void UIMiningEntry::RefreshDesc() {
    MiningGameManager& m = Manager();
    const bool progress = m.HasBrokenProgress();
    const bool complete = progress && m.Complete();
    UICountDown* count = countDown.Get();
    engine::Text* text = desc.Get();
    if (progress && !complete) {
        if (text) text->gameObject()->SetActive(false);
        if (count) {
            count->gameObject()->SetActive(true);
            count->Show(m.EndTime(), nullptr, true, LocalLanguage::Instance()->Item(70646));
        }
        return;
    }
    if (count) count->gameObject()->SetActive(false);
    if (text) {
        text->gameObject()->SetActive(true);
        text->SetText(LocalLanguage::Instance()->Item(complete ? 70645 : 70644));
    }
}

// The first matching case wins: complete, then the mark, then the number of unclaimed boxes. With
// 4 lollipops, a layout count of 3 and 2 boxes waiting, 4 >= 3 shows the mark and not the 2. The
// star stays on only in the two cases that show a badge.
void UIMiningEntry::RefreshTip() {
    MiningGameManager& m = Manager();
    if (m.Complete()) {
        SetRedPointState(false, false);
        SetShown(starEffect.Get(), false);
        return;
    }
    SetShown(starEffect.Get(), true);
    std::shared_ptr<MiningLayout> layout = m.GetCurrentLayout();
    const bool progress = m.HasBrokenProgress();
    if (!progress || (layout && m.LollipopCount() >= layout->GetCandysNotBrokenCellCount())) {
        SetRedPointState(false, true);
        return;
    }
    const int boxes = m.UnClaimRewardCount();
    if (boxes >= 1) {
        if (engine::Text* t = tip.Get()) t->SetText(std::to_string(boxes));
        SetRedPointState(true, false);
        return;
    }
    SetRedPointState(false, false);
    SetShown(starEffect.Get(), false);
}

void UIMiningEntry::SetRedPointState(bool showNum, bool showMark) {
    // The text's parent is switched, so the whole badge node goes with the number; BadgeText reads
    // that same parent.
    if (engine::Text* t = tip.Get()) SetShown(t->gameObject()->Parent(), showNum);
    if (engine::Image* mark = exclamationMark.Get()) mark->gameObject()->SetActive(showMark);
}

std::string UIMiningEntry::BadgeText() const {
    const engine::Text* t = tip.Get();
    if (!t || !t->gameObject()->Parent() || !t->gameObject()->Parent()->ActiveSelf()) return "";
    return t->text();
}

bool UIMiningEntry::MarkShown() const {
    const engine::Image* mark = exclamationMark.Get();
    return mark && mark->gameObject()->ActiveSelf();
}

bool UIMiningEntry::SparkleOn() const {
    const engine::GameObject* star = starEffect.Get();
    return star && star->ActiveSelf();
}

void UIMiningEntry::OnClickEntry() {
    MiningGameManager& m = Manager();
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return;
    if (m.ActivityIsRunning()) {
        pages->OpenUI("UIMiningBoard");
        return;
    }
    // After the event the board still opens while something is left to do. With 0 lollipops and 1
    // unclaimed box it opens; with 3 lollipops, all candy found and no box, the end page opens
    // instead.
    const bool canStillPlay = (!m.FoundAllStageCandy() && m.LollipopCount() > 0) || m.UnClaimRewardCount() > 0;
    pages->OpenUI(canStillPlay ? "UIMiningBoard" : "UIMiningEnd");
    // The next refresh hides the entrance, as long as no event runs by then.
    m.hasJoinActivity = false;
}

void UIMiningEntry::Settle() {
    MiningGameManager& m = Manager();
    // Returning here leaves OutputCount untouched, so a hidden entrance doesn't use up the earned
    // lollipops.
    if (!m.CanSettleInSucceed() || !gameObject()->ActiveInHierarchy()) return;
    SetHasBeginRefreshSucceedProgress(true);
    PlayFastSettleAnimation();
    m.OutputCount = 0;
    AudioManager::Instance()->PlaySound(AudioName::Mining_12IconFly);
    StopRoutine(seq);
    seq = StartRoutine(SettleRoutine());
}

engine::Routine UIMiningEntry::SettleRoutine() {
    engine::GameObject* self = gameObject();
    co_await engine::WaitSeconds(1.0f);
    // Each wait equals the length of the tween before it; a shorter wait would start the next
    // scale while the last still runs.
    engine::Tweens::Scale(self, 0.8f, 0.3f).SetEase(engine::Ease::OutBack);
    co_await engine::WaitSeconds(0.3f);
    engine::Tweens::Scale(self, 1.0f, 0.1f);
    // 1.4 s after the settle began.
    co_await engine::WaitSeconds(0.1f);
    RefreshEntryState();
}

}  // namespace lexora
