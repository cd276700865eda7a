// The pure parts of a placement's effects: whether line beams show, where the score popup stands, and
// the encouragement word of a combo.
#pragma once

#include <string>
#include <vector>

#include "minigames/block/EraseInfo.h"
#include "minigames/block/Vector2Int.h"

namespace lexora::block {

struct PlacementEffects {
    // Beams run over one or two erased lines; more show none (the cells' own sweep still runs).
    static bool ShowsBeams(const EraseInfo& erase) { return erase.eraseLinesCount() >= 1 && erase.eraseLinesCount() <= 2; }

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
};

}  // namespace lexora::block
