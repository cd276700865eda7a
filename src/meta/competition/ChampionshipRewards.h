// The championship's reward texts. An award table holds one block per room quality separated by '*'
// (from 0), in a block one entry per rank separated by '|' (from 1), in an entry items separated by ','
// and each item "id_count". Crown points by rank are '_'-separated numbers (from rank 1). A player's own
// award is items separated by ',' in the same "id_count" form. Numbers that do not read count 0 (and are
// logged); an item with fewer than two parts is skipped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"

namespace lexora {

class ChampionshipRewards {
public:
    // The items of the rank in the quality's block; none for a rank below 1 or beyond the entries, or a
    // quality beyond the blocks.
    static std::vector<PropLocalData> Rank2PropRewards(const std::string& award, int quality, int rank);
    // The same items as id -> count.
    static std::map<int, int> GetRewards(const std::string& award, int quality, int rank);
    // The rank's crown points; 0 for a rank below 1, beyond the list, or an empty text.
    static int Rank2VictoryPointReward(const std::string& winPointReward, int rank);
    // The player's own award items.
    static std::vector<PropLocalData> OwnAward(const std::string& award);
    // The count of the first coin item (10010) of the list, else 0.
    static int CoinsOf(const std::vector<PropLocalData>& items);
};

}  // namespace lexora
