/*
 * Answers which solo-reward box is due and which lie ahead by comparing a score kept in the
 * archive with the rows of TournamentSoloRewardsConfig. The rows are read from the configuration
 * database at each call, while the top score is cached in maxScore_, by Init and again at
 * E_LOADED_ONLINE_DB. Without a DataManager the score reads as 0 and writes do nothing.
 */
#include "meta/competition/TournamentSoloRewardsManager.h"

#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "app/core/Log.h"
#include "meta/competition/ChampionshipManager.h"

namespace lexora {

void TournamentSoloRewardsManager::Dispose() {
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &TournamentSoloRewardsManager::OnLoadedOnlineDb);
        listening_ = false;
    }
    Singleton<TournamentSoloRewardsManager>::Dispose();
}

void TournamentSoloRewardsManager::Init() {
    ComputeMaxScore();
    // A repeated Init refreshes the maximum but does not register the listener twice.
    if (listening_) return;
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &TournamentSoloRewardsManager::OnLoadedOnlineDb);
    listening_ = true;
}

std::vector<std::shared_ptr<TournamentSoloRewardsConfig>> TournamentSoloRewardsManager::Rows() {
    DataManager* data = DataManager::CurrentInstance();
    if (!data || !data->ConfigSQLite3Operate || !data->ConfigSQLite3Operate->TableExists("TournamentSoloRewardsConfig")) return {};
    return data->ConfigSQLite3Operate->SelectArrayT<TournamentSoloRewardsConfig>("Id >= ? ORDER BY rowid", {Value(0)})
        .value_or(std::vector<std::shared_ptr<TournamentSoloRewardsConfig>>{});
}

void TournamentSoloRewardsManager::ComputeMaxScore() {
    const auto rows = Rows();
    if (rows.empty() || !rows.back()) {
        Log::Error("no TournamentSoloRewardsConfig");
        // With no rows the maximum is 1, so ClaimedAllRewards stays false at score 0.
        maxScore_ = 1;
        return;
    }
    // The last stored row counts, not the largest value, so the table has to be stored with
    // levelCount ascending: 5, 10, 20 gives 20.
    maxScore_ = rows.back()->levelCount;
}

int TournamentSoloRewardsManager::CurrentScore() const {
    DataManager* data = DataManager::CurrentInstance();
    return data ? data->GetInt(kScoreKey, 0) : 0;
}

bool TournamentSoloRewardsManager::TournamentIsOpening() const {
    const ChampionshipManager* champ = ChampionshipManager::CurrentInstance();
    return champ && champ->IsOnProgressing();
}

void TournamentSoloRewardsManager::AddScore() {
    if (DataManager* data = DataManager::CurrentInstance()) data->SetInt(kScoreKey, CurrentScore() + 1);
}

void TournamentSoloRewardsManager::Reset() {
    if (DataManager* data = DataManager::CurrentInstance()) data->SetInt(kScoreKey, 0);
}

std::shared_ptr<TournamentSoloRewardsConfig> TournamentSoloRewardsManager::GetCurrentGift() const {
    const int score = CurrentScore();
    for (auto& row : Rows()) {
        if (row && row->levelCount == score) return row;
    }
    return nullptr;
}

std::vector<std::shared_ptr<TournamentSoloRewardsConfig>> TournamentSoloRewardsManager::GetTheRestGifts() const {
    const int score = CurrentScore();
    std::vector<std::shared_ptr<TournamentSoloRewardsConfig>> rest;
    for (auto& row : Rows()) {
        // Strictly above the score: with rows 5, 10, 20 and score 10, GetCurrentGift returns the
        // 10 row and only 20 is left here.
        if (row && row->levelCount > score) rest.push_back(row);
    }
    return rest;
}

}  // namespace lexora
