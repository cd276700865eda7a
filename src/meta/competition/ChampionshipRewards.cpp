/*
 * Turns the championship's packed reward texts into item lists, maps and numbers. An award table
 * is narrowed by its separators, first to a quality's block and then to a rank's entry, and that
 * entry goes through the same item parser that reads a player's own award. Nothing is kept between
 * calls, and a place that is not in the text gives an empty result or 0.
 */
#include "meta/competition/ChampionshipRewards.h"

#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "engine/Split.h"

namespace lexora {

namespace {

// The entry's items: "id_count" joined by ','.
std::vector<PropLocalData> Items(const std::string& entry) {
    std::vector<PropLocalData> items;
    if (entry.empty()) return items;
    for (const std::string& item : engine::SplitStrings(entry, ',')) {
        const std::vector<std::string> parts = engine::SplitStrings(item, '_');
        if (parts.size() < 2) continue;
        items.emplace_back(CommonMethod::TryParseInt(parts[0]), CommonMethod::TryParseInt(parts[1]));
    }
    return items;
}

}  // namespace

// With "1_5|2_3*7_1,8_2", quality 1 and rank 1 choose the entry "7_1,8_2", which gives item 7 once
// and item 8 twice.
std::vector<PropLocalData> ChampionshipRewards::Rank2PropRewards(const std::string& award, int quality, int rank) {
    if (award.empty() || quality < 0 || rank < 1) return {};
    const std::vector<std::string> blocks = engine::SplitStrings(award, '*');
    if (quality >= static_cast<int>(blocks.size())) return {};
    const std::vector<std::string> entries = engine::SplitStrings(blocks[quality], '|');
    if (rank > static_cast<int>(entries.size())) return {};
    return Items(entries[rank - 1]);
}

std::map<int, int> ChampionshipRewards::GetRewards(const std::string& award, int quality, int rank) {
    std::map<int, int> rewards;
    // emplace keeps the first count of a repeated id: "5_1,5_3" maps 5 to 1, while the list form
    // holds both items.
    for (const PropLocalData& item : Rank2PropRewards(award, quality, rank)) rewards.emplace(item.Id, item.Count);
    return rewards;
}

int ChampionshipRewards::Rank2VictoryPointReward(const std::string& winPointReward, int rank) {
    if (winPointReward.empty() || rank < 1) return 0;
    const std::vector<std::string> points = engine::SplitStrings(winPointReward, '_');
    return rank <= static_cast<int>(points.size()) ? CommonMethod::TryParseInt(points[rank - 1]) : 0;
}

std::vector<PropLocalData> ChampionshipRewards::OwnAward(const std::string& award) { return Items(award); }

int ChampionshipRewards::CoinsOf(const std::vector<PropLocalData>& items) {
    for (const PropLocalData& item : items) {
        if (item.Id == kCoinItemId) return item.Count;
    }
    return 0;
}

}  // namespace lexora
