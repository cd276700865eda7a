// The parameters of a festival as the rest of the subsystem carries them, and their JSON form in the
// joined list "FestivalJoinActivities": the seven base keys, and for bingo the three parsed ones.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/festival/FestivalOpenConfig.h"

namespace lexora {

enum class FestivalGameType : int { Bingo = 0 };

// "Bingo" or its number; false for any other text.
bool ParseFestivalGameType(const std::string& text, FestivalGameType& type);

struct FestivalGameInfo {
    int FestivalId = 0;
    FestivalGameType EventType = FestivalGameType::Bingo;
    int EventTokenId = 0;
    std::string ProductOrderID;
    int ProgressGroupId = 0;
    std::string Param1;
    std::string Param2;

    static FestivalGameInfo FromRow(const FestivalOpenConfig& row);
};

struct BingoGameInfo : FestivalGameInfo {
    std::vector<int> ProductOrderIDs;
    int BingoRewardGroupId = 0;
    int BoardOrderGroupId = 0;

    BingoGameInfo() = default;
    explicit BingoGameInfo(const FestivalGameInfo& base);
};

// The base keys, in order.
nlohmann::ordered_json ToJson(const FestivalGameInfo& info);
// The base keys and the bingo keys.
nlohmann::ordered_json ToJson(const BingoGameInfo& info);
// The base keys of an entry; false when the entry is not an object with a numeric "FestivalId".
bool FromJson(const nlohmann::json& entry, FestivalGameInfo& info);

}  // namespace lexora
