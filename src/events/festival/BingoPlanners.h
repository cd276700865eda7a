// The bingo page's decisions, apart from its views so that each is tested alone: what a spin press does
// and at what magnification, how a press's results split into board batches, the flash run's steps and
// delays, which progress stages a batch crosses, and the tutorial's step list with the migration of
// older saves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "events/festival/BingoTypes.h"

namespace lexora::BingoPlan {

// --- Days -------------------------------------------------------------------------------------------

// The start of the server day after the one `t` lies in.
engine::DateTime NextServerDay(const engine::DateTime& t);
// The wait of a page's midnight timer: the seconds from `now` to the next server midnight, plus one so
// that the timer fires inside the new day.
double SecondsPastNextMidnight(const engine::DateTime& now);

// --- Spins ------------------------------------------------------------------------------------------

inline constexpr int kSingleGear = 1;
inline constexpr int kMaxGear = 2;
inline constexpr int kMaxMagnification = 10;

// Spins the displayed tokens pay for; 0 when the price is below one token.
int LeftSpinCount(int displayedTokens, int tokenConsume);
// The MAX gear spins as many times as the displayed tokens pay for, 1 to 10; any other gear once.
int Magnification(int gear, int leftSpins);
// The gear after the switch: 1 becomes 2, anything else 1.
int NextGear(int gear);

enum class SpinAction { Spin, OpenShop, OpenTask, RebuildBoard };
struct SpinPlan {
    SpinAction action = SpinAction::Spin;
    int count = 0;  // spins of the press (Spin only)
    int cost = 0;   // tokens the press takes (Spin only)
};
// A press of the spin button. Too few saved tokens open the shop when every festival task is claimed,
// else the task page, and nothing is paid; a finished board is rebuilt without paying.
SpinPlan PlanSpin(int gear, int displayedTokens, int savedTokens, int tokenConsume, bool boardFinished, bool allTasksClaimed);

// One board's share of a press: results [first, first + count) replayed on one board; changesBoard
// when the batch completed it and the next board slides in after it.
struct SpinBatch {
    size_t first = 0, count = 0;
    bool changesBoard = false;
};
std::vector<SpinBatch> SplitBatches(const std::vector<BingoSpinResultData>& results);

// The counter's value t seconds into its catch-up from old to target over duration seconds: it arrives
// after half the duration and rests.
int CounterValue(int oldValue, int target, float elapsed, float duration);

// "99+" from 100 on, the count below; empty (badge hidden) under 1.
std::string RedPointText(int affordableSpins);

// --- Flash run ----------------------------------------------------------------------------------------

struct FlashSchedule {
    std::vector<int> cells;     // index into the locked cells, per step; the last is the target
    std::vector<float> delays;  // seconds per step, summing to the duration
};
// The run over `locked` locked cells toward the one at `target` (0 when outside): `flashCount` laps, one
// more when sqrt(side - 1) >= locked, then on to the target. The step delays follow 1 - curve(i / N),
// scaled so the run lasts `duration`.
FlashSchedule MakeFlashSchedule(int sizeType, int locked, int target, int flashCount, const std::function<float(float)>& curve,
                                float timeExpansion, float duration);
// The board template's timing curve: falls from 1 toward 0, so the run slows as it reaches the target.
float DefaultFlashCurve(float x);

// --- Progress slider ----------------------------------------------------------------------------------

// The stage index reached by a spin count (-1 before the first).
int ReachedStage(const std::vector<int>& keys, int spins);
// The bar's fill; 0 without stages (the bar is then hidden).
float Fill(const std::vector<int>& keys, int spins);
struct SliderAdvance {
    bool animate = false;      // false: the bar was already full (nothing shown, no callback)
    std::vector<int> crossed;  // stage indices reached by the batch, ascending
    int shownAfter = 0;        // the spin count the bar shows afterwards
};
// A batch of addValue spins on a bar that shows `shown` spins with stage `current` reached; counts are
// whole spins, so a stage reached on the batch's last spin is crossed.
SliderAdvance PlanSliderAdvance(const std::vector<int>& keys, int shown, int addValue, int current);

// --- Tutorial -----------------------------------------------------------------------------------------

// The walk's step ids in order: rules, progress bar, starter tokens, first spin, multiplier, second
// spin, task page.
const std::vector<int>& GuideOrder();
struct GuideSetup {
    std::vector<int> record;  // the finish record after migration
    int guideStep = 0;
    bool recordChanged = false, stepChanged = false, orderChanged = false;
    std::vector<int> toGuide;  // steps still to show, in order
};
// A tutorial component's wake over the saved finish record, counter and order: an older save (no
// record, a counter above 0) records every id from 2 to the counter and sets the counter to 5; an order
// that differs is replaced by the current one.
GuideSetup PlanGuide(const std::vector<int>& record, int guideStep, const std::vector<int>& storedOrder);

}  // namespace lexora::BingoPlan
