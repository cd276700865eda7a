// The rules the card event's tables keep for every pack to be drawn, shown and counted, on plain rows,
// so that the content tool checks the packaged tables with the rules the game follows:
// - a theme holds at most nine cards, each with a CardConfig row and a face in the card atlas; its Icon
//   names a sprite of the atlas; its reward reads as "item,count";
// - the themes an instance names exist and hold the same number of cards;
// - each stage of an instance's Reward has at least three items, a medal (item type 7) second;
// - the exchange levels are the rows 1, 2 and 3;
// - constant 39 is two integers joined by "&", and the four pack items' Param1 are integers.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lexora::cards {

struct CheckTheme {
    int id = 0;
    std::string themeCard, ThemeReward;
    int Icon = 0;
};

struct CheckInstance {
    int id = 0;
    std::string Theme, Reward;
};

struct CheckTables {
    std::set<int> cards;
    std::vector<CheckTheme> themes;
    std::vector<CheckInstance> instances;
    std::vector<int> exchangeIds;
    std::map<int, int> itemTypes;          // item id -> type
    std::map<int, std::string> packSizes;  // pack item id -> Param1
    bool hasConstant39 = false;
    std::string constant39;
    // The atlas's sprites; not checked without its drawings (a content folder without pictures).
    bool hasAtlas = false;
    std::set<std::string> atlasSprites;
};

std::vector<std::string> CheckCardTables(const CheckTables& tables);

}  // namespace lexora::cards
