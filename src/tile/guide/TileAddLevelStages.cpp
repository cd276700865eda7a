/*
 * Splits a week's level rows into alternating runs of normal and add levels and answers questions
 * about them. Callers hand the results of InitStageLevelDic and FirstAddLevelInitLength back to
 * IsCanShowLevel, so both must come from the same rows. Nothing is stored between calls.
 */
#include "tile/guide/TileAddLevelStages.h"

namespace lexora {

// With the flags 0,0,1,1,0 the map becomes 1:{1,2}, 2:{3,4}, 3:{5}. A run is stored only when the
// other kind begins, so the last one has to be stored after the loop.
std::map<int, std::vector<int>> TileAddLevelStages::InitStageLevelDic(const std::vector<AddLevelRow>& rows) {
    std::map<int, std::vector<int>> stages;
    int stage = 0;
    std::vector<int> current;
    bool previousNormal = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        if (rows[i].isAddLevel == 1) {
            if (previousNormal) {
                stages[stage] = std::move(current);
                // A moved-from vector has unspecified contents; the clear makes it surely empty
                // before the next run fills it.
                current.clear();
                ++stage;
            }
            current.push_back(position);
            previousNormal = false;
        } else {
            if (!previousNormal) {
                // At stage 0, current holds nothing or the leading add rows, and the clear below
                // drops those.
                if (stage != 0) stages[stage] = std::move(current);
                current.clear();
                ++stage;
            }
            current.push_back(position);
            previousNormal = true;
        }
    }
    // A table of add rows only never opened a stage: they belong to none.
    if (stage != 0) stages[stage] = std::move(current);
    return stages;
}

int TileAddLevelStages::FirstAddLevelInitLength(const std::vector<AddLevelRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isAddLevel == 1) return static_cast<int>(i);
    }
    return static_cast<int>(rows.size());
}

int TileAddLevelStages::NormalLength(const std::vector<AddLevelRow>& rows) {
    int n = 0;
    for (const AddLevelRow& row : rows) n += row.isAddLevel == 0 ? 1 : 0;
    return n;
}

std::vector<int> TileAddLevelStages::StageFirst(const std::vector<AddLevelRow>& rows) {
    std::vector<int> ids;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].isAddLevel == 1 && rows[i - 1].isAddLevel == 0) ids.push_back(rows[i].id);
    }
    return ids;
}

std::vector<int> TileAddLevelStages::StageEnd(const std::vector<AddLevelRow>& rows) {
    std::vector<int> ids;
    bool afterNormal = false;  // the add run under way follows a normal level
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isAddLevel != 1) {
            afterNormal = rows[i].isAddLevel == 0;
            continue;
        }
        // With the flags 1,0,1,1 only the fourth row's id is listed: the first add run has no
        // normal level before it.
        const bool last = i + 1 == rows.size() || rows[i + 1].isAddLevel != 1;
        if (last && afterNormal) ids.push_back(rows[i].id);
    }
    return ids;
}

// Counts on past maxReach until the kind changes: with the flags 0,0,1,1,0 a maxReach of 1 gives 2
// and a maxReach of 3 gives 4.
int TileAddLevelStages::CurNormalLength(const std::vector<AddLevelRow>& rows, int maxReach) {
    int count = 0;
    int previous = -1;  // the add flag of the last counted level; -1 none yet
    for (size_t i = 0; i < rows.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const int kind = rows[i].isAddLevel;
        if (kind != 0 && kind != 1) continue;
        if (index > maxReach) {
            if (kind == 0 && previous != 0) break;
            if (kind == 1 && previous == 0) break;
        }
        count = index;
        previous = kind;
    }
    return count;
}

bool TileAddLevelStages::IsCanShowLevel(const std::map<int, std::vector<int>>& stages, int firstLength,
                                        const AddLevelView& view, int index) {
    if (view.special || !view.modelIsOpen) return true;
    for (const auto& [k, positions] : stages) {
        if (k < 1 || positions.empty()) continue;
        if (view.curLevelIndex < positions.front() || view.curLevelIndex > positions.back()) continue;
        const int n = positions.back();
        // Stage 2 is the first add run. With stages 1:{1,2} and 2:{3,4}, a firstLength of 2 and
        // the player on level 3, levels 1 and 2 show while the introduction is pending, and 1 to 4
        // after it.
        if (k == 2) return index <= firstLength || (index <= n && !view.introPending);
        return index <= n;
    }
    // The current level is in no stage, as with an empty map or a leading add run: nothing is
    // hidden.
    return true;
}

std::string TileAddLevelStages::CheckIdsArePositions(const std::vector<AddLevelRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id != static_cast<int>(i) + 1) {
            return "level " + std::to_string(i + 1) + " of the week's table has Id " + std::to_string(rows[i].id) +
                   "; the add-level stages compare ids with positions";
        }
    }
    return {};
}

}  // namespace lexora
