// A "get reward" report record for the table "getreward_new": where a reward came from and what it held,
// filed item by item. The record is due (needReport) once it holds something worth a row; only a due
// record is posted by BQAnalyReport::PutGetreward_new. A plain value: copied when handed on.
#pragma once

#include <string>

#include "app/items/PropFrom.h"

namespace lexora {

struct BQGetRewardReportData {
    static constexpr const char* TABLE_NAME = "getreward_new";

    // Source = the name of from ("Mining-{0:D3}-{1:D3}" with the mining activity and stage for Mining),
    // replaced by customSource when that is not empty; the festival's token item and the tokens held while
    // it is open.
    explicit BQGetRewardReportData(PropFrom from, const std::string& customSource = "", const std::string& sceneName = "");

    // Files one received item by its item type; each counter keeps the last value given, not a sum.
    void AddProp(int id, int count);

    bool needReport = false;
    std::string tableName = TABLE_NAME;
    int limitItem = 0;
    int getCoin = 0;
    int getHint1 = 0;
    int getShuffle = 0;
    int getHInt2 = 0;
    std::string source;
    std::string buyItem;
    std::string money;
    std::string payType;
    std::string frameId;
    std::string chipId;
    int chipNum = 0;
    std::string themeId;
    int getBeehint = 0;
    int getBluecoin = 0;
    int getBingoToken = 0;
    int bingoTokenId = 0;
    int bingoTokenLeft = 0;
    std::string sceneName;
    int cardPack = 0;
    int cardPackNum = 0;
};

}  // namespace lexora
