// The butterfly collection's report tables: a won level's cocoons, a hatch, a merge and a scene's level
// rising. The collection writes them only while a season runs; the scene counters come with the call,
// as they stood at that step. "ButterflySceneUpdate" carries the season and scene ids as numbers, the
// others as texts.
#include <string>

#include "analytics/BQAnalyReport.h"
#include "analytics/ReportRow.h"
#include "events/butterfly/ButterflyApi.h"

namespace lexora {

namespace {

using B = BQAnalyReport;

ReportRow Head(const char* table) {
    ReportRow row(table);
    row.Set("userIDGroup", B::VALUE_USER_ID_GROUP)
        .Set("userid", B::VALUE_USER_ID)
        .Set("version", B::VALUE_APP_VERSION())
        .Set("levelVersion", B::VALUE_LEVEL_LANGUAGE())
        .Set("levelNum", B::VALUE_CURRENT_PLAY_LEVEL())
        .Set("userType", B::VALUE_USER_TAG())
        .Set("sceneName", B::VALUE_SCENE_NAME());
    return row;
}

void SceneCounters(ReportRow& row, const ButterflyReportValues& scene) {
    row.Set("sceneBasicButterflyNum", scene.sceneBasicButterflyNum)
        .Set("sceneButterflyNum", scene.sceneButterflyNum)
        .Set("readyPointNum", scene.readyPointNum);
}

ReportRow SceneRow(const char* table, const ButterflyReportValues& scene) {
    ReportRow row = Head(table);
    row.Set("butterflyEventId", std::to_string(scene.activityId)).Set("butterflySceneId", std::to_string(scene.sceneId));
    SceneCounters(row, scene);
    row.Set("sceneLevel", scene.sceneLevel);
    return row;
}

}  // namespace

void BQAnalyReport::PutLevelCocoonOutput(int totalCocoonNum, int levelCfgCocoonCount, int isGuide, int leftCocoon) {
    ReportRow row = Head("ButterflyCocoonOutput");
    row.Set("masterid", VALUE_CURRENT_PLAY_MASTER_LEVEL_ID())
        .Set("butterflyEventId", VALUE_BUTTERFLY_ACTIVITY_ID())
        .Set("butterflySceneId", VALUE_BUTTERFLY_SCENE_ID())
        .Set("totalCocoonNum", totalCocoonNum)
        .Set("basicCocoonNum", levelCfgCocoonCount)
        .Set("isGuide", isGuide)
        .Set("cocoonLeftNum", leftCocoon);
    Put(std::move(row));
}

void BQAnalyReport::PutButterflyHatch(const ButterflyReportValues& scene, int butterflyId, int hatchCount, int consumeCocoon,
                                      int leftCocoon) {
    ReportRow row = SceneRow("ButterflyHatch", scene);
    row.Set("butterflyId", butterflyId).Set("butterflyNum", hatchCount).Set("cocoonUsedNum", consumeCocoon).Set("cocoonLeftNum", leftCocoon);
    Put(std::move(row));
}

void BQAnalyReport::PutButterflyMerge(const ButterflyReportValues& scene, int butterflyId, int fromLevel, int toLevel) {
    ReportRow row = SceneRow("ButterflyMerge", scene);
    row.Set("butterflyId", butterflyId).Set("fromButterflyLevel", fromLevel).Set("toButterflyLevel", toLevel);
    Put(std::move(row));
}

// The name is the player's free text: it goes into the row as a value, escaped by the row's JSON writer.
void BQAnalyReport::PutButterflySceneUpgrade(const ButterflyReportValues& scene, int fromLevel, int toLevel) {
    ReportRow row = Head("ButterflySceneUpdate");
    row.Set("butterflyEventId", scene.activityId).Set("butterflySceneId", scene.sceneId);
    SceneCounters(row, scene);
    row.Set("fromSceneLevel", fromLevel).Set("toSceneLevel", toLevel);
    Put(std::move(row));
}

}  // namespace lexora
