#include "word/WordReports.h"

#include "analytics/BQAnalyReport.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "platform/NativeBridge.h"
#include "word/GameController.h"
#include "word/LevelAnalyData.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "word/WordText.h"

namespace lexora::wordreports {

namespace {

std::string FoundWords(const LevelData& level) {
    const MapData& map = *level.MapData;
    std::vector<std::string> found;
    for (const std::string& answer : map.allAnswers()) {
        if (std::find(map.remainAnswers.begin(), map.remainAnswers.end(), answer) == map.remainAnswers.end()) found.push_back(answer);
    }
    return wordtext::Join(found, '&');
}

// The level and the player, as every level row starts.
std::map<std::string, std::string> LevelFields(const LevelData& level) {
    std::map<std::string, std::string> f;
    f["level"] = std::to_string(level.LevelID());
    f["levelNum"] = std::to_string(level.LevelConfig.LevelId);
    f["userid"] = platform::NativeBridge::GetUserId();
    f["levelMode"] = std::to_string(static_cast<int>(CommonMethod::GetCurrentPlayLevelMode()));
    return f;
}

}  // namespace

void PutLevelPass(const GameController& board, const LevelData& level) {
    auto f = LevelFields(level);
    if (PlayerData* player = DataManager::Player.get()) {
        f["coin"] = std::to_string(player->GetBalance());
        f["hint"] = std::to_string(player->GetPropCount(PlayerData::kHint));
        f["shuffle"] = std::to_string(player->GetPropCount(PlayerData::kShuffle));
        f["hint2"] = std::to_string(player->GetPropCount(PlayerData::kSpyglass));
        f["bee"] = std::to_string(player->GetBee());
    }
    const LevelAnalyData& counters = *LevelAnalyData::Instance();
    f["playTime"] = std::to_string(static_cast<int64_t>((GameManager::ServerTime() - counters.entryDateTime).TotalSeconds()));
    f["answerTime"] = std::to_string(board.PassLevelTimes());
    f["answers"] = std::to_string(board.AnswerThisTime());
    f["bonusWords"] = std::to_string(board.ExtraWordCount);
    f["autoShuffle"] = std::to_string(board.AutoShuffleTimes);
    f["swipes"] = std::to_string(board.EliminateTime);
    f["wrongSwipes"] = std::to_string(counters.GetSlideWrongWords());
    f["shopClick"] = std::to_string(counters.ClickShopBtnTimes());
    f["shopPop"] = std::to_string(counters.GetNoMoneyTime());
    const auto [indexes, seconds] = board.GetTop3AnswerCostTime();
    for (size_t i = 0; i < indexes.size(); ++i) {
        f["slowAnswer" + std::to_string(i + 1)] = std::to_string(indexes[i]);
        f["slowAnswerTime" + std::to_string(i + 1)] = std::to_string(seconds[i]);
    }
    BQAnalyReport::Put({"LevelPass", std::move(f)});
}

void PutLevelError(const LevelData& level) {
    auto f = LevelFields(level);
    f["words"] = FoundWords(level);
    f["ShuffleError"] = "1";
    f["InitialError"] = "1";
    BQAnalyReport::Put({"LevelError", std::move(f)});
}

void PutGameSucceed(const GameController& board, const LevelData& level) {
    auto f = LevelFields(level);
    f["wrongTimes"] = std::to_string(board.persistentWrongTimes);
    f["bonusWords"] = std::to_string(board.ExtraWordCount);
    BQAnalyReport::Put({"GameSucceed", std::move(f)});
}

void PutPropConsume(const std::string& itemType, int spendCoin) {
    BQAnalyReport::Put({"HintConsumeNew", {{"hintType", itemType}, {"spendCoin", std::to_string(spendCoin)}}});
}

void PutCoinConsumeNew(const std::string& type, int price, const std::string& extra) {
    BQAnalyReport::Put({"CoinConsumeNew", {{"type", type}, {"price", std::to_string(price)}, {"extra", extra}}});
}

bool LogFirstEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    const std::string key = "FirstEvent_" + name;
    if (UPlayerPrefs::GetInt(key, 0) != 0) return false;
    UPlayerPrefs::SetInt(key, 1);
    ReportSink::Current().LogCustomEvent(name, parameters);
    return true;
}

}  // namespace lexora::wordreports
