// What flies over the level-complete view: the tournament stars into the championship entry and the
// crown to the player's head, the level's collect items into the portrait and mini-pass entries (doubled
// on the pass's paid track), the cocoon step, the achievement step and the medal preview, the treasure
// chest's steps, the mini-pass pages, the butterfly entry, and the registry that puts every flying
// object and kept tween sequence away when the settlement ends or is skipped.
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/portrait/PortraitApi.h"
#include "home/HomeApi.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/passes/PassesApi.h"
#include "online/AccountApi.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/ActivityEntrance.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/LevelOutputData.h"
#include "word/MapData.h"
#include "word/ui/CollectItem.h"
#include "word/ui/UiGameMenu.h"
#include "word/ui/UiGameSucceed.h"

namespace lexora {

namespace {

// Most flights follow one path: an object is made, entered in the registry with the action that
// puts it away, moved by a tween, and taken out of the registry on landing, which runs that
// action. The routines launch and pace the flights and test PlayCurrentSettleAni around their
// waits, so a skip stops new launches while the routine still runs to its end. Landing callbacks
// hold handles, because a tween may finish after the view or the object is gone. flyIndex counts
// tournament flights and mFlownCount collect items, and a counter's value decides when a sequence
// has finished or what number is shown.
constexpr int kCollectSortOrder = 17;
// AfterCollectFlight and the end of the paid track wait by literals chosen against this time. If
// it grows, those waits must grow too, or the entry refreshes before the last item lands.
constexpr float kCollectFlyTime = 0.6f;
constexpr float kMiddleFlyTime = 0.4f;
// The trail that follows the last star takes number 11, so a flight number above this value marks
// the end of the sequence.
constexpr int kStars = 10;
const engine::Color kDoubledColor{0, 1, 0, 1};

// An unbound view is skipped, so callers need no check of their own for template nodes that are
// absent.
void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

CompetitionApi& Competitions() { return CompetitionApi::Current(); }
PassesApi& Passes() { return PassesApi::Current(); }
AchievementsApi& Achievements() { return AchievementsApi::Current(); }

void Play(AudioName sound) { AudioManager::Instance()->PlaySound(sound); }

// Answers null when a link in the chain is absent. The pointer is still owned by the map data, so
// callers read what they need from it before their first wait and do not keep it across one.
const LevelOutputData* CurrentLevelOutput() {
    const GameSceneController* scene = GameSceneController::CurrentInstance();
    if (!scene || !scene->CurrentLevelData || !scene->CurrentLevelData->MapData) return nullptr;
    return scene->CurrentLevelData->MapData->LevelOutputData.get();
}

void SetCount(engine::Text* text, int count) {
    if (text) text->SetText("X" + std::to_string(count));
}

}  // namespace

// --- The registry of flying objects and kept sequences ---------------------------------------------------

void UiGameSucceed::AddFlyingObjects(engine::GameObject* go, std::function<void()> recycleAction) {
    // A null object is not registered, and its recycle action is dropped without being run.
    if (!go) return;
    // The object's address is the key, so registering the same object again replaces its earlier
    // action without running that one.
    flyingObjects[go] = FlyingObject{engine::Handle<engine::GameObject>(go), std::move(recycleAction)};
}

void UiGameSucceed::RemoveFlyingObjects(engine::GameObject* go) {
    auto it = flyingObjects.find(go);
    if (it == flyingObjects.end()) return;
    // The action is moved out and its entry erased before it runs. An action that touches the
    // registry then cannot disturb this iterator, and a second removal of the same object finds
    // nothing, so an action runs at most once.
    std::function<void()> recycle = std::move(it->second.recycleAction);
    flyingObjects.erase(it);
    if (recycle) recycle();
}

void UiGameSucceed::DestoryAllFlyingObjects() {
    // The keys are copied first because each removal erases from the map, which would invalidate
    // an iterator walking it.
    std::vector<engine::GameObject*> keys;
    keys.reserve(flyingObjects.size());
    for (const auto& [go, flying] : flyingObjects) keys.push_back(go);
    for (engine::GameObject* go : keys) RemoveFlyingObjects(go);
    flyingObjects.clear();
}

// Sequences stay in the list after they finish; it is emptied only by KillAllTweenSequence.
void UiGameSucceed::AddTweenSequence(engine::Sequence sequence) { aniSequenceList.push_back(sequence); }

void UiGameSucceed::KillAllTweenSequence() {
    for (engine::Sequence& sequence : aniSequenceList) {
        if (sequence.IsActive() && !sequence.IsComplete()) sequence.Kill(false);
    }
    aniSequenceList.clear();
}

// --- Tournament stars and the crown ---------------------------------------------------------------------

engine::Routine UiGameSucceed::PlayTourStarFlyAnim() {
    // Leaving here skips the score reset and the cup button as well; past this point both are
    // reached, also after a skip.
    if (!Competitions().ChampionshipRunning() || !Competitions().IsJoined()) co_return;
    PageManager* pages = PageManager::Instance();
    pages->SetCupButtonActive(true);
    const std::string star = "Tournament_star_Animation";
    const std::string trail = "EFF_XunZhang_PromptTrail";
    // FlyTour returns a frame after launch, so the stars overlap in the air, spaced by the 0.05 s
    // wait plus that frame rather than by the flight time.
    for (int i = 0; i < kStars && PlayCurrentSettleAni; ++i) {
        co_await Wait(0.05f);
        // The skip button ends the wait at once, so the flag is tested again before another star
        // is made.
        if (!PlayCurrentSettleAni) break;
        co_await FlyTour(star, i);
        // The trail goes out right behind the tenth star. With flyIndex starting at 0, the stars
        // are numbered 1 to 10 and the trail 11.
        if (i == kStars - 1) co_await FlyTour(trail, i);
        // Raised at the launch of the fourth star, about 0.2 s in. With the default durTime of 1 s
        // that is before the first star lands.
        if (i == 3) EventDispatcher::TriggerEvent<EventKey::E_UpdateTourPlayingScore>(static_cast<int32_t>(0));
    }
    if (ActivityEntrance* champ = champEntry ? champEntry->GetComponent<ActivityEntrance>() : nullptr) champ->SetHasBeginRefreshSucceedProgress(true);
    while (flyIndex >= 1 && PlayCurrentSettleAni) co_await engine::NextFrame();
    // The wait above ends when the last landing sets flyIndex back to 0, or on a skip. The level's
    // score is reset only after that, so it is still there while the stars fly.
    Competitions().ResetCurrentLevelScore();
    pages->SetCupButtonActive(false);
}

// Launches one flight and returns on the next frame without waiting for the landing; the caller
// learns of the end only through flyIndex.
engine::Routine UiGameSucceed::FlyTour(std::string effectName, int) {
    // The number is captured by the landing callback, since flyIndex will have moved on by then.
    // The count has to start from 0 for the trail to become number 11.
    const int number = ++flyIndex;
    PageManager* pages = PageManager::Instance();
    engine::GameObject* cup = pages->GetCupTrans();
    // The flight is laid out in the space of the cup button's parent, or of the view itself when
    // there is no cup button.
    engine::GameObject* space = cup && cup->Parent() ? cup->Parent() : gameObject();
    // Without its art the flight still flies, so that its landing counts.
    engine::GameObject* effect = ResourcesManager::Instance()->Instantiate("Effect/" + effectName, nullptr, true);
    if (!effect) effect = engine::GameObject::Create(effectName);
    UGUIUtility::SetCusParent(effect, space, false, false, false);
    engine::Handle<engine::GameObject> effectHandle(effect);
    AddFlyingObjects(effect, [effectHandle] {
        if (engine::GameObject* e = effectHandle.Get()) engine::Destroy(e);
    });
    // The entry's world position is converted into the flight's own space because the path is in
    // local coordinates. Without an entry the flight ends at midPoint.
    const engine::Vec3 target = champEntry ? space->InverseTransformPoint(champEntry->Position()) : midPoint;
    engine::Handle<UiGameSucceed> self(this);
    // The path starts at the origin of that space and curves through midPoint to the target.
    engine::Tweens::LocalPath(effect, {engine::Vec3(), midPoint, target}, durTime, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
        .OnComplete([self, effectHandle, number] {
            UiGameSucceed* view = self.Get();
            if (!view) return;
            view->RemoveFlyingObjects(effectHandle.Get());
            Play(AudioName::btn_click);
            engine::GameObject* button = view->leagueBtn_Scale.Get();
            if (!button) {
                // With no button to bump there is no later callback to reset the count, so the
                // last landing does it here; otherwise PlayTourStarFlyAnim would wait until a
                // skip.
                if (number > kStars) view->flyIndex = 0;
                return;
            }
            // Flights 1 to 10 give a small bump to 1.1 and flight 11 a larger one to 1.5.
            const bool last = number > kStars;
            engine::Sequence bump = engine::Tweens::NewSequence();
            bump.Append(engine::Tweens::Scale(button, last ? 1.5f : 1.1f, last ? 0.06f : 0.05f));
            bump.Append(engine::Tweens::Scale(button, 1.0f, last ? 0.06f : 0.05f));
            if (last) {
                // The reset waits for the end of the last bump, 0.12 s after landing, so the star
                // step also covers the button's final movement.
                bump.OnComplete([self] {
                    if (UiGameSucceed* v = self.Get()) v->flyIndex = 0;
                });
            }
            // The bump is kept so that it can be killed with the rest when the settlement ends or
            // is skipped.
            view->AddTweenSequence(bump);
        });
    co_await engine::NextFrame();
}

engine::Routine UiGameSucceed::FlyCrown() {
    if (!HomeApi::Current().CrownFlightPending()) co_return;
    // Held in an optional so that it can be given back before the routine ends, ahead of clearing
    // the pending flight.
    std::optional<InputLockGuard> lock;
    lock.emplace();
    CompetitionApi& champ = Competitions();
    const std::optional<SeasonCrown> season = champ.CurSeasonData();
    std::shared_ptr<engine::Sprite> crownSprite;
    if (season) {
        if (auto* badge = crownRoot ? crownRoot->GetComponent<engine::Image>() : nullptr) {
            badge->SetSprite(champ.GetSmallCrownIcon(season->seasonId, season->crownLevel));
        }
        // This icon object is made only to read its sprite and is destroyed right after; the
        // shared pointer keeps the sprite for the flying copy.
        if (engine::GameObject* icon = champ.GetCrownIcon(season->seasonId, season->crownLevel)) {
            if (auto* image = UGUIUtility::FindComponent<engine::Image>(icon, "Image")) crownSprite = image->sprite();
            engine::Destroy(icon);
        }
    }
    // The badge is hidden while its crown is on the way. It comes back in the flight's callback,
    // or directly when there is no flyer.
    SetActive(crownRoot, false);
    UIFlyObject* flyer = nullptr;
    if (UIFlyObject* templ = flyCrownObject.Get()) {
        // A copy flies, so the template stays in place for a later crown.
        engine::GameObject* copy = engine::Instantiate(templ->gameObject(), templ->gameObject()->Parent());
        copy->SetActive(true);
        engine::Tweens::Scale(copy, engine::Vec3(crownEnlargeScale, crownEnlargeScale, 1), crownEnlargeTime);
        flyer = copy->GetComponent<UIFlyObject>();
        if (flyer && crownSprite) flyer->SetSprite(crownSprite);
    }
    // The copy may be destroyed during the wait, so it is looked up again through the handle
    // instead of through the raw pointer.
    engine::Handle<UIFlyObject> flyerHandle(flyer);
    // The wait starts together with the enlarging. With the defaults the crown grows for 0.3 s of
    // the 1 s and stands at double size for the other 0.7 s.
    co_await Wait(crownShowTimeAfterEnlarge);
    engine::Handle<UiGameSucceed> self(this);
    if ((flyer = flyerHandle.Get())) {
        flyer->DoFly(crownRoot.Get(), [self] {
            UiGameSucceed* view = self.Get();
            if (!view) return;
            if (engine::GameObject* burst = view->uIHead ? view->uIHead->FindChild("effect_wangguan_baodian") : nullptr) {
                burst->SetActive(true);
                if (auto* animator = burst->GetComponent<engine::Animator>()) animator->SetTrigger("On");
            }
            SetActive(view->crownRoot, true);
        });
        engine::Tweens::Scale(flyer->gameObject(), engine::Vec3(crownShrinkScale, crownShrinkScale, 1), crownShrinkTime);
    } else {
        SetActive(crownRoot, true);
    }
    Play(AudioName::coronate);
    // The sound and the release of the lock come as the flight starts, so the routine returns
    // while the crown is still shrinking towards the head.
    lock.reset();
    HomeApi::Current().ClearCrownFlight();
}

void UiGameSucceed::OnClickRankListButton() {
    PageManager* pages = PageManager::Instance();
    if (AccountApi::Current().CanOpenRankList()) {
        pages->OpenUI("UIRankList");
        return;
    }
    // When the rank list cannot be opened, a tips window is shown instead, whose button leads to
    // the app store.
    WindowTipsRequest tips;
    tips.titleTextId = 70071;
    tips.contentTextId = 70331;
    tips.buttonTextId = 70332;
    tips.icon = "HD_Texture_Tips_Download";
    tips.callback = [] { CommonMethod::OpenAppStore(); };
    tips.showCloseButton = true;
    pages->OpenUI("UIWindowTips", tips);
}

// --- Collect flights ------------------------------------------------------------------------------------

bool UiGameSucceed::NeedFlyPortraitCollectItem() const { return PortraitApi::Current().FlyCollectItems(); }

bool UiGameSucceed::NeedFlyMiniBPCollectItem() const { return Passes().MiniPassFlyCollectItems(); }

// Only one event gets the items: the portrait is asked first, and the mini pass only when the
// portrait declines. Without level output nothing flies.
engine::Routine UiGameSucceed::FlyCollectItem() {
    const LevelOutputData* output = CurrentLevelOutput();
    if (!output) co_return;
    if (PlayCurrentSettleAni) {
        // Both ends of the flight are given in the view's local space, because the items are made
        // children of the view.
        const engine::Vec3 source = ToView(mCollectItemWorldPos.Get());
        const int count = output->OutputTotalCount();
        if (NeedFlyPortraitCollectItem()) {
            engine::Handle<UiGameSucceed> self(this);
            auto effect = [self] {
                const UiGameSucceed* view = self.Get();
                if (view) PortraitApi::Current().ShowEntryEffect(view->portraitEntry.Get(), true);
            };
            // The fade is not awaited and runs beside the flight. The entry's effect starts when
            // the fade ends after 0.5 s, or at once when the entry has no canvas group.
            if (auto* group = portraitEntry ? portraitEntry->GetComponent<engine::CanvasGroup>() : nullptr) {
                engine::Tweens::Fade(group, 1, 0.5f).OnComplete(effect);
            } else {
                effect();
            }
            co_await FlyPortraitCollectItem(source, ToView(portraitEntry.Get()), count);
        } else if (NeedFlyMiniBPCollectItem()) {
            co_await FlyMiniBPCollectItem(source, ToView(miniBPEntry.Get()), count);
        }
    }
    co_await engine::NextFrame();
}

// Returns an item that is already registered for recycling, or null when the pool gives none;
// callers must accept null.
engine::GameObject* UiGameSucceed::NewCollectItem(int collectType, engine::Vec3 localPos, float scale) {
    engine::GameObject* item = ObjectGroupManager::Instance()->ObtainCollectItemPrefab();
    if (!item) return nullptr;
    CollectItem::Show(item, collectType);
    engine::Canvas* canvas = item->AddComponent<engine::Canvas>();
    // Its own sorting canvas lets the item draw at the fixed order regardless of where its parent
    // sorts.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kCollectSortOrder;
    UGUIUtility::SetCusParent(item, gameObject(), true, true, true);
    item->SetLocalPosition(localPos);
    item->SetLocalScale(engine::Vec3(scale, scale, 1));
    engine::Handle<engine::GameObject> itemHandle(item);
    engine::Handle<engine::Canvas> canvasHandle(canvas);
    AddFlyingObjects(item, [itemHandle, canvasHandle] {
        // The added canvas is removed before the item goes back to the pool, so that the next user
        // gets the item without it.
        if (engine::Canvas* c = canvasHandle.Get()) engine::DestroyImmediate(c);
        if (engine::GameObject* go = itemHandle.Get()) ObjectGroupManager::Instance()->ReleaseCollectItemPrefab(go);
    });
    return item;
}

void UiGameSucceed::FlyOneCollectItem(int collectType, engine::Vec3 sourceLocalPos, engine::Vec3 targetLocalPos, float scale) {
    engine::GameObject* item = NewCollectItem(collectType, sourceLocalPos, scale);
    Play(AudioName::acorn_fly);
    if (!item) return;
    engine::Handle<UiGameSucceed> self(this);
    engine::Handle<engine::GameObject> itemHandle(item);
    // The two axes ease differently, which bends the path: halfway through, InQuart has covered
    // only 1/16 of the x distance.
    engine::Tweens::LocalMoveX(item, targetLocalPos.x, kCollectFlyTime).SetEase(engine::Ease::InQuart);
    // Both tweens last equally long, so the landing is handled on this one alone.
    engine::Tweens::LocalMoveY(item, targetLocalPos.y, kCollectFlyTime).OnComplete([self, itemHandle] {
        if (UiGameSucceed* view = self.Get()) view->RemoveFlyingObjects(itemHandle.Get());
        Play(AudioName::acorn_collect1);
    });
}

engine::Routine UiGameSucceed::FlyPortraitCollectItem(engine::Vec3 sourceLocalPos, engine::Vec3 targetLocalPos, int targetCount) {
    InputLockGuard lock;
    mFlownCount = 0;
    co_await Wait(0.35f);
    // One item leaves every 0.1 s. With five items the launches run from 0.35 s to 0.75 s, the
    // last lands at 1.35 s, and the entry refreshes at 1.45 s. With a count of 0 nothing flies but
    // the entry is still refreshed.
    while (mFlownCount < targetCount && PlayCurrentSettleAni) {
        ++mFlownCount;
        // Reports how many items have left so far, counting from 1, before the item itself is
        // made.
        EventDispatcher::TriggerEvent<EventKey::E_ItemTopCollectStateChange>(static_cast<int32_t>(mFlownCount));
        FlyOneCollectItem(static_cast<int>(CellCollectType::Acron), sourceLocalPos, targetLocalPos, 0.8f);
        co_await Wait(0.1f);
    }
    engine::Handle<UiGameSucceed> self(this);
    const std::function<void()> refreshEntry = [self] {
        const UiGameSucceed* view = self.Get();
        if (view) PortraitApi::Current().RefreshSucceedEntry(view->portraitEntry.Get(), false);
    };
    co_await AfterCollectFlight(refreshEntry);
}

engine::Routine UiGameSucceed::FlyMiniBPCollectItem(engine::Vec3 sourceLocalPos, engine::Vec3 targetLocalPos, int targetCount) {
    InputLockGuard lock;
    mFlownCount = 0;
    const LevelOutputData* output = CurrentLevelOutput();
    // Read before the first wait, so the output pointer is not used after the routine has been
    // suspended.
    const int kind = output ? static_cast<int>(output->GetCellCollectType()) : static_cast<int>(CellCollectType::Shell);
    co_await Wait(0.35f);
    if (!Passes().MiniPassPaid()) {
        while (mFlownCount < targetCount && PlayCurrentSettleAni) {
            ++mFlownCount;
            EventDispatcher::TriggerEvent<EventKey::E_ItemTopCollectStateChange>(static_cast<int32_t>(mFlownCount));
            FlyOneCollectItem(kind, sourceLocalPos, targetLocalPos, 1);
            co_await Wait(0.1f);
        }
    } else {
        // The paid track: the items gather in the middle, their count doubles, then twice as many fly on.
        std::vector<engine::Handle<engine::GameObject>> items;
        // The second half is made up front as well and stays at the source until the doubling. For
        // a count of 3, six items are made and the first three gather in the middle. A null from
        // the pool still takes its slot, which keeps the indices aligned.
        for (int i = 0; i < 2 * targetCount; ++i) items.emplace_back(NewCollectItem(kind, sourceLocalPos, 1));
        const engine::Vec3 middle = ToView(middleCollectItem.Get());
        // An earlier paid flight leaves the count in the doubled colour, so it is set back to
        // white.
        if (engine::Text* count = middleCollectCount.Get()) count->SetColor(engine::Color(1, 1, 1, 1));
        engine::Handle<engine::GameObject> middleRoot = middleCollectRoot;
        // The panel is not a flying item, but registering it means that clearing the registry
        // hides it too.
        AddFlyingObjects(middleRoot.Get(), [middleRoot] { SetActive(middleRoot, false); });
        engine::Handle<UiGameSucceed> self(this);
        while (mFlownCount < targetCount && PlayCurrentSettleAni) {
            ++mFlownCount;
            EventDispatcher::TriggerEvent<EventKey::E_ItemTopCollectStateChange>(static_cast<int32_t>(mFlownCount));
            Play(AudioName::acorn_fly);
            const int number = mFlownCount;
            if (engine::GameObject* item = items[static_cast<size_t>(number - 1)].Get()) {
                engine::Tweens::LocalMove(item, middle, kMiddleFlyTime).SetEase(engine::Ease::InSine).OnComplete([self, number] {
                    UiGameSucceed* view = self.Get();
                    if (!view) return;
                    // The panel appears with the first landing, not earlier. The flag keeps an
                    // item that lands after a skip from showing the panel again.
                    if (view->middleCollectRoot && !view->middleCollectRoot->ActiveSelf() && view->PlayCurrentSettleAni) {
                        view->middleCollectRoot->SetActive(true);
                    }
                    // The captured number is shown, not mFlownCount: launches are 0.2 s apart and
                    // the flight takes 0.4 s, so the counter is already ahead when an item lands.
                    SetCount(view->middleCollectCount.Get(), number);
                    Play(AudioName::acorn_collect1);
                });
            }
            co_await Wait(0.2f);
        }
        // Together with the loop's last 0.2 s this gives 0.7 s after the final launch, enough for
        // its 0.4 s flight to land before the label jumps.
        co_await Wait(0.5f);

        // The doubling label jumps onto the count.
        auto doubled = std::make_shared<int>(mFlownCount);
        engine::GameObject* label = flyCollectTextObject.Get();
        engine::Text* count = middleCollectCount.Get();
        if (label && count && label->Parent()) {
            engine::GameObject* space = label->Parent();
            // The count and the label can have different parents, so the count's position is
            // converted into the label's space.
            const engine::Vec3 at = space->InverseTransformPoint(count->gameObject()->Position());
            label->SetLocalPosition(at + engine::Vec3(100, 0, 0));
            if (PlayCurrentSettleAni) {
                label->SetActive(true);
                engine::Handle<engine::GameObject> labelHandle(label);
                AddFlyingObjects(label, [labelHandle] { SetActive(labelHandle, false); });
                // The label starts 100 to the right of the count, rises over it and comes down 30
                // to its left; only then does the number double and change colour.
                engine::Tweens::LocalPath(label, {label->LocalPosition(), at + engine::Vec3(30, 70, 0), at + engine::Vec3(-30, 0, 0)}, 0.3f,
                                          engine::PathType::Linear)
                    .SetEase(engine::Ease::InSine)
                    .OnComplete([self, labelHandle, doubled] {
                        UiGameSucceed* view = self.Get();
                        if (!view) return;
                        *doubled *= 2;
                        if (engine::Text* c = view->middleCollectCount.Get()) {
                            c->SetColor(kDoubledColor);
                            SetCount(c, *doubled);
                        }
                        view->RemoveFlyingObjects(labelHandle.Get());
                    });
            }
        }
        // Covers the label's 0.3 s jump; the next wait leaves the doubled number readable for a
        // moment.
        co_await Wait(0.3f);
        co_await Wait(0.6f);

        // Twice as many fly on to the entry while the count runs down.
        for (auto& item : items) {
            // Brings the half that stayed at the source to the gathered ones, so that the whole
            // doubled set leaves from the middle.
            if (engine::GameObject* go = item.Get()) go->SetLocalPosition(middle);
        }
        // Must be read after the waits above, once the label's callback has done the doubling.
        // With 3 collected it is 6, and the display runs from X6 down to X1 before the panel is
        // hidden.
        int left = *doubled;
        for (auto& item : items) {
            if (!PlayCurrentSettleAni) break;
            if (engine::GameObject* go = item.Get()) {
                engine::Tweens::LocalMoveX(go, targetLocalPos.x, kCollectFlyTime).SetEase(engine::Ease::InQuart);
                engine::Tweens::LocalMoveY(go, targetLocalPos.y, kCollectFlyTime);
            }
            SetCount(middleCollectCount.Get(), left);
            --left;
            co_await Wait(0.1f);
        }
        SetActive(middleCollectRoot, false);
        // These tweens have no landing callback, so the routine waits instead: the loop's last 0.1
        // s plus this 0.5 s match the 0.6 s flight of the last item.
        co_await Wait(0.5f);
        // After a skip this also puts away the items that had not left yet; one that was already
        // removed is simply not found.
        for (auto& item : items) RemoveFlyingObjects(item.Get());
    }
    engine::Handle<UiGameSucceed> self(this);
    const std::function<void()> refreshEntry = [self] {
        const UiGameSucceed* view = self.Get();
        if (view) Passes().RefreshMiniPassEntrance(view->miniBPEntry.Get(), false, false);
    };
    co_await AfterCollectFlight(refreshEntry);
}

// The callback is taken by reference across a wait, so the caller must keep it alive until this
// routine ends. Both callers hold it in a local variable and await the call directly.
engine::Routine UiGameSucceed::AfterCollectFlight(const std::function<void()>& refreshEntry) {
    MoveCollectPanelAway();
    co_await Wait(0.6f);
    // After a skip the refresh is left out here, although the panel has already been moved away.
    if (PlayCurrentSettleAni && refreshEntry) refreshEntry();
}

// --- Cocoons, achievements, the treasure chest, the mini pass and the butterfly entry --------------------

engine::Routine UiGameSucceed::FlyButterflyCocoon() {
    ButterflyApi& butterfly = ButterflyApi::Current();
    if (!PlayCurrentSettleAni || !butterfly.LevelGotCocoon()) co_return;
    // Cleared before the event is raised, so that a mark left by an earlier flight cannot end the
    // wait and one set during the event is not lost.
    butterfly.ClearCocoonFlightDone();
    EventDispatcher::TriggerEvent<EventKey::E_ButterflyGetRewardCocoon>(static_cast<int32_t>(0));
    // The counters report the end of their flight; one that never does holds the view only so long.
    double waited = 0;
    while (!ButterflyApi::Current().CocoonFlightDone() && PlayCurrentSettleAni) {
        // Unlike the page waits, which only log after this time, this wait is given up.
        if (waited >= kLongWaitSeconds) {
            Log::Error("UiGameSucceed.FlyButterflyCocoon: the cocoon flight did not end within " +
                       std::to_string(static_cast<int>(kLongWaitSeconds)) + " s; the settlement goes on");
            break;
        }
        co_await engine::NextFrame();
        waited += engine::Time::DeltaTime();
    }
}

void UiGameSucceed::ShowMedalRoot() {
    engine::GameObject* parent = gameObject()->Parent();
    if (!parent) return;
    // The root is a sibling of the view and is looked up by name, so repeated calls reuse one
    // object and only move it.
    engine::GameObject* root = parent->FindChild(Effect_Medal_Root);
    if (!root) {
        root = engine::GameObject::Create(Effect_Medal_Root);
        UGUIUtility::SetCusParent(root, parent, false, false, false);
    }
    if (achivimentRoot) root->SetPosition(achivimentRoot->Position());
    root->SetLocalScale(engine::Vec3::One());
}

engine::Routine UiGameSucceed::SetAchivimentState(GameSucceedParam param) {
    Achievements().RefreshMedalEntry(entry.Get());
    PageManager* pages = PageManager::Instance();
    // The medal button is hidden before the feature check, so it is hidden even when the rest of
    // the step is left out.
    pages->SetMedalButtonActive(false);
    if (!CommonMethod::IsShowAchiviment()) co_return;
    const bool championship = Competitions().ChampionshipRunning();
    const bool levelCounts = param.isNewMainLevel || CommonMethod::IsPlayDailyLevel();
    // New timed tasks are shown only outside a championship, and only after a new main level or a
    // daily level. They are cleared once shown.
    if (!championship && levelCounts && Achievements().NewTimeLimitedTaskDone()) {
        Achievements().EnableCompleteFlag(entry.Get(), false);
        co_await Wait(0.2f);
        ShowMedalRoot();
        Achievements().ClearNewTasks();
    }
    if (!Achievements().IsHaveUnclaimReward()) co_return;
    // Shared with the page's callback, which may still run after this routine has stopped waiting.
    auto refreshed = std::make_shared<bool>(false);
    const bool opened = pages->OpenUI("UIMedalNewList", Achievements().MedalListParams([refreshed](bool) { *refreshed = true; })) != nullptr;
    {
        // Gives the input lock back for this block only, so the player can use the list; it is
        // taken again before the short wait below.
        InputLockRelease release;
        // The list closes itself once it has refreshed; one that failed to open, or closed without
        // calling back, ends the wait too.
        while (opened && !*refreshed && pages->CheckPageIsOpen("UIMedalNewList")) co_await engine::NextFrame();
    }
    co_await Wait(0.1f);
}

// Handles the chest that is already open, while CheckPersonalTreasureChest handles the one still
// closed; neither acts on a daily level.
void UiGameSucceed::ShowPerosonalTreasureChest() {
    if (CommonMethod::IsPlayDailyLevel() || !Passes().TreasureChestOpen()) return;
    Passes().RefreshTreasureChest(personalTreasureChest.Get(), false, true, true);
}

engine::Routine UiGameSucceed::CheckPersonalTreasureChest() {
    // Only a chest that is there and closed: a game without the chest has none to open.
    if (CommonMethod::IsPlayDailyLevel() || !Passes().HasTreasureChest() || Passes().TreasureChestOpen()) co_return;
    co_await Wait(0.5f);
    Passes().RefreshTreasureChest(personalTreasureChest.Get(), true, true, true);
    // The reward flies only after the refresh above, and the settlement waits for it to end.
    co_await Passes().FlyNewRewardToSlider();
}

engine::Routine UiGameSucceed::OpenMiniBPActivityOpenPageTask(std::function<void()> openPageAction) {
    PageManager* pages = PageManager::Instance();
    if (openPageAction) {
        openPageAction();
        // One wait for each of the two pages that follow each other.
        co_await WaitOpenedUIClose();
        co_await WaitOpenedUIClose();
        co_return;
    }
    // The stored value is 0 before the guide was shown and is otherwise compared with the current
    // activity's id. Stored 0 opens the guide, stored 5 with activity 6 opens the pass page, and
    // stored 6 with activity 6 opens nothing. It is only read here.
    const int shown = DataManager::Instance()->GetInt("MiniBP_GuideActivityOpen", 0);
    PassesApi& pass = Passes();
    if (shown == 0) {
        pages->OpenUI("UIMiniBP_GuideActivityOpen");
        co_await WaitOpenedUIClose();
        co_await WaitOpenedUIClose();
    } else if (shown != pass.MiniPassActivityID()) {
        pages->OpenUI("UIMiniBP", pass.MiniPassParams(1));
        co_await WaitOpenedUIClose();
    }
}

void UiGameSucceed::UpdateButterfly() {
    // Hidden first, so the entry stays hidden when the event is not running.
    SetActive(butterFlyEntry, false);
    ButterflyApi& butterfly = ButterflyApi::Current();
    if (butterfly.IsRunning()) butterfly.RefreshSucceedEntry(butterFlyEntry.Get(), false, true);
}

void UiGameSucceed::butterFlyRefresh(int isRefresh) {
    ButterflyApi& butterfly = ButterflyApi::Current();
    // Only the value 1 asks for a refresh; other numbers count as no. Unlike UpdateButterfly, this
    // leaves the entry's visibility alone when the event is not running.
    if (butterfly.IsRunning()) butterfly.RefreshSucceedEntry(butterFlyEntry.Get(), true, isRefresh == 1);
}

void UiGameSucceed::TestFlyMedal() {
    // Has to come first, because the root looked up below is created and positioned by this call.
    ShowMedalRoot();
    AchievementsApi& achievements = Achievements();
    achievements.EnableCompleteFlag(entry.Get(), false);
    engine::GameObject* parent = gameObject()->Parent();
    engine::GameObject* root = parent ? parent->FindChild(Effect_Medal_Root) : nullptr;
    engine::Handle<UiGameSucceed> self(this);
    achievements.FlyMedal(
        10, PageManager::Instance()->GetUIMainMedalBtn(), root, engine::Vec2(0.7f, 0.4f), true, 1.f, engine::Ease::Linear,
        [self] {
            UiGameSucceed* view = self.Get();
            if (!view) return;
            if (view->medalAnimator) view->medalAnimator->SetTrigger("End");
            // Turns the complete flag back on, which was switched off before the flight.
            Achievements().EnableCompleteFlag(view->entry.Get(), true);
        },
        [self] {
            if (UiGameSucceed* view = self.Get(); view && view->medalAnimator) view->medalAnimator->SetTrigger("Loop");
        },
        true, true);
}

}  // namespace lexora
