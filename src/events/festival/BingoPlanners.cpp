/*
 * Works out the bingo page's choices as plain calculations: values come in as arguments, results
 * go back as plan structs, and nothing here saves, pays or draws. A press flows from the displayed
 * tokens through the affordable spin count and the gear to an action with its cost, and its
 * results are then cut into one batch per board. The progress bar and the tutorial are planned the
 * same way, with change flags telling the caller what differs from the saved state. Stage keys are
 * expected in ascending order.
 */
#include "events/festival/BingoPlanners.h"

#include <algorithm>
#include <cmath>

#include "app/helpers/CommonMethod.h"

namespace lexora::BingoPlan {

engine::DateTime NextServerDay(const engine::DateTime& t) {
    // The day is added before the trip through the short date text, which drops the time of day
    // and so leaves midnight.
    return CommonMethod::TryParseShortDateTime(CommonMethod::DateTimeToShortString(t.AddDays(1)));
}

double SecondsPastNextMidnight(const engine::DateTime& now) { return (NextServerDay(now) - now).TotalSeconds() + 1; }

int LeftSpinCount(int displayedTokens, int tokenConsume) {
    if (tokenConsume < 1 || displayedTokens < 0) return 0;
    return displayedTokens / tokenConsume;
}

int Magnification(int gear, int leftSpins) {
    // The floor of 1 matters when nothing is affordable: the press still has a price, so
    // PlanSpin's token check can turn it down.
    return gear == kMaxGear ? std::clamp(leftSpins, 1, kMaxMagnification) : 1;
}

int NextGear(int gear) { return gear == kSingleGear ? kMaxGear : kSingleGear; }

SpinPlan PlanSpin(int gear, int displayedTokens, int savedTokens, int tokenConsume, bool boardFinished, bool allTasksClaimed) {
    SpinPlan plan;
    const int count = Magnification(gear, LeftSpinCount(displayedTokens, tokenConsume));
    const int cost = std::max(0, tokenConsume) * count;
    // The count comes from the displayed tokens but is paid from the saved ones: 50 displayed, 30
    // saved and a price of 10 at the MAX gear cost 50 and are turned down, not cut to 3 spins.
    if (cost > savedTokens) {
        plan.action = allTasksClaimed ? SpinAction::OpenShop : SpinAction::OpenTask;
        return plan;
    }
    // Checked after the tokens, so a finished board is rebuilt only when the next press could be
    // paid.
    if (boardFinished) {
        plan.action = SpinAction::RebuildBoard;
        return plan;
    }
    plan.action = SpinAction::Spin;
    plan.count = count;
    plan.cost = cost;
    return plan;
}

std::vector<SpinBatch> SplitBatches(const std::vector<BingoSpinResultData>& results) {
    std::vector<SpinBatch> batches;
    SpinBatch open;
    for (size_t i = 0; i < results.size(); ++i) {
        if (open.count == 0) open.first = i;
        ++open.count;
        // Five results with the third final give batches {0, 3, true} and {3, 2, false}.
        if (results[i].isFinal) {
            open.changesBoard = true;
            batches.push_back(open);
            open = SpinBatch{};
        }
    }
    if (open.count > 0) batches.push_back(open);
    return batches;
}

int CounterValue(int oldValue, int target, float elapsed, float duration) {
    if (duration <= 0) return target;
    const float share = std::min(1.0f, 2.0f * std::max(0.0f, elapsed) / duration);
    return static_cast<int>(static_cast<float>(oldValue) + static_cast<float>(target - oldValue) * share);
}

std::string RedPointText(int affordableSpins) {
    if (affordableSpins < 1) return "";
    return affordableSpins < 100 ? std::to_string(affordableSpins) : "99+";
}

FlashSchedule MakeFlashSchedule(int sizeType, int locked, int target, int flashCount, const std::function<float(float)>& curve,
                                float timeExpansion, float duration) {
    FlashSchedule schedule;
    if (locked < 1) return schedule;
    int laps = std::max(0, flashCount);
    if (std::sqrt(static_cast<double>(std::max(0, sizeType - 1))) >= locked) ++laps;
    if (target < 0 || target >= locked) target = 0;
    // The extra 1 is the landing step: 2 laps over 4 cells to target 2 make 11 steps, and the
    // last, 10 % 4, is cell 2.
    const int steps = laps * locked + target + 1;
    std::vector<float> raw(static_cast<size_t>(steps));
    float sum = 0;
    for (int i = 0; i < steps; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(steps);
        // Clamped because a curve above 1 would give a negative delay. A positive timeExpansion
        // cancels out in the scaling below.
        raw[static_cast<size_t>(i)] = std::max(0.0f, (1.0f - (curve ? curve(x) : DefaultFlashCurve(x))) * timeExpansion);
        sum += raw[static_cast<size_t>(i)];
        schedule.cells.push_back(i % locked);
    }
    for (float d : raw) {
        // A flat curve gives no delays to share out: the steps then share the duration evenly.
        schedule.delays.push_back(sum > 0 ? duration * d / sum : duration / static_cast<float>(steps));
    }
    return schedule;
}

float DefaultFlashCurve(float x) { return 0.95f - 0.85f * std::clamp(x, 0.0f, 1.0f); }

int ReachedStage(const std::vector<int>& keys, int spins) {
    int reached = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (spins >= keys[i]) reached = static_cast<int>(i);
    }
    return reached;
}

float Fill(const std::vector<int>& keys, int spins) {
    if (keys.empty() || keys.back() <= 0) return 0;
    return std::clamp(static_cast<float>(spins) / static_cast<float>(keys.back()), 0.0f, 1.0f);
}

SliderAdvance PlanSliderAdvance(const std::vector<int>& keys, int shown, int addValue, int current) {
    SliderAdvance plan;
    plan.shownAfter = shown;
    if (keys.empty() || Fill(keys, shown) >= 1.0f) return plan;
    plan.animate = true;
    plan.shownAfter = shown + std::max(0, addValue);
    // Starting past the current stage keeps it from being crossed twice. Keys {5, 10, 20}, 4
    // shown, 6 added and current -1 cross stages 0 and 1.
    for (int i = std::max(0, current + 1); i < static_cast<int>(keys.size()); ++i) {
        if (keys[static_cast<size_t>(i)] > plan.shownAfter) break;
        plan.crossed.push_back(i);
    }
    return plan;
}

const std::vector<int>& GuideOrder() {
    static const std::vector<int> order{2, 3, 4, 5, 9, 10, 6};
    return order;
}

GuideSetup PlanGuide(const std::vector<int>& record, int guideStep, const std::vector<int>& storedOrder) {
    GuideSetup setup;
    setup.record = record;
    setup.guideStep = guideStep;
    // A counter of 3 without a record becomes record {2, 3} and counter 5, leaving 4, 5, 9, 10 and
    // 6 to show.
    if (record.empty() && guideStep > 0) {
        for (int id = 2; id <= guideStep; ++id) setup.record.push_back(id);
        setup.recordChanged = !setup.record.empty();
        setup.guideStep = 5;
        setup.stepChanged = guideStep != 5;
    }
    setup.orderChanged = storedOrder != GuideOrder();
    for (int id : GuideOrder()) {
        if (std::find(setup.record.begin(), setup.record.end(), id) == setup.record.end()) setup.toGuide.push_back(id);
    }
    return setup;
}

}  // namespace lexora::BingoPlan
