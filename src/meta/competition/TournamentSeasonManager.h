// The crown seasons: the dated seasons of SeasonConfig, one archive record per season the player took
// part in, the season check on server time (seasons end and start only while the network is
// reachable), the crediting of crown points to the current season, the completion of ended seasons
// into lifetime cups ("TotalCrownCount", cloud field "CrownCup"), crown levels from CrownConfig and the
// crown art. Every record change goes to the cloud module "TournamentSeasonData". Main thread only.
//
// Crown points that cannot be credited now (before the first season check, or while no season is
// running or ended) wait in the preference "PendingCrownPoints" and go to the next season a check
// finds running; nothing granted is lost.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/Singleton.h"
#include "meta/competition/SeasonConfigs.h"
#include "meta/competition/TournamentSeasonData.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace lexora {

class PageBase;

enum class SeasonState { CommingSoon = 0, Running = 1, End = 2, Complete = 3 };

struct CrownUpgradeData {
    int rewardedCrownPoint = 0;
    int levelDiff = 0;
};

class TournamentSeasonManager : public Singleton<TournamentSeasonManager> {
public:
    static constexpr const char* TotalCrownCountKey = "TotalCrownCount";
    // Archive key: the lifetime cup total a season completion owes until it is written to the total.
    static constexpr const char* OwedCrownCountKey = "OwedCrownCupTotal";
    static constexpr const char* GuideTourSeasonKey = "GuideTourSeason";
    static constexpr const char* PendingCrownPointsKey = "PendingCrownPoints";
    static constexpr int kNoThreshold = INT_MAX;

    void Dispose() override;

    // Start-up task: load, the season check, the start-up event, the check before the home page opens.
    void Init();
    // The rows and records again, then the check (remote data replaced the archive, or the tables changed).
    void Load();
    void Check();

    bool IsStartUpSuccess() const { return isStartUpSuccess_; }
    const std::optional<TournamentSeasonData>& CurSeasonData() const { return cur_; }
    bool NewSeasonPrompt = false;
    const CrownUpgradeData& CrownUpgradeDataCache() const { return cache_; }
    void ClearCrownUpgradeData() { cache_ = {}; }
    const std::vector<TournamentSeasonData>& SeasonHistory() const { return history_; }
    int CrownCupTotal() const { return crownCupTotal_; }
    int PendingCrownPoints() const;

    int UnlockLevel() const;
    bool GetUnlockState() const;
    const std::vector<std::shared_ptr<SeasonConfig>>& GetSeasonConfigs() const { return seasons_; }
    std::shared_ptr<SeasonConfig> GetSeasonConfig(int id) const;
    TournamentSeasonData GetSeasonLocalRecord(int seasonId) const;
    int GetCurSeasonCrownLevel() const { return cur_ ? cur_->CrownLevel : 0; }
    const TournamentSeasonData* GetPendingCompleteSeasonData() const;

    // Crown levels gained.
    int DoRewardCrownPoint(int crownPoint, bool isCompensate);
    // Cups gained.
    int DoCompleteSeason();

    // --- Crown levels ---
    const std::vector<std::shared_ptr<CrownConfig>>& CrownConfigs();
    int GetCupByPoint(int crownPoint);
    int CrownPoint2CrownLevel(int crownPoint);
    int GetCrownPoint(int lvl);
    void GetCrownPointOfNeighbouringLevel(int lvl, int& curLvlPoint, int& nextLvlPoint);
    int GetMaxCrownLevel();
    std::shared_ptr<CrownConfig> GetCrownInfoByCrownLevel(int crownLevel);

    // --- Crown art ---
    std::string GetCrownIconPath(int seasonId, int crownLvl, bool fallback);
    std::string GetSmallCrownIconImgName(int seasonId, int crownLvl, bool fallback);
    engine::GameObject* GetCrownIcon(int seasonId, int crownLvl, engine::GameObject* parent);
    std::shared_ptr<engine::Sprite> GetSmallCrownIcon(int seasonId, int crownLvl);

    static std::string FormatTimeStr(int64_t startMs, int64_t endMs);
    bool ShowRedPoint() const;

    // Replaces every season record by the cloud's module record ({"Seasons": {"ID_<id>": {...}}}).
    void LoadSeasonSyncData(const nlohmann::json& data);
    // "ID_<id>".
    static std::string FormateId(int seasonId);
    // The module record of the history.
    nlohmann::json LocalSyncData() const;

    // A season boundary in ms since 1970; a text that does not read counts as the earliest time.
    static int64_t ParseSeasonTime(const std::string& text);

private:
    void CheckInit();
    void CheckCurSeason();
    void ShutDown();
    void OnPageBeginOpen(const std::string& name, PageBase* page);
    // Writes the record to the archive and its entry to the cloud.
    void Save(const TournamentSeasonData& record);
    TournamentSeasonData* HistoryRecord(int seasonId);
    void AddPending(int points);
    void FlushPending();
    void PayOwedCups();
    int Credit(int crownPoint, bool isCompensate);

    std::vector<std::shared_ptr<SeasonConfig>> seasons_;
    std::vector<std::shared_ptr<CrownConfig>> crowns_;
    bool crownsLoaded_ = false;
    int crownCupTotal_ = 0;
    CrownUpgradeData cache_;
    bool isStartUpSuccess_ = false;
    std::optional<TournamentSeasonData> cur_;
    std::vector<TournamentSeasonData> history_;  // in the order loaded or added
    bool listening_ = false;
};

}  // namespace lexora
