#include "analytics/BQAnalyReport.h"

#include "analytics/BQGetRewardReportData.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/TimeLimitPropManager.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "platform/NativeBridge.h"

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

void BQAnalyReport::PutPropConsume(int itemType, int spendCoin) { PutPropConsume(std::to_string(itemType), spendCoin); }

void BQAnalyReport::PutPropConsume(const std::string& itemType, int spendCoin) {
    Put({"HintConsumeNew", {{"hintType", itemType}, {"spendCoin", std::to_string(spendCoin)}}});
}

void BQAnalyReport::PutGetreward_new(const BQGetRewardReportData& data) {
    if (!data.IsDue()) return;
    Row row{"getreward_new", data.Fields()};
    row.fields["source"] = data.Source();
    if (PlayerData* player = DataManager::Player.get()) {
        row.fields["coin"] = std::to_string(player->GetPropCount(10010));
        row.fields["hint"] = std::to_string(player->GetPropCount(10002));
        row.fields["shuffle"] = std::to_string(player->GetPropCount(10003));
        row.fields["hint2"] = std::to_string(player->GetPropCount(10011));
        row.fields["bee"] = std::to_string(player->GetPropCount(10013));
        row.fields["level"] = std::to_string(player->CurrentLevel);
    }
    row.fields["limitHint"] = std::to_string(TimeLimitPropManager::Instance()->GetRemainSeconds(20002));
    row.fields["userId"] = platform::NativeBridge::GetUserId();
    row.fields["group"] = std::to_string(platform::NativeBridge::GetUserIDGroup());
    std::string scene = data.SceneName();
    if (scene.empty()) {
        if (engine::Scene* active = engine::SceneManager::GetActiveScene()) scene = active->Name();
    }
    row.fields["sceneName"] = scene;
    Put(std::move(row));
}

void BQAnalyReport::PutBlackSpot(const std::string& blackSpotWord, int blackSpotPage) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    Put({"BlackSpot",
         {{"userid", platform::NativeBridge::GetUserId()},
          {"userIDGroup", std::to_string(platform::NativeBridge::GetUserIDGroup())},
          {"version", engine::Application::Version()},
          {"sceneName", active ? active->Name() : std::string()},
          {"levelNum", std::to_string(CommonMethod::GetCurrentLevelNumber())},
          {"blackSpotPage", std::to_string(blackSpotPage)},
          {"blackSpotWord", blackSpotWord}}});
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
