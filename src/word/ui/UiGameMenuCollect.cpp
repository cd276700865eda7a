// What the events riding on a word level show on the play page: the collect counter in the top bar and
// the items that fly into it, the butterfly views at level start, and the tournament stars that fly
// from an answer or from the bonus-word button to the cup.
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/resources/ResourcesManager.h"
#include "app/time/TimerTrigger.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/Cell.h"
#include "word/GameSceneController.h"
#include "word/ui/CollectItem.h"
#include "word/ui/ExtraWordButton.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/portrait/PortraitApi.h"
#include "meta/passes/PassesApi.h"
#include "word/WordGameApi.h"
#include "word/ui/TextBgAdapter.h"
#include "word/ui/UiAnswerNew.h"
#include "word/ui/UiGameMenu.h"

namespace lexora {

namespace {

// Turns event state into motion on the play page. Collect amounts are read fresh from the word
// game API whenever a counter text is written, so the page keeps no copy of them. Flights run in
// the local space of one parent, which makes their start and end points comparable, and callbacks
// that run later hold handles and check them, because the page or the object may be gone by then.
// The tournament part compares flyCount, raised when a star lands, with champFlyTotal, the score
// the stars have to catch up with.
constexpr const char* kTourStar = "Effect/Tournament_star_Animation";
constexpr const char* kTourTrail = "Effect/EFF_XunZhang_PromptTrail";

std::optional<WordGameApi::CollectOutput> LevelOutput() { return WordGameApi::Current().LevelCollectOutput(); }

void ShowCollectKind(engine::GameObject* icon, int collectType) { CollectItem::Show(icon, collectType); }

// The object's world scale in the space of another object.
engine::Vec3 ScaleIn(const engine::GameObject* go, const engine::GameObject* space) {
    // Divides one world scale by the other per axis, giving the local scale that looks equally
    // large under space: 0.02 under a parent of 0.01 gives 2. A missing object gives 1, a missing
    // space leaves the world scale as it is, a zero divisor leaves that axis undivided, and z is
    // fixed at 1.
    if (!go) return engine::Vec3::One();
    const engine::Vec3 s = go->LossyScale();
    const engine::Vec3 p = space ? space->LossyScale() : engine::Vec3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    return engine::Vec3(div(s.x, p.x), div(s.y, p.y), 1);
}

}  // namespace

// --- The collect counter ----------------------------------------------------------------------------

bool UiGameMenu::CollectCounterApplies() const {
    // The portrait event is enough by itself, while the mini pass also needs collect output for
    // the level in play.
    return PortraitApi::Current().ShownInPlay() || (PassesApi::Current().MiniPassCollecting() && LevelOutput().has_value());
}

void UiGameMenu::SetCollectItemText() {
    std::optional<WordGameApi::CollectOutput> output = LevelOutput();
    if (!output) return;
    ShowCollectKind(mCollectItemTarget.Get(), output->collectType);
    if (engine::Text* text = collectItemText.Get()) text->SetText(CommonMethod::GetText("{0}/{1}", output->collected, output->total));
}

// pCount is what is still left to collect, not what has been gathered: with a total of 10 and a
// pCount of 3 the text reads 7/10. The icon's kind is left alone here; SetCollectItemText sets it.
void UiGameMenu::CollectItemStateChange(int pCount) {
    std::optional<WordGameApi::CollectOutput> output = LevelOutput();
    if (!output) return;
    if (engine::Text* text = collectItemText.Get()) text->SetText(CommonMethod::GetText("{0}/{1}", output->total - pCount, output->total));
}

void UiGameMenu::TopCollectItemShow() {
    engine::GameObject* icon = mCollectItemTarget.Get();
    // The panel that slides is the icon's grandparent. Hiding and PlaceCocoonCounter find it the
    // same way, so the icon has to stay two levels below it.
    engine::GameObject* panel = icon && icon->Parent() ? icon->Parent()->Parent() : nullptr;
    if (!panel) return;
    // The panel is activated before PlaceCocoonCounter runs, because that method looks at the
    // panel's active state to choose the cocoon counter's place.
    panel->SetActive(true);
    panel->SetLocalPosition(engine::Vec3(0, kCollectPanelHidden, 0));
    engine::Handle<UiGameMenu> self(this);
    PlaceCocoonCounter();
    // The level text goes away only when the slide has finished, so the top bar is not empty for
    // the 0.3 seconds in between.
    engine::Tweens::LocalMoveY(panel, kCollectPanelShown, 0.3f).OnComplete([self] {
        if (UiGameMenu* page = self.Get()) page->SetLevelText(false);
    });
    if (engine::GameObject* mark = collectItemDouble.Get()) mark->SetActive(MiniPassDoubled());
}

void UiGameMenu::TopCollectItemHideImmediately() {
    engine::GameObject* icon = mCollectItemTarget.Get();
    if (engine::GameObject* panel = icon && icon->Parent() ? icon->Parent()->Parent() : nullptr) {
        // The slide is stopped before the panel is switched off. The cocoon counter is placed
        // after that, so that it finds the panel inactive and goes back to its stored layout.
        engine::Tweens::Kill(panel);
        panel->SetActive(false);
    }
    PlaceCocoonCounter();
    SetLevelText(!CommonMethod::IsPlayDailyLevel() && !(ChampionshipRunning() && ChampionshipShown()));
}

// Both views are switched off first, so a level without butterflies needs no branch of its own.
// The level text is emptied only when the cocoon counter takes its place.
void UiGameMenu::RefreshCollectComponent() {
    if (engine::GameObject* collector = wordCocoonCollect.Get()) collector->SetActive(false);
    if (engine::GameObject* counter = topcocooncount.Get()) counter->SetActive(false);
    if (ButterflyCollectable() && CommonMethod::IsPlayNewMainLevelOrMasterLevel()) {
        if (engine::Text* text = topLevelText.Get()) text->SetText("");
        if (engine::GameObject* counter = topcocooncount.Get()) counter->SetActive(true);
    }
    PlaceCocoonCounter();
}

void UiGameMenu::PlaceCocoonCounter() {
    engine::GameObject* counter = topcocooncount.Get();
    auto* rect = counter ? counter->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const engine::GameObject* icon = mCollectItemTarget.Get();
    const engine::GameObject* collect = icon && icon->Parent() ? icon->Parent()->Parent() : nullptr;
    // Beside a visible collect panel the counter hangs from its parent's top right corner.
    // Otherwise the stored anchors, pivot and position are put back, and the position comes last
    // because its meaning depends on the other three.
    if (collect && collect->ActiveSelf()) {
        rect->SetAnchorMin(engine::Vec2(1, 1));
        rect->SetAnchorMax(engine::Vec2(1, 1));
        rect->SetPivot(engine::Vec2(1, 1));
        rect->SetAnchoredPosition(engine::Vec2(kCocoonBesideX, kCocoonBesideY));
    } else {
        rect->SetAnchorMin(cocoonAnchorMin);
        rect->SetAnchorMax(cocoonAnchorMax);
        rect->SetPivot(cocoonPivot);
        rect->SetAnchoredPosition(cocoonPosition);
    }
}

void UiGameMenu::OnCollectItemBtnClicked() {
    AudioManager::Instance()->PlaySound(AudioName::bubble_click);
    if (PortraitApi::Current().IsOpen()) PortraitApi::Current().OpenPage();
}

void UiGameMenu::CheckButterflyLeveltips() {
    if (!ButterflyCollectable() || !CommonMethod::IsPlayNewMainLevelOrMasterLevel()) return;
    ButterflyApi::Current().LevelStarted();
}

// Each collectable cell gets its own sequence: wait, appear at the cell's size, fly while scaling
// to the icon's size, go back to the pool, punch the icon, then refresh the text. Several items of
// one word share the same wait and so fly together.
void UiGameMenu::PlayCollectItemFlyToTop(const std::vector<Cell*>& pCells, float waitTime) {
    engine::GameObject* panel = panelTransform.Get();
    engine::GameObject* icon = mCollectItemTarget.Get();
    if (!panel) return;
    const engine::Vec3 target = ToPanel(icon);
    const engine::Vec3 targetScale = ScaleIn(icon, panel);
    engine::Handle<UiGameMenu> self(this);
    engine::Handle<engine::GameObject> iconHandle(icon);
    for (const Cell* cell : pCells) {
        if (cell->CollectType == CellCollectType::None) continue;
        engine::GameObject* cellImage = cell->acronImg ? cell->acronImg->gameObject() : nullptr;
        const engine::Vec3 imageScale = ScaleIn(cellImage, panel);
        engine::Vec3 start = ToPanel(cell->gameObject()) + (cellImage ? cellImage->LocalPosition() : engine::Vec3());
        start.z += 1;

        engine::GameObject* item = ObjectGroupManager::Instance()->ObtainCollectItemPrefab();
        engine::Handle<engine::GameObject> itemHandle(item);
        engine::Handle<engine::Canvas> canvas;
        if (item) {
            ShowCollectKind(item, static_cast<int>(cell->CollectType));
            engine::Canvas* own = item->AddComponent<engine::Canvas>();
            own->overrideSorting = true;
            own->sortingOrder = kCollectSortOrder;
            canvas = own;
            UGUIUtility::SetCusParent(item, panel, true, true, true);
            item->SetLocalPosition(start);
            // The item exists from the start but stays at zero scale until the wait is over, so
            // nothing covers the cell while the letters are still there.
            item->SetLocalScale(engine::Vec3::Zero());
        }
        engine::Sequence flight = engine::Tweens::NewSequence();
        flight.AppendInterval(waitTime);
        flight.AppendCallback([itemHandle, imageScale] {
            if (engine::GameObject* go = itemHandle.Get()) go->SetLocalScale(imageScale);
            AudioManager::Instance()->PlaySound(AudioName::acorn_fly);
        });
        if (item) {
            flight.Append(engine::Tweens::LocalMove(item, engine::Vec3(target.x, target.y, start.z), kCollectFlyTime).SetEase(engine::Ease::InOutSine));
            // Inserted at waitTime instead of appended, so that the scaling runs alongside the
            // move and both end together.
            flight.Insert(waitTime, engine::Tweens::Scale(item, targetScale, kCollectFlyTime).SetEase(engine::Ease::InOutSine));
        } else {
            // Without a pooled item the flight is still timed, so the punch, the text and the
            // event come at the same moment as usual.
            flight.AppendInterval(kCollectFlyTime);
        }
        flight.AppendCallback([itemHandle, canvas] {
            // The canvas was added for this flight only. It is removed before the item returns to
            // the pool, or the next user would get an item that already carries one.
            if (engine::Canvas* c = canvas.Get()) engine::Destroy(c);
            if (engine::GameObject* go = itemHandle.Get()) ObjectGroupManager::Instance()->ReleaseCollectItemPrefab(go);
        });
        if (icon) flight.Append(engine::Tweens::PunchScale(icon, engine::Vec3(0.2f, 0.2f, 0.2f), 0.3f, 10, 1));
        flight.AppendCallback([self] {
            if (UiGameMenu* page = self.Get()) page->SetCollectItemText();
        });
        flight.OnComplete([self, iconHandle, targetScale] {
            UiGameMenu* page = self.Get();
            if (!page) return;
            const UiAnswerNew* list = page->uiAnswer.Get();
            // The event goes out once per landed item, and only while answers remain and this page
            // is the current one; after the last answer, or under another page, it is left out.
            if (!(list && list->AllAnswersFound()) && PageManager::Instance()->GetCurrentUIName() == kPageName) {
                EventDispatcher::TriggerEvent<EventKey::E_CollectItemAchieve>();
            }
            if (engine::GameObject* i = iconHandle.Get()) i->SetLocalScale(targetScale);
        });
    }
}

// --- Tournament stars -------------------------------------------------------------------------------

void UiGameMenu::FlyTour() {
    if (!ChampionshipShown()) return;
    // The total is taken before the other checks. With a score of 4 and 3 stars landed one star
    // flies; with 4 landed none does.
    champFlyTotal = ChampionshipLocalScore();
    if (!CommonMethod::IsPlayNewMainLevelOrMasterLevel() || !ChampionshipRunning() || flyCount >= champFlyTotal) return;
    FlyTourStar(extraWordButton ? extraWordButton->gameObject() : nullptr, 1, {midPoint}, extralDurTime, engine::Tweens::DefaultEase());
}

// The item comes as a handle because the routine outlives the caller's frame. The championship is
// checked after the wait, since it may have ended meanwhile.
engine::Routine UiGameMenu::WaitFlyTour(float t, engine::Handle<TextBgAdapter> textBgAdapter) {
    co_await engine::WaitSeconds(t);
    if (!ChampionshipRunning() || !ChampionshipShown()) co_return;
    TextBgAdapter* item = textBgAdapter.Get();
    FlyTourStar(item ? item->gameObject() : nullptr, 0.8f, {}, heiDurTime, engine::Ease::InCubic);
}

// An empty holder travels and carries both star and trail, so the star can vanish on arrival while
// the trail fades with the holder. Without a start object the flight begins at the origin of the
// shared space. The middle points have to be given in that same space.
void UiGameMenu::FlyTourStar(engine::GameObject* from, float scale, std::vector<engine::Vec3> middle, float duration, engine::Ease ease) {
    PageManager* pages = PageManager::Instance();
    engine::GameObject* cup = pages->GetCupTrans();
    engine::GameObject* space = cup && cup->Parent() ? cup->Parent() : gameObject();
    engine::GameObject* holder = engine::GameObject::Create("TourStar", space);
    holder->SetLocalPosition(from ? space->InverseTransformPoint(from->Position()) : engine::Vec3());
    holder->SetLocalScale(engine::Vec3(scale, scale, scale));
    engine::GameObject* star = ResourcesManager::Instance()->Instantiate(kTourStar, holder, true);
    ResourcesManager::Instance()->Instantiate(kTourTrail, holder, true);
    std::vector<engine::Vec3> path{holder->LocalPosition()};
    path.insert(path.end(), middle.begin(), middle.end());
    path.push_back(space->InverseTransformPoint(pages->GetCupBtnPos()));

    engine::Handle<UiGameMenu> self(this);
    engine::Handle<engine::GameObject> holderHandle(holder);
    engine::Handle<engine::GameObject> starHandle(star);
    auto arrive = [self, holderHandle, starHandle] {
        if (engine::GameObject* s = starHandle.Get()) engine::Destroy(s);
        if (UiGameMenu* page = self.Get()) {
            // The count rises on landing, not on launch, so the score sent with the event matches
            // the stars the player has seen arrive.
            ++page->flyCount;
            EventDispatcher::TriggerEvent<EventKey::E_UpdateTourPlayingScore>(static_cast<int32_t>(page->flyCount));
        }
        // This timer is given the scene controller as owner, not the page, because the holder may
        // sit under the cup's parent, outside the page.
        CommonMethod::DoAfterTime(kTourStarLife, [holderHandle] {
            if (engine::GameObject* h = holderHandle.Get()) engine::Destroy(h);
        }, GameSceneController::CurrentInstance());
    };
    CommonMethod::DoAfterTime(kTourStartDelay, [holderHandle, path, duration, ease, arrive] {
        engine::GameObject* h = holderHandle.Get();
        if (!h) return;
        engine::Tweens::LocalPath(h, path, duration, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10).SetEase(ease).OnComplete(arrive);
    }, this);
}

engine::Routine UiGameMenu::WaitChampFlyAni() {
    // Waits a frame at a time for stars still in the air, at most kTourWaitFrames frames, so a
    // star that does not land cannot hold the caller. Zeroing the total afterwards keeps later
    // landings from starting new stars until it is set again.
    for (int frame = 0; frame < kTourWaitFrames && flyCount < champFlyTotal; ++frame) co_await engine::NextFrame();
    champFlyTotal = 0;
}

// --- Top-bar reactions ------------------------------------------------------------------------------

void UiGameMenu::OnSoloRewardBarShowOrHide(bool pShow) {
    // The answer list does the opposite of the reward bar: it hides while the bar shows.
    if (auto* a = uiAnswer ? uiAnswer->GetComponent<engine::Animator>() : nullptr) a->SetTrigger(pShow ? "Hide" : "Show");
}

void UiGameMenu::OnChampionshipStateChanged() {
    SetLevelText(ChampionshipRunning() && CommonMethod::IsPlayNewMainLevelOrMasterLevel());
}

}  // namespace lexora
