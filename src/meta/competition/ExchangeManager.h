// The prop exchange of the championship: the first prop used in a running championship (not in a daily
// level) opens one window per championship, for LimitTime seconds and RepeatNum exchanges of the
// regular row, in which the player picks up to SelectNum of the offered props for SpendNum coins. A
// championship that ends with a coin reward inside an end row's CoinRange makes that row's offer once.
//
// The window (championship id, exchanges made, start) survives restarts in the preference
// "ExchageCache" as "<id>&<count>&<start>", the start in whole seconds since the year 1. The start is
// taken from the server clock, so moving the device's clock does not reopen or stretch a window. The
// end offer and the flags live while the game runs. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "meta/competition/PropTaskConfigs.h"

namespace lexora {

class ExchangeManager : public Singleton<ExchangeManager> {
public:
    static constexpr const char* kCacheKey = "ExchageCache";
    // Seconds from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kYear1ToUnixSeconds = 62'135'596'800LL;

    void Dispose() override;

    // Start-up task: the rows, the stored window, the unlock and the listeners.
    void Init();
    bool Initialised() const { return listening_; }

    const std::map<int, int>& PropDic() const { return propDic_; }
    // The offered ids in the row's order.
    const std::vector<int>& ExchangeIds() const { return exchangeIds_; }
    const std::shared_ptr<ExchangeConfig>& Config() const { return config_; }

    bool TourFinish() const { return tourFinish_; }
    void SetTourFinish(bool finish);
    bool IsTrigerCoinExchange = false;
    bool TrigerTourEndExchange = false;

    bool CanExchange() const;
    int GetLeftSeconds() const;
    int GetNeedCoin() const { return config_ ? config_->SpendNum : 0; }
    int GetSelectNum() const;
    // Charges and counts one exchange of the selected ids; the caller grants the items.
    bool DoExchange(const std::vector<int>& selectedList);

    // The stored window.
    int TournamentNoOfCurExchange() const { return tournamentNoOfCurExchange_; }
    int ExchangeTimes() const { return exchangeTimes_; }
    int64_t ActiveSeconds() const { return activeSeconds_; }
    bool Unlocked() const { return unlocked_; }
    // Now on the server clock, in whole seconds since the year 1.
    static int64_t NowSeconds();

    // The listeners (public for the tests).
    void OnUseProp(int32_t propId, int32_t coins);
    void OnTourFinish(int32_t score, int32_t rank);
    void OnMaxMainLevelChange(bool isNewLevel, bool isLevelUp);

    // The end row whose "low,high" range holds the coin reward (low <= coins < high), of the rows in
    // stored order, rows of type 1 skipped; none when no row holds it.
    static std::shared_ptr<ExchangeConfig> EndRowFor(const std::vector<std::shared_ptr<ExchangeConfig>>& rows, int coins);
    static std::vector<std::shared_ptr<ExchangeConfig>> Rows();
    // The consumed-item text of the report row: "ExchangeHint1", "ExchangeShuffle", "ExchangeHint2" by
    // id, joined by "&".
    static std::string ConsumedItemText(const std::vector<int>& selectedList);

private:
    void Load();
    void RefreshProps();
    void CheckUnlock();
    void SaveCache() const;

    int tournamentNoOfCurExchange_ = 0;
    int exchangeTimes_ = 0;
    int64_t activeSeconds_ = 0;
    std::shared_ptr<ExchangeConfig> config_;
    std::shared_ptr<ExchangeConfig> first_;
    std::vector<int> exchangeIds_;
    std::vector<int> exchangeCounts_;
    std::map<int, int> propDic_;
    bool unlocked_ = false;
    bool tourFinish_ = false;
    bool listening_ = false;
};

}  // namespace lexora
