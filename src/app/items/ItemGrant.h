// One grant of an item: what CommonMethod::AddItem grants and what the owner of the item's kind
// receives. Name the fields that differ from the defaults:
//
//   CommonMethod::AddItem({.id = kCoinItemId, .count = 300, .from = PropFrom::WatchAds});
#pragma once

#include <string>

#include "app/items/PropFrom.h"

namespace lexora {

struct ItemGrant {
    int id = 0;
    int count = 0;
    PropFrom from = PropFrom::Unknown;
    // Whether the grant puts a "get reward" report row.
    bool needReportLog = true;
    // Whether the coin and prop counters on screen are told to show the new count.
    bool refreshGoldCount = true;
    bool refreshPropCount = true;
    // The report's source text in place of the name of `from` ("" for none), and the scene it names.
    std::string customFrom{};
    std::string scene{};
    bool playSound = true;
    // The reward's unique id, which card packs need.
    int gainId = 0;
    // Card packs are made even while the card event does not collect.
    bool forceGetCard = false;
};

}  // namespace lexora
