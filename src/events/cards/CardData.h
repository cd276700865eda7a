// The card event's value records: a card (CardInfo), a theme (CardCollection, one collection of
// cards with their draw weights) and a pack drawn from a reward (CardPack, saved as JSON).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/archive/ArchiveRecords.h"
#include "events/cards/CardConfigs.h"

namespace lexora {

enum class CollectionItemColor { Blue = 0, Brown = 1, Pink = 2, Green = 3 };

struct CardInfo {
    CardInfo() = default;
    explicit CardInfo(const CardConfig& row);
    int32_t CardId = 0;
    std::string CardName;
    int32_t StarCount = 0;
    int32_t BottomColor = 0;  // CardId mod 4: one of four bottom pictures
};

struct CardCollection {
    CardCollection() = default;
    explicit CardCollection(const CollectionEventCardConfig& row);
    int32_t CollectionId = 0;
    std::string CollectionName;
    std::vector<int32_t> CardIds;
    std::vector<int32_t> CardWeights;  // CardWeights[k] belongs to CardIds[k]
    int32_t CollectionIcon = 0;
    std::vector<int32_t> GoldenCards;
    std::optional<PropLocalData> RewardData;
    CollectionItemColor CollectionColor = CollectionItemColor::Blue;
};

struct CardPack {
    int64_t Id = 0;
    int32_t ActivityId = 0;
    int32_t PropId = 0;
    std::vector<int32_t> CardIds;
    bool IsCollected = false;
    std::vector<bool> IsRepeat;
    int32_t ConvertStarCount = 0;

    // Every field zero or empty.
    bool IsEmpty() const;
    nlohmann::ordered_json ToJson() const;
    // nullopt when the value is not a pack object.
    static std::optional<CardPack> FromJson(const nlohmann::json& j);
};

}  // namespace lexora
