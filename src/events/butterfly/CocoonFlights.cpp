/*
 * Moves cocoons in two stages that the counters share: out of an answer's cells, then into the
 * butterfly entry. ScheduleCellLaunches only sets timers and leaves the flying to the caller's
 * launch function, which can use CopyAt to make the visible copy. ArriveAtEntry is meant to run
 * once per landed copy with the same HandOverCount, while CountDown lowers the counter's number
 * alongside.
 */
#include "events/butterfly/CocoonFlights.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/time/TimerTrigger.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "events/butterfly/ButterFlyManager.h"
#include "events/butterfly/ButterflySceneManager.h"
#include "events/butterfly/UIButterFlyEntry.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "word/WordGameApi.h"

namespace lexora::cocoon_flights {

namespace {

// Zero means the width is unknown, and CopyAt then keeps the template's scale.
float WorldWidth(const engine::GameObject* go) {
    const engine::RectTransform* rect = engine::RectTransform::Of(go);
    return rect ? rect->Width() * go->LossyScale().x : 0;
}

}  // namespace

Scheduled ScheduleCellLaunches(const std::vector<Cell*>& cells, engine::Component* owner,
                               std::vector<std::shared_ptr<TimerTrigger>>& launches,
                               const std::function<void(engine::Vec3, float)>& launch) {
    Scheduled scheduled;
    for (Cell* cell : cells) {
        const std::optional<WordGameApi::CellCocoonView> view = WordGameApi::Current().CellCocoon(cell);
        if (!view || view->count < 1) continue;
        const int copies = std::min(view->count, kMaxFlights);
        // The total takes the full count while launches are capped, so a cell holding 10 adds 10
        // here but sends 8 copies.
        scheduled.cocoons += view->count;
        scheduled.mostOfACell = std::max(scheduled.mostOfACell, copies);
        // Every cell starts again at i = 1, so cells overlap: counts 2 and 3 launch at 0.3 and 0.6
        // s, and at 0.3, 0.6 and 0.9 s.
        for (int i = 1; i <= copies; ++i) {
            const engine::Vec3 from = view->position;
            const float width = view->width;
            auto timer = TimerBase::RegisterTimerTrigger(i * kLaunchStep, [launch, from, width] { launch(from, width); }, 0.1f, owner);
            timer->Run();
            launches.push_back(timer);
        }
    }
    // Finished timers from earlier answers are dropped here, which keeps the list from growing
    // through the level.
    launches.erase(std::remove_if(launches.begin(), launches.end(), [](const auto& t) { return t->IsDone(); }), launches.end());
    return scheduled;
}

UIFlyObject* CopyAt(UIFlyObject* prototype, engine::GameObject* beside, engine::Vec3 from, float width) {
    if (!prototype) return nullptr;
    UIFlyObject* copy = engine::Instantiate(prototype, beside ? beside->Parent() : nullptr);
    if (!copy) return nullptr;
    engine::GameObject* go = copy->gameObject();
    const engine::Vec3 templateScale = prototype->gameObject()->LocalScale();
    go->SetPosition(from);
    if (width > 0) {
        // Measured before rescaling, so the ratio is right: a copy 100 wide that must start at 50
        // gets half the template's scale.
        const float own = WorldWidth(go);
        go->SetLocalScale(templateScale * (own > 0 ? width / own : 1));
        engine::Tweens::Scale(go, templateScale, 0.2f);
    }
    go->SetActive(true);
    return copy;
}

void ArriveAtEntry(HandOverCount& count, int len, engine::GameObject* entryObject) {
    ButterflySceneManager* scenes = ButterflySceneManager::Instance();
    ButterflyScene* scene = scenes->GetActiveScene();
    if (scene && count.eggsShown < scene->LocalData.Egg) ++count.eggsShown;
    // The entry's bar rises with each cocoon that lands (no roll-over until the last one, whose event
    // brings the scene's real counts).
    UIButterFlyEntry* entry = entryObject ? entryObject->GetComponent<UIButterFlyEntry>() : nullptr;
    if (entry && scene) entry->Refresh(count.eggsShown, scene->LocalData.HatchCount, scenes->GetHatchableCount(), true, false, false);
    // This shared count rises on every arrival, even when eggsShown has already reached the
    // scene's value or the entry is gone.
    ButterFlyManager::Instance()->butterflyEntryEgg += 1;
    count.arrivals += 1;
    // The equality test raises the event once, so len must be the number of copies in this
    // hand-over.
    if (count.arrivals == len) EventDispatcher::TriggerEvent<EventKey::E_UpdateButterfly>(static_cast<int32_t>(0));
}

engine::Routine CountDown(std::function<int()> shown, std::function<void(int)> set, float (*step)(int)) {
    co_await engine::WaitSeconds(0.3f);
    // The pace is fixed from the starting count, whereas the loop reads the shown count afresh on
    // each turn. A start at 0 skips the loop.
    const float every = step(shown());
    while (shown() >= 1) {
        set(shown() - 1);
        co_await engine::WaitSeconds(every);
    }
}

}  // namespace lexora::cocoon_flights
