/*
 * Checks plain copies of the mining tables and returns the faults as texts; an empty result means
 * none was found. For one stage after another it builds the multiset of candy kinds gemInfo asks
 * for, then holds the fixed layout and the plate slots against it. Parsing is strict, and a faulty
 * entry is reported and passed over so that later ones are still checked.
 */
#include "events/mining/MiningTableCheck.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

namespace lexora::mining {

namespace {

// Drops empty pieces: "1,2;;3,1;" split at ';' gives "1,2" and "3,1". The loop runs while start <=
// size, so a text ending in a separator takes one more pass that adds nothing.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The whole text must be one number that fits an int: "12" passes, while "12a", " 12" and an empty
// text fail.
bool Int(std::string_view text, int& value) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::vector<std::string> CheckMiningTables(const CheckTables& t) {
    std::vector<std::string> errors;
    if (t.stages.size() != 5) errors.push_back("MiningStageConfig has " + std::to_string(t.stages.size()) + " stages, not 5");
    for (size_t i = 0; i < t.stages.size(); ++i) {
        const CheckStage& s = t.stages[i];
        const std::string at = "MiningStageConfig " + std::to_string(s.id);
        if (s.id != static_cast<int>(i) + 1) errors.push_back(at + ": row " + std::to_string(i + 1) + " is not stage " + std::to_string(i + 1));
        if (s.size != s.id + 3) errors.push_back(at + ": size " + std::to_string(s.size) + ", expected " + std::to_string(s.id + 3));
        // Reports a missing or sizeless kind and returns null, so callers just skip the entry. The
        // pair it points to is width first, height second.
        auto kind = [&](int id) -> const std::pair<int, int>* {
            auto it = t.kinds.find(id);
            if (it == t.kinds.end() || it->second.first <= 0 || it->second.second <= 0) {
                errors.push_back(at + ": candy kind " + std::to_string(id) + " has no MiningCandyConfig row with a size");
                return nullptr;
            }
            return &it->second;
        };
        // A multiset ignores order but keeps repeats: gemInfo "2,1;5,2" gives {2, 5, 5}, which a
        // layout listing 5, 2, 5 matches.
        std::multiset<int> wanted;
        for (std::string_view piece : Pieces(s.gemInfo, ';')) {
            const auto parts = Pieces(piece, ',');
            int id = 0, count = 0;
            if (parts.size() != 2 || !Int(parts[0], id) || !Int(parts[1], count) || count < 0) {
                errors.push_back(at + ": gemInfo entry \"" + std::string(piece) + "\" is not kind,count");
                continue;
            }
            if (!kind(id)) continue;
            for (int n = 0; n < count; ++n) wanted.insert(id);
        }
        std::multiset<int> placed;
        // One entry per cell at r * size + c, holding the number of the candy that covers it, or 0
        // while free. On a size 5 board, row 1 column 2 is entry 7.
        std::vector<int> owner(static_cast<size_t>(std::max(0, s.size * s.size)), 0);
        int k = 0;
        for (std::string_view piece : Pieces(s.DefultLayout, '&')) {
            // Counted before parsing, so malformed entries keep their number and the messages give
            // the position among the non-empty entries. Starting at 1 leaves 0 to mean a free
            // cell.
            ++k;
            const auto parts = Pieces(piece, ';');
            const auto at2 = parts.size() == 2 ? Pieces(parts[1], ',') : std::vector<std::string_view>{};
            int id = 0, row = 0, column = 0;
            if (parts.size() != 2 || at2.size() != 2 || !Int(parts[0], id) || !Int(at2[0], row) || !Int(at2[1], column)) {
                errors.push_back(at + ": DefultLayout entry \"" + std::string(piece) + "\" is not kind;row,column");
                continue;
            }
            const std::pair<int, int>* size = kind(id);
            if (!size) continue;
            // Added before the bounds test, so a candy that leaves the board still counts as
            // present and doesn't also cause the mismatch error below.
            placed.insert(id);
            for (int r = row; r < row + size->second; ++r) {
                for (int c = column; c < column + size->first; ++c) {
                    if (r < 0 || c < 0 || r >= s.size || c >= s.size) {
                        errors.push_back(at + ": DefultLayout candy " + std::to_string(k) + " leaves the board");
                        // Moves r past the last row so that the outer loop ends too, giving one
                        // error per candy rather than one for each row outside.
                        r = row + size->second;
                        break;
                    }
                    int& taken = owner[static_cast<size_t>(r * s.size + c)];
                    // Reported once per shared cell, so two candies sharing three cells give three
                    // errors. The later candy then becomes the owner named in any further overlap.
                    if (taken != 0) errors.push_back(at + ": DefultLayout candies " + std::to_string(taken) + " and " + std::to_string(k) + " overlap");
                    taken = k;
                }
            }
        }
        if (placed != wanted) errors.push_back(at + ": DefultLayout does not hold the candies gemInfo names");
        for (std::string_view piece : Pieces(s.chestReward, ';')) {
            const auto parts = Pieces(piece, ',');
            int id = 0, count = 0;
            if (parts.size() != 2 || !Int(parts[0], id) || !Int(parts[1], count)) {
                errors.push_back(at + ": chestReward entry \"" + std::string(piece) + "\" is not item,count");
            }
        }
        if (!s.hasPlate) {
            // Without a plate the slots aren't compared, which avoids a second error for the same
            // cause.
            errors.push_back(at + ": no candy plate template");
        } else if (std::multiset<int>(s.plateSlots.begin(), s.plateSlots.end()) != wanted) {
            errors.push_back(at + ": the candy plate does not have one slot per candy of its kind");
        }
    }
    return errors;
}

}  // namespace lexora::mining
