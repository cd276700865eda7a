/*
 * Turns configuration rows into the event's records, and writes packs to JSON and reads them back.
 * The row constructors look names up through LocalLanguage and split the joined id lists, so a
 * record holds text and vectors where its row holds language ids and strings. ToJson and FromJson
 * share their key names, which have to change together.
 */
#include "events/cards/CardData.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"

namespace lexora {

int32_t CollectionEventCardConfig::Rate(int position) const {
    switch (position) {
        case 1: return card1Rate;
        case 2: return card2Rate;
        case 3: return card3Rate;
        case 4: return card4Rate;
        case 5: return card5Rate;
        case 6: return card6Rate;
        case 7: return card7Rate;
        case 8: return card8Rate;
        case 9: return card9Rate;
        default: return 0;
    }
}

CardInfo::CardInfo(const CardConfig& row)
    : CardId(row.cardId), CardName(LocalLanguage::Instance()->Item(row.cardName)), StarCount(row.starCount), BottomColor(row.cardId % 4) {}

// The weights follow CardIds by index while Rate counts from 1, hence k + 1: the third id (k = 2)
// takes card3Rate. The double modulo keeps a negative theme id inside the enum: -1 % 4 is -1, then
// (-1 + 4) % 4 is 3, Green.
CardCollection::CardCollection(const CollectionEventCardConfig& row)
    : CollectionId(row.themeId),
      CollectionName(LocalLanguage::Instance()->Item(row.themeName)),
      CardIds(CommonMethod::TryParseListInt(row.themeCard, '&')),
      CollectionIcon(row.Icon),
      GoldenCards(CommonMethod::TryParseListInt(row.GoldenCard, '&')),
      RewardData(CommonMethod::ParsePropString(row.ThemeReward, ',')),
      CollectionColor(static_cast<CollectionItemColor>(((row.themeId % 4) + 4) % 4)) {
    // A tenth card and later have no weight column: they weigh nothing.
    for (size_t k = 0; k < CardIds.size(); ++k) CardWeights.push_back(row.Rate(static_cast<int>(k) + 1));
}

bool CardPack::IsEmpty() const {
    return Id == 0 && ActivityId == 0 && PropId == 0 && CardIds.empty() && !IsCollected && IsRepeat.empty() && ConvertStarCount == 0;
}

nlohmann::ordered_json CardPack::ToJson() const {
    nlohmann::ordered_json j;
    j["Id"] = Id;
    j["ActivityId"] = ActivityId;
    j["PropId"] = PropId;
    j["CardIds"] = CardIds;
    j["IsCollected"] = IsCollected;
    j["IsRepeat"] = IsRepeat;
    j["ConvertStarCount"] = ConvertStarCount;
    return j;
}

// A missing key keeps its default, and a list key that holds no array is passed over. Text where a
// number belongs, or inside a list of ids, makes the library throw, and the whole pack becomes
// nullopt instead of a half-filled one.
std::optional<CardPack> CardPack::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    CardPack p;
    try {
        p.Id = j.value("Id", int64_t{0});
        p.ActivityId = j.value("ActivityId", 0);
        p.PropId = j.value("PropId", 0);
        if (j.contains("CardIds") && j["CardIds"].is_array()) p.CardIds = j["CardIds"].get<std::vector<int32_t>>();
        p.IsCollected = j.value("IsCollected", false);
        if (j.contains("IsRepeat") && j["IsRepeat"].is_array()) p.IsRepeat = j["IsRepeat"].get<std::vector<bool>>();
        p.ConvertStarCount = j.value("ConvertStarCount", 0);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return p;
}

}  // namespace lexora
