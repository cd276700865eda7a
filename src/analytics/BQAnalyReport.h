// Report rows for the cloud data endpoint. The endpoint belongs to the analytics layer, not built yet:
// rows are kept in memory (the newest 200) so that start-up steps can be followed.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace lexora {

class BQGetRewardReportData;

class BQAnalyReport {
public:
    struct Row {
        std::string table;
        std::map<std::string, std::string> fields;
    };
    static void PutLoading(const std::string& stage);
    // An exception row when the condition names an exception.
    static void ReportException(const std::string& condition, const std::string& trace);
    static void PutUserActiveNew(const std::string& deepLinkValue);
    static void PutPropConsume(int itemType, int spendCoin);
    // The prop-use row "HintConsumeNew" of a named use ("beehint_bonus").
    static void PutPropConsume(const std::string& itemType, int spendCoin);
    // Posts one "getreward_new" row when the record is due (its counters, the player's prop counts, the
    // level and the scene); a record that is not due is dropped.
    static void PutGetreward_new(const BQGetRewardReportData& data);
    // The "BlackSpot" row of words looked up in the dictionary: the player, the version, the scene, the
    // level being played, where the dictionary was opened from (1 play page, 2 bonus-word list, 3
    // level-complete view; 0 unknown) and the words.
    static void PutBlackSpot(const std::string& blackSpotWord, int blackSpotPage);
    static void Put(Row row);
    static const std::deque<Row>& Rows();
    static std::vector<std::string> LoadingStages();
    static void Clear();
};

}  // namespace lexora
