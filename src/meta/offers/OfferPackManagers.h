// The store packs offered around a word level. None shows anything: an offer is E_ShowGift with the
// product, which the shop adds to its gift list at once (so each later manager sees the earlier ones'
// gifts). At level start the level flow asks the ice-break, holiday and loop packs in that order; after a
// win the ice-break pack again.
//
// - Ice-break: a row is offered once, at its level number and timing, to its segments (exact match), and
//   not while two or more gifts are on offer of which neither the first nor the second is a limited pack.
// - Holiday: the first dated row within its dates whose holiday was not offered, else the weekly row in
//   constant 31's window once per week number; holiday types and week numbers share one shown list (as
//   configured: a type equal to a shown week number is blocked, and the other way round).
// - Loop: a ladder of rungs and grades (segments matched as a substring); a pack stays current for its
//   time plus its pause, then the first level start moves one rung up after a purchase, or through the
//   grades of the rung and then one rung down to the grade last bought. A move to a row the ladder lacks
//   offers nothing.
//
// Their state is kept in the archive's key-value table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/DateTime.h"
#include "meta/offers/OfferConfigs.h"

namespace lexora {

namespace offers {
constexpr int kMaxOfferLevel = 100000;
// The catalogue types of gifts on offer that these rules look at.
constexpr int kRemoveAdType = 1, kLimitedType = 2, kLoopType = 5, kHolidayType = 6;
// The entries of a ','-list of segments.
std::vector<std::string> TagEntries(const std::string& tags);
bool HasTag(const std::string& tags, const std::string& tag);
std::string PlayerTagText();
// The shown ids of a ','-list (empty entries dropped, others read as integers).
std::vector<int> ReadIdList(const std::string& text);
std::string IdListText(const std::vector<int>& ids);
}  // namespace offers

class IceBreakManager : public Singleton<IceBreakManager> {
public:
    static constexpr const char* kShownKey = "IceBreakBundle";

    // Loads the shown ids and the rows; the shown ids are read again when a cloud copy was taken.
    void Init();
    void SetRows(std::vector<IceBreakConfig> rows);
    void TryShowIceBreakBundle(int pLevel, int pTiming);
    std::optional<IceBreakConfig> GetIceBreakToShow(int pLevelNumber, int pTiming) const;
    bool IsIceBreakBundle(const std::string& pProductID) const;
    // The cloud copy's "IceBreakFlag" taken over.
    void SyncFirebaseIcebreakFlag(const std::string& pFlag);
    void LoadShown();
    const std::vector<int>& ShownIds() const { return mShowedBundleIDs; }

private:
    std::vector<int> mShowedBundleIDs;
    std::optional<std::vector<IceBreakConfig>> mIceBreakConfigs;
    bool listening_ = false;
};

class HolidayPackManager : public Singleton<HolidayPackManager> {
public:
    static constexpr const char* kShownKey = "HolidayPackBundle";

    void Init();
    void ReInit();
    void SetRows(std::vector<HolidayPackConfig> rows);
    void ShowHolidayPackBundle(bool InLevelStart, int InLevel);
    // The row to offer (recorded as shown), or none.
    std::optional<HolidayPackConfig> GetHolidayPackConfig(int InLevel);
    void RecordShowedHolidayTypes(int type);
    const std::vector<int>& Shown() const { return showedHolidayTypes; }

private:
    bool SkippedForRemoveAds(const HolidayPackConfig& row) const;

    std::vector<int> showedHolidayTypes;
    std::optional<std::vector<HolidayPackConfig>> holidayPackConfigs;
    bool listening_ = false;
};

class LoopPackManager : public Singleton<LoopPackManager> {
public:
    static constexpr const char* kCurrentKey = "LoopPackCurrentProductId";
    static constexpr const char* kStartKey = "LoopPackCurrentProductIdStartTime";
    static constexpr const char* kBoughtKey = "LoopPackIsBuyDisappear";
    static constexpr const char* kLastBuyKey = "LoopPackLastBuyProductId";
    static constexpr const char* kLoopNumKey = "LoopPackcurrentHierarchyLoopNum";

    void Init();
    void SetRows(std::vector<LoopPackConfig> rows);
    void ShowLoopPackBundle(bool InLevelStart, int Inlevel);
    std::optional<LoopPackConfig> GetCurLoopPackConfig(int Inlevel);
    engine::DateTime GetNextLoopPackStartTime() const;
    bool IsOverNextLoopPackStartTime() const;
    // The shop: a loop pack left its gift list, bought or run out.
    void PackEnded(bool bought, const std::string& productId);

    const std::optional<LoopPackConfig>& Current() const { return currentLoopPackConfig; }
    const std::optional<LoopPackConfig>& LastBought() const { return LastLoopPackBuyConfig; }
    bool IsBuyDisappear() const { return isBuyDisappear; }
    int HierarchyLoopNum() const { return currentHierarchyLoopNum; }
    engine::DateTime StartTime() const { return startTime; }

private:
    std::optional<LoopPackConfig> Row(const std::string& productId) const;
    std::vector<LoopPackConfig> TagRows() const;
    // The successor of the current pack on the ladder; none when the ladder lacks the row a move names.
    std::optional<LoopPackConfig> Successor(const std::vector<LoopPackConfig>& tagRows);
    void SetLoopNum(int num);
    LoopPackConfig Offer(const LoopPackConfig& pack);

    std::optional<std::vector<LoopPackConfig>> loopPackConfigs;
    std::optional<LoopPackConfig> currentLoopPackConfig;
    std::optional<LoopPackConfig> LastLoopPackBuyConfig;
    bool isBuyDisappear = false;
    int currentHierarchyLoopNum = 0;
    engine::DateTime startTime;
};

}  // namespace lexora
