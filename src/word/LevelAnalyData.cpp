/*
 * Keeps the statistics of the level in play: EntryLevel sets them back, and the swipe and prop
 * methods add to them.
 */
#include "word/LevelAnalyData.h"

#include "analytics/AnalyticsApi.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/records/ConfigRecords.h"

namespace lexora {

void LevelAnalyData::EntryLevel() {
    entryDateTime = GameManager::ServerTime();
    slideRightWords = slideRightExtraWords = slideWrongWords = slideWrongWordsInter = 0;
    useHint1Count = useHint2Count = useShuffCount = 0;
    openShopTime = noMoneyTime = 0;
    totalSpendCoin = 0;
    // Sent after the reset, so the entry report cannot pick up counts of the previous level.
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel() || CommonMethod::IsPlayDailyLevel()) AnalyticsApi::Current().PutLevelEnter();
}

void LevelAnalyData::SlideRightWord() {
    ++slideRightWords;
    // Counts wrong slides since the last right word: after wrong, wrong, right, wrong it is 1,
    // while slideWrongWords is 3.
    slideWrongWordsInter = 0;
}

void LevelAnalyData::SlideWrongWord() {
    ++slideWrongWords;
    ++slideWrongWordsInter;
}

// An item without a configuration row adds no cost, though its use is still counted by the caller.
void LevelAnalyData::AddPriceOf(int itemId) {
    if (auto item = DataManager::Instance()->GetItemConfigById(itemId)) totalSpendCoin += static_cast<float>(item->Price);
}

void LevelAnalyData::UseHint1() {
    ++useHint1Count;
    AddPriceOf(PlayerData::kHint);
}

void LevelAnalyData::UseHint2() {
    ++useHint2Count;
    AddPriceOf(PlayerData::kSpyglass);
}

void LevelAnalyData::UseShuffle() {
    ++useShuffCount;
    AddPriceOf(PlayerData::kShuffle);
}

}  // namespace lexora
