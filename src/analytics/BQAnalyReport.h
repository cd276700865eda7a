// Report rows for the cloud data endpoint. The endpoint belongs to the analytics layer, not built yet:
// rows are kept in memory (the newest 200) so that start-up steps can be followed.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace lexora {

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
    static void Put(Row row);
    static const std::deque<Row>& Rows();
    static std::vector<std::string> LoadingStages();
    static void Clear();
};

}  // namespace lexora
