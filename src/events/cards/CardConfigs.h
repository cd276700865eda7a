// The card event's configuration rows (shared configuration database): one row per card, one per theme
// (a collection of at most nine cards with their draw weights), and the three star-exchange levels. The
// schedule rows (CollectionEventOpenConfig) belong to the activity scheduler.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class CardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(CardConfig)
public:
    int32_t cardId = 0;
    int32_t starCount = 0;
    int32_t cardName = 0;  // language id
};
LEXORA_SYNC_COLUMNS(CardConfig, SyncColumn::Of(0, "cardId", &CardConfig::cardId), SyncColumn::Of(1, "starCount", &CardConfig::starCount),
                    SyncColumn::Of(2, "cardName", &CardConfig::cardName))

class CollectionEventCardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(CollectionEventCardConfig)
public:
    static constexpr int kMaxCards = 9;
    int32_t themeId = 0;
    int32_t themeName = 0;  // language id
    std::string themeCard;  // "101&102&..."
    int32_t card1Rate = 0, card2Rate = 0, card3Rate = 0, card4Rate = 0, card5Rate = 0, card6Rate = 0, card7Rate = 0, card8Rate = 0,
            card9Rate = 0;
    int32_t Icon = 0;
    std::string GoldenCard;   // "109&..."
    std::string ThemeReward;  // "itemId,count"

    // The weight column "card{position}Rate" (position 1 to 9); 0 for any other position.
    int32_t Rate(int position) const;
};
LEXORA_SYNC_COLUMNS(CollectionEventCardConfig, SyncColumn::Of(0, "themeId", &CollectionEventCardConfig::themeId),
                    SyncColumn::Of(1, "themeName", &CollectionEventCardConfig::themeName),
                    SyncColumn::Of(2, "themeCard", &CollectionEventCardConfig::themeCard),
                    SyncColumn::Of(3, "card1Rate", &CollectionEventCardConfig::card1Rate),
                    SyncColumn::Of(4, "card2Rate", &CollectionEventCardConfig::card2Rate),
                    SyncColumn::Of(5, "card3Rate", &CollectionEventCardConfig::card3Rate),
                    SyncColumn::Of(6, "card4Rate", &CollectionEventCardConfig::card4Rate),
                    SyncColumn::Of(7, "card5Rate", &CollectionEventCardConfig::card5Rate),
                    SyncColumn::Of(8, "card6Rate", &CollectionEventCardConfig::card6Rate),
                    SyncColumn::Of(9, "card7Rate", &CollectionEventCardConfig::card7Rate),
                    SyncColumn::Of(10, "card8Rate", &CollectionEventCardConfig::card8Rate),
                    SyncColumn::Of(11, "card9Rate", &CollectionEventCardConfig::card9Rate),
                    SyncColumn::Of(12, "Icon", &CollectionEventCardConfig::Icon),
                    SyncColumn::Of(13, "GoldenCard", &CollectionEventCardConfig::GoldenCard),
                    SyncColumn::Of(14, "ThemeReward", &CollectionEventCardConfig::ThemeReward))

class CollectionEventExchangeConfig : public SyncBase {
    LEXORA_SYNC_RECORD(CollectionEventExchangeConfig)
public:
    int32_t Id = 0;        // level 1, 2 or 3
    int32_t startNum = 0;  // stars one exchange costs
    std::string reward;    // "id,count&id,count"
};
LEXORA_SYNC_COLUMNS(CollectionEventExchangeConfig, SyncColumn::Of(0, "Id", &CollectionEventExchangeConfig::Id),
                    SyncColumn::Of(1, "startNum", &CollectionEventExchangeConfig::startNum),
                    SyncColumn::Of(2, "reward", &CollectionEventExchangeConfig::reward))

}  // namespace lexora
