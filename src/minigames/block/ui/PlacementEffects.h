// The pure parts of a placement's effects: whether line beams show, which score effect plays (the
// board-clear banner, the streak badge with or without the page's shake, or the plain score popup),
// where the score popup stands, and the encouragement word of a combo with its sound.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/audio/AudioNames.h"
#include "minigames/block/EraseInfo.h"
#include "minigames/block/Vector2Int.h"

namespace lexora::block {

struct PlacementEffects {
    // Beams run over one or two erased lines; more show none (the cells' own sweep still runs).
    static bool ShowsBeams(const EraseInfo& erase) { return erase.eraseLinesCount() >= 1 && erase.eraseLinesCount() <= 2; }

    // The score effect of a placement in the endless mode while the game runs and the placement erased
    // something; none otherwise.
    enum class ScoreEffect { None, BoardClear, StreakBadge, Popup };
    struct ScorePlan {
        ScoreEffect effect = ScoreEffect::None;
        bool shake = false;     // the page shakes (a streak above 2)
        int badgeNumber = 0;    // the streak badge's number; 0: the number is hidden
        int score = 0;          // the popup's "+N"
        int combo = 0;          // the popup's combo (its encouragement word); the badge's is read later
        float popupWait = 0;    // seconds before the plain popup shows
    };
    static ScorePlan PlanScore(bool normalMode, bool gameStart, int erasedCells, int lineBonus, int clearBonus, int streakTimes,
                               int comboTimes) {
        ScorePlan plan;
        if (!normalMode || !gameStart || erasedCells <= 0) return plan;
        if (clearBonus != 0) {
            plan.effect = ScoreEffect::BoardClear;
            plan.score = clearBonus;
            plan.combo = 7;
            return plan;
        }
        plan.score = lineBonus;
        if (streakTimes > 1) {
            plan.effect = ScoreEffect::StreakBadge;
            plan.shake = streakTimes > 2;
            const int number = streakTimes - 1;
            plan.badgeNumber = number > 1 ? number : 0;
            return plan;
        }
        plan.effect = ScoreEffect::Popup;
        plan.combo = comboTimes;
        plan.popupWait = 0.6f;
        return plan;
    }

    // The board cell (x + 8 y) the popup stands over: the erased rows' and columns' middle, the covered
    // cells' mean along the first erased line where a direction erased nothing (4 without any), the
    // column held within 2 to 7.
    static int PopupAnchorCell(const EraseInfo& erase, const std::vector<Vector2Int>& covered) {
        auto middle = [](const std::vector<int>& lines) {
            if (lines.empty()) return -1;
            return lines.size() == 1 ? lines.front() : (lines.front() + lines.back()) / 2;
        };
        int row = middle(erase.eraseLinesHorizontal);
        int column = middle(erase.eraseLinesVertical);
        auto mean = [&covered](bool alongRow, int line) {
            int sum = 0, count = 0;
            for (const Vector2Int& c : covered) {
                if ((alongRow ? c.y : c.x) != line) continue;
                sum += alongRow ? c.x : c.y;
                ++count;
            }
            return count ? sum / count : 4;
        };
        if (column == -1) column = erase.eraseLinesHorizontal.empty() ? 4 : mean(true, erase.eraseLinesHorizontal.front());
        if (row == -1) row = erase.eraseLinesVertical.empty() ? 4 : mean(false, erase.eraseLinesVertical.front());
        const int held = column < 2 ? 2 : column > 7 ? 7 : column;
        return held + 8 * row;
    }

    // The erase sweep of a cell: an erased row vanishes from left to right, a column from top to bottom,
    // one cell every 0.03 s (cell 0 at once, the eighth 0.21 s later).
    static constexpr float kSweepStepSeconds = 0.03f;
    static float SweepDelay(int x, int y, bool horizontal) { return static_cast<float>(horizontal ? x : y) * kSweepStepSeconds; }

    // The encouragement of combo k: none at 1 or less.
    static std::string EncourageWord(int combo) {
        switch (combo) {
            case 3: return "Great";
            case 4: return "Excellent";
            case 5: return "Outstanding";
            case 6: return "Amazing";
            case 7: return "Unbelievable";
            default: return combo > 1 ? "Good" : "";
        }
    }

    // The sound of an encouragement word: the sound list's "BlockEncourage_" entry of that word; none for
    // a word without one.
    static std::optional<AudioName> EncourageSound(const std::string& word) {
        const std::pair<const char*, AudioName> sounds[] = {
            {"Good", AudioName::BlockEncourage_Good},           {"Great", AudioName::BlockEncourage_Great},
            {"Excellent", AudioName::BlockEncourage_Excellent}, {"Outstanding", AudioName::BlockEncourage_Outstanding},
            {"Amazing", AudioName::BlockEncourage_Amazing},     {"Unbelievable", AudioName::BlockEncourage_Unbelievable}};
        for (const auto& [name, sound] : sounds) {
            if (word == name) return sound;
        }
        return std::nullopt;
    }
};

}  // namespace lexora::block
