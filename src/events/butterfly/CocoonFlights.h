// The cocoon flights both play-page counters share: the copies that leave an answer's cells (a cell's
// copies 0.3 s apart, at most 8, cells together), a copy sized to the cell's cocoon picture, and a copy's
// arrival at the level-complete view's butterfly entry, which raises the entry's bar cocoon by cocoon.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace lexora {

class Cell;
class TimerTrigger;
class UIFlyObject;

namespace cocoon_flights {

constexpr int kMaxFlights = 8;
constexpr float kLaunchStep = 0.3f;
constexpr float kHandOverStep = 0.15f;

// Schedules the launches of an answer's cocoons: for every cell with cocoons, min(count, 8) calls of
// launch(from, width) at i x 0.3 s (i = 1 ...), from where the cell's cocoon picture stands now (the board
// erases the answer's cells right after). The timers run on the 0.1 s timer clock, owned by `owner`,
// and are kept in `launches`. Returns the cocoons of the answer and the most copies of one cell.
struct Scheduled {
    int cocoons = 0;
    int mostOfACell = 0;
};
Scheduled ScheduleCellLaunches(const std::vector<Cell*>& cells, engine::Component* owner,
                               std::vector<std::shared_ptr<TimerTrigger>>& launches,
                               const std::function<void(engine::Vec3 from, float width)>& launch);

// A shown copy of the flight template beside `beside`, standing at `from`; with a width, scaled so that
// it starts at that width and tweened back to the template's scale in 0.2 s.
UIFlyObject* CopyAt(UIFlyObject* prototype, engine::GameObject* beside, engine::Vec3 from, float width = 0);

// What the level-complete view's entry shows while the handed-over cocoons land.
struct HandOverCount {
    int arrivals = 0;
    int eggsShown = 0;
};
// One copy reached the entry: the eggs shown rise (up to the active scene's), the entry's bar follows,
// the entry's egg count grows, and the last of `len` copies raises the view's refresh with the scene's
// real counts.
void ArriveAtEntry(HandOverCount& count, int len, engine::GameObject* entry);

// The hand-over's count-down: after 0.3 s the shown count falls by 1 every step(n) seconds, n the count
// when it starts, until it is 0.
engine::Routine CountDown(std::function<int()> shown, std::function<void(int)> set, float (*step)(int));

}  // namespace cocoon_flights
}  // namespace lexora
