#include "analytics/BQAnalyReport.h"

namespace lexora {

namespace {
std::deque<BQAnalyReport::Row>& Store() {
    static std::deque<BQAnalyReport::Row> rows;
    return rows;
}
constexpr size_t kKeep = 200;
}  // namespace

void BQAnalyReport::Put(Row row) {
    auto& rows = Store();
    rows.push_back(std::move(row));
    while (rows.size() > kKeep) rows.pop_front();
}

void BQAnalyReport::PutLoading(const std::string& stage) { Put({"Loading", {{"stage", stage}}}); }

void BQAnalyReport::ReportException(const std::string& condition, const std::string& trace) {
    if (condition.find("Exception") == std::string::npos && condition.find("exception") == std::string::npos &&
        condition.find("error") == std::string::npos)
        return;
    Put({"Exception", {{"condition", condition}, {"trace", trace}}});
}

void BQAnalyReport::PutUserActiveNew(const std::string& deepLinkValue) {
    Put({"UserActiveNew", {{"deeplink", deepLinkValue}}});
}

void BQAnalyReport::PutPropConsume(int itemType, int spendCoin) {
    Put({"HintConsumeNew", {{"hintType", std::to_string(itemType)}, {"spendCoin", std::to_string(spendCoin)}}});
}

const std::deque<BQAnalyReport::Row>& BQAnalyReport::Rows() { return Store(); }

std::vector<std::string> BQAnalyReport::LoadingStages() {
    std::vector<std::string> out;
    for (auto& r : Store()) {
        if (r.table == "Loading") out.push_back(r.fields.at("stage"));
    }
    return out;
}

void BQAnalyReport::Clear() { Store().clear(); }

}  // namespace lexora
