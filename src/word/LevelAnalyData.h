// Counters of what the player does inside one word level: swipes, props used, shop visits and the coins
// the props were worth. Reset when the board's start animation ends; nothing of it is saved.
#pragma once

#include "app/core/Singleton.h"
#include "engine/DateTime.h"

namespace lexora {

class LevelAnalyData : public Singleton<LevelAnalyData> {
public:
    // Every counter to 0 and the entry time to now (server clock).
    void EntryLevel();
    // An answer found by swiping; the wrong swipes since the last answer start again.
    void SlideRightWord();
    void SlideRightExtraWord() { ++slideRightExtraWords; }
    // A wrong swipe, also the swipe of a bonus word found before.
    void SlideWrongWord();
    // Uses of the props 10002, 10011 and 10003, each adding the item's listed price.
    void UseHint1();
    void UseHint2();
    void UseShuffle();
    // A shop opening; NoMoney turns the opening a coin shortfall forced into a forced one.
    void OpenShop() { ++openShopTime; }
    void NoMoney() {
        noMoneyTime += 1;
        openShopTime -= 1;
    }

    int UseHint1Count() const { return useHint1Count; }
    int UseHint2Count() const { return useHint2Count; }
    int UseShuffleCount() const { return useShuffCount; }
    int UseShuffCount() const { return useShuffCount; }
    int SlideRightWordsNum() const { return slideRightWords; }
    int GetSlideWrongWords() const { return slideWrongWords; }
    int GetSlideWrongWordsInter() const { return slideWrongWordsInter; }
    int ClickShopBtnTimes() const { return openShopTime; }
    int GetNoMoneyTime() const { return noMoneyTime; }
    float TotalSpendCoin() const { return totalSpendCoin; }

    engine::DateTime entryDateTime;
    int slideRightWords = 0;
    int slideRightExtraWords = 0;
    int slideWrongWords = 0;
    int slideWrongWordsInter = 0;
    int useHint1Count = 0;
    int useHint2Count = 0;
    int useShuffCount = 0;
    int openShopTime = 0;
    int noMoneyTime = 0;
    float totalSpendCoin = 0;

private:
    void AddPriceOf(int itemId);
};

}  // namespace lexora
