// The endless gift chain: in two weekly windows (constant 28) the player works down his segment's chain of
// steps, one claim at a time: a free step after a number of won main or endless levels, an advert step
// for a rewarded video, a pay step for a store product. The first window test in a new window fixes the
// segment and starts its chain at the first step. All of it lives in player preferences.
//
// The rows of both tables (plain and "_New") are read when the manager starts and again whenever the
// configuration databases were reloaded or a cloud sync finished; every query then picks the table by
// the install-time rule and filters the held segment's rows from memory.
//
// A pay step moves on in the shop's grant of its product: the page records the step it buys (the window's
// id and the step's id) before the purchase starts, and the grant moves the chain only when that step is
// still the current one, so a purchase that completes after the window changed skips nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/DateTime.h"
#include "meta/offers/OfferConfigs.h"
#include "meta/offers/OfferWindows.h"

namespace lexora {

class FinishLevelParam;

enum class EndlessGiftGetRewardType : int { None = 0, Free = 1, AD = 2, Pay = 3 };

class EndlessGiftManager : public Singleton<EndlessGiftManager> {
public:
    static constexpr const char* kActiveId = "EndlessGiftActiveID";
    static constexpr const char* kUserTag = "EndlessGiftUserTag";
    static constexpr const char* kCurrentRewardId = "EndlessGiftCurrentRewardId";
    static constexpr const char* kLevelProgress = "EndlessGiftLevelProgress";
    static constexpr const char* kGuide = "EndlessGiftGuide";
    // The step whose purchase was started: "<window id>&<step id>".
    static constexpr const char* kBuyingStep = "EndlessGiftBuyingStep";
    static constexpr int kFallbackTag = 1002;  // campaign

    void Init();
    void ReLoadEndlessCfg();
    // The rows are given (tests and the benchmark; Init reads them from the configuration).
    void SetRows(std::vector<EndlessGiftRewardConfig> rows, std::vector<EndlessGiftRewardConfig> newRows = {});
    void SetWindowText(const std::string& text);

    // The window test; the first test inside a new window starts that window's chain.
    bool EndlessGiftIsActive();

    // The held segment's rows, ID ascending.
    const std::vector<EndlessGiftRewardConfig>& GetCurrentUserTagRewardDatas();
    std::optional<EndlessGiftRewardConfig> GetRewardData(int rewardId);
    EndlessGiftGetRewardType GetRewardType(int rewardId);
    static EndlessGiftGetRewardType TypeOf(const EndlessGiftRewardConfig& row);
    std::optional<EndlessGiftRewardConfig> GetCurrentRewardData();
    EndlessGiftGetRewardType GetCurrentRewardType();
    int GetCurrentRewardNeedTotalLevelProgress();

    int EndlessGiftCurrentRewardId() const;
    void SetEndlessGiftCurrentRewardId(int id);
    int EndlessGiftCurrentLevelProgress() const;
    void SetEndlessGiftCurrentLevelProgress(int progress);
    bool EndlessGiftGuideDone() const;
    void SetEndlessGiftGuideDone(bool done);
    int EndlessGiftUserTag() const { return mEndlessGiftUserTag; }
    // The end of the current window; the earliest date until a window was seen.
    engine::DateTime EndFinishTime() const { return cfgEndTime; }

    // The unlock level of the play page's guide (function 20; 0 without its row).
    int GetUnlockLevel() const;
    bool IsCompleted();
    void AddLevelProgress();
    static std::vector<PropLocalData> GetRewardPropIdAndPropCount(const EndlessGiftRewardConfig& row);

    // A pay step's purchase starts (the page records the current step) or failed.
    void BeginPurchase(int stepId);
    void CancelPurchase();
    // The shop granted a pay step's product: the chain moves one step when the recorded step is the
    // current one of the same window and sells that product; the record is cleared either way.
    void ApplicationQuitBeforeBuyFinish(const std::string& productId);

    void OnLevelSuccess(const FinishLevelParam& param);

    bool IsInit() const { return isInit; }
    // The page is being reopened right after a claim.
    bool OpenUIIsFromGameRewardDone = false;

private:
    bool UseNewConfig() const;
    // The rows of a segment in the table in use, ID ascending (cached per table and segment).
    const std::vector<EndlessGiftRewardConfig>& RowsOf(int tag);
    void StartChain(int eventId);
    void Listen();

    std::string mWindowText;
    std::optional<offers::EndlessWindows> mWindows;
    std::vector<EndlessGiftRewardConfig> mRows, mNewRows;
    // (uses the "_New" table, segment) -> rows.
    std::map<std::pair<bool, int>, std::vector<EndlessGiftRewardConfig>> mByTag;
    int mEndlessGiftUserTag = 0;
    bool isInit = false;
    bool listening_ = false;
    engine::DateTime cfgEndTime;
};

}  // namespace lexora
