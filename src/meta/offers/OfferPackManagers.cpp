/*
 * Loads the rows of the ice-break, holiday and loop packs, filters them by the player's segment
 * and raises the gift event for the chosen row. Each manager's Init reads its rows once through
 * ReadRows; until Init or SetRows has supplied them, the queries find no row to offer. Ice-break
 * and holiday packs remember a list of shown ids, while the loop ladder keeps a current pack, its
 * start time and a loop count. PackEnded feeds the outcome of a loop pack back into Successor,
 * which picks the next one.
 */
#include "meta/offers/OfferPackManagers.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "meta/offers/OfferWindows.h"
#include "online/AccountApi.h"
#include "shop/ShopApi.h"

namespace lexora {

namespace offers {

// Empty entries are dropped, so "1001,,1002," gives two entries and an empty text gives none.
std::vector<std::string> TagEntries(const std::string& tags) {
    std::vector<std::string> entries;
    for (const std::string& entry : CommonMethod::TryParseListString(tags, ',')) {
        if (!entry.empty()) entries.push_back(entry);
    }
    return entries;
}

// Compares whole entries: "100" is not found in "1001,1002". The loop ladder's TagRows uses a
// substring search instead.
bool HasTag(const std::string& tags, const std::string& tag) {
    const std::vector<std::string> entries = TagEntries(tags);
    return std::find(entries.begin(), entries.end(), tag) != entries.end();
}

std::string PlayerTagText() { return std::to_string(ShopApi::Current().GetUserTag()); }

// Order and duplicates are kept. An empty text gives an empty list, the state of a player who was
// shown nothing.
std::vector<int> ReadIdList(const std::string& text) {
    std::vector<int> ids;
    for (const std::string& entry : TagEntries(text)) ids.push_back(CommonMethod::TryParseInt(entry));
    return ids;
}

// The counterpart of ReadIdList: {3, 7} becomes "3,7" and an empty list becomes "".
std::string IdListText(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
    return text;
}

}  // namespace offers

namespace {

// May be null, so callers test the pointer; without an archive the state lives in memory for the
// session.
DataManager* Archive() { return DataManager::CurrentInstance(); }

// No value means that the archive or its configuration database is missing; an empty vector means
// that the table was read and gave no rows. The managers keep this difference in their optional
// row lists. The suffix names the twin table to read.
template <class T>
std::optional<std::vector<T>> ReadRows(const std::string& suffix = "") {
    DataManager* data = Archive();
    if (!data || !data->ConfigSQLite3Operate) return std::nullopt;
    std::vector<T> rows;
    for (const auto& row : data->SelectConfigArrayT<T>({"Id"}, {">="}, {Value(0)}, {}, suffix)) {
        if (row) rows.push_back(*row);
    }
    return rows;
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void ShowGift(const std::string& productId) { EventDispatcher::TriggerEvent<EventKey::E_ShowGift>(productId); }

}  // namespace

// --- Ice-break ---------------------------------------------------------------------------------------

void IceBreakManager::Init() {
    // Runs on every Init, whereas the listener below is guarded by listening_ so that a second
    // Init does not register it again.
    LoadShown();
    mIceBreakConfigs = ReadRows<IceBreakConfig>();
    if (!listening_) {
        listening_ = true;
        // The cloud copy of the user record writes the shown ids when it is taken.
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &IceBreakManager::LoadShown);
    }
}

void IceBreakManager::SetRows(std::vector<IceBreakConfig> rows) { mIceBreakConfigs = std::move(rows); }

// Replaces the list in memory with the archive's, so an id must be stored before this runs or it
// is lost.
void IceBreakManager::LoadShown() {
    DataManager* data = Archive();
    mShowedBundleIDs = offers::ReadIdList(data ? data->GetString(kShownKey, "") : "");
}

// Finds a row, raises its gift, then records its id in memory, the archive and the user's account,
// all with the same text.
void IceBreakManager::TryShowIceBreakBundle(int pLevel, int pTiming) {
    if (!mIceBreakConfigs) {
        Log::Error("IceBreakConfigs == null");
        return;
    }
    const std::vector<int> gifts = ShopApi::Current().GiftTypes();
    // Types {5, 6} stop the offer, {2, 5} let it through, and {5, 6, 2} stops it because the third
    // gift is not looked at. With no gift or one gift the offer goes ahead.
    if (gifts.size() >= 2 && gifts[0] != offers::kLimitedType && gifts[1] != offers::kLimitedType) return;
    std::optional<IceBreakConfig> row = GetIceBreakToShow(pLevel, pTiming);
    if (!row) return;
    AnalyticsApi::Current().FirstReportPoint(row->Timing == 0 ? FirstReport::gh_offer_first : FirstReport::gh_offer_first_win);
    ShowGift(row->ProductID);
    // GetIceBreakToShow tests this list, so the pack is not repeated in this session even when
    // there is no archive to write to.
    mShowedBundleIDs.push_back(row->Id);
    const std::string text = offers::IdListText(mShowedBundleIDs);
    if (DataManager* data = Archive()) data->SetString(kShownKey, text);
    AccountApi::Current().UploadUserBase("IceBreakFlag", text);
}

// Records nothing. When several rows fit the same level and timing, the first in table order wins,
// and the next one can follow on a later call once the first is in the shown list.
std::optional<IceBreakConfig> IceBreakManager::GetIceBreakToShow(int pLevelNumber, int pTiming) const {
    if (!mIceBreakConfigs) return std::nullopt;
    const std::string tag = offers::PlayerTagText();
    for (const IceBreakConfig& row : *mIceBreakConfigs) {
        if (row.Level == pLevelNumber && row.Timing == pTiming && !Contains(mShowedBundleIDs, row.Id) && offers::HasTag(row.TagId, tag)) {
            return row;
        }
    }
    return std::nullopt;
}

// Looks at the rows of every segment, shown or not.
bool IceBreakManager::IsIceBreakBundle(const std::string& pProductID) const {
    if (!mIceBreakConfigs) return false;
    return std::any_of(mIceBreakConfigs->begin(), mIceBreakConfigs->end(), [&](const auto& row) { return row.ProductID == pProductID; });
}

// The text is stored first because LoadShown reads it back from the archive. It replaces the local
// list; the two are not merged.
void IceBreakManager::SyncFirebaseIcebreakFlag(const std::string& pFlag) {
    if (DataManager* data = Archive()) data->SetString(kShownKey, pFlag);
    LoadShown();
}

// --- Holiday -----------------------------------------------------------------------------------------

void HolidayPackManager::Init() {
    if (!listening_) {
        listening_ = true;
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &HolidayPackManager::ReInit);
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &HolidayPackManager::ReInit);
    }
    ReInit();
}

// Reads the shown list and the rows together, since a database reload can change the rows and a
// cloud sync the list. Rows given through SetRows are replaced here.
void HolidayPackManager::ReInit() {
    DataManager* data = Archive();
    showedHolidayTypes = offers::ReadIdList(data ? data->GetString(kShownKey, "") : "");
    const bool useNew = offers::InstallTimeInRange(ConstantData::Instance()->GetConstantData(ConstantID::E_IsUseNewHolidayPackConfig),
                                                   data ? data->GetString("InstallApkTime", "") : "");
    holidayPackConfigs = ReadRows<HolidayPackConfig>(useNew ? "_New" : "");
}

void HolidayPackManager::SetRows(std::vector<HolidayPackConfig> rows) { holidayPackConfigs = std::move(rows); }

void HolidayPackManager::ShowHolidayPackBundle(bool, int InLevel) {
    const std::vector<int> gifts = ShopApi::Current().GiftTypes();
    // This test must come before GetHolidayPackConfig, which records its row as shown: otherwise a
    // pack would be used up without being offered.
    if (std::find(gifts.begin(), gifts.end(), offers::kHolidayType) != gifts.end()) return;
    if (std::optional<HolidayPackConfig> row = GetHolidayPackConfig(InLevel)) ShowGift(row->ProductID);
}

// For a player who already has the remove-ads item, passes over products of that type or with item
// 10024 among their contents. A product the shop does not know is not passed over.
bool HolidayPackManager::SkippedForRemoveAds(const HolidayPackConfig& row) const {
    if (!CommonMethod::HaveRemoveAdsProp()) return false;
    std::optional<ShopOffer> product = ShopApi::Current().ProductOffer(row.ProductID);
    return product && (product->type == offers::kRemoveAdType || product->propIds.find("10024") != std::string::npos);
}

// Not a plain query: a returned row is already recorded, so a second call does not give the same
// one. Call it when the row will be offered.
std::optional<HolidayPackConfig> HolidayPackManager::GetHolidayPackConfig(int InLevel) {
    if (!holidayPackConfigs) {
        Log::Error("holidayPackConfigs == null");
        return std::nullopt;
    }
    const std::string tag = offers::PlayerTagText();
    const engine::DateTime now = GameManager::ServerTime();
    for (const HolidayPackConfig& row : *holidayPackConfigs) {
        if (row.OpenType == 0 || Contains(showedHolidayTypes, row.HolidayType)) continue;
        if (InLevel > offers::kMaxOfferLevel || InLevel < row.StartLevel) continue;
        // A row whose dates do not read is logged and passed over, so the rows after it still get
        // their chance.
        std::optional<engine::DateTime> start = offers::ParseDateText(row.StartTime), end = offers::ParseDateText(row.EndTime);
        if (!start || !end) {
            Log::Error("HolidayPack: row " + std::to_string(row.Id) + " has a date that does not read: " + row.StartTime + " / " + row.EndTime);
            continue;
        }
        // Both ends are inclusive: a time equal to the start or the end still fits.
        if (now < *start || now > *end || !offers::HasTag(row.TagId, tag) || SkippedForRemoveAds(row)) continue;
        RecordShowedHolidayTypes(row.HolidayType);
        return row;
    }
    // With several weekly rows the last one wins. The pointer refers into holidayPackConfigs,
    // which must not be replaced before the row is copied out.
    const HolidayPackConfig* weekly = nullptr;
    for (const HolidayPackConfig& row : *holidayPackConfigs) {
        if (row.OpenType == 0) weekly = &row;
    }
    if (!weekly || InLevel > offers::kMaxOfferLevel || InLevel < weekly->StartLevel || !offers::HasTag(weekly->TagId, tag)) {
        return std::nullopt;
    }
    const std::string windowText = ConstantData::Instance()->GetConstantData(ConstantID::E_HolidayPackOpenConfig);
    std::optional<offers::HolidayWindow> window = offers::ParseHolidayWindow(windowText);
    if (!window) {
        Log::Error("HolidayPack: the weekly window text is malformed, no weekly pack: " + windowText);
        return std::nullopt;
    }
    // The window is tested before the week number is recorded, so a level started outside it does
    // not use up the week's offer.
    if (!window->window.Holds(offers::WeekdayIndex(now), now.Hour(), now.Minute())) return std::nullopt;
    const int week = offers::HolidayWeekNumber(*window, now);
    if (Contains(showedHolidayTypes, week)) return std::nullopt;
    RecordShowedHolidayTypes(week);
    return *weekly;
}

void HolidayPackManager::RecordShowedHolidayTypes(int type) {
    showedHolidayTypes.push_back(type);
    if (DataManager* data = Archive()) data->SetString(kShownKey, offers::IdListText(showedHolidayTypes));
}

// --- Loop ----------------------------------------------------------------------------------------------

void LoopPackManager::Init() {
    // The rows come first because the stored product ids are looked up in them. When the current
    // product is not found, the remaining fields are not read, and the next offer starts the
    // ladder again.
    loopPackConfigs = ReadRows<LoopPackConfig>();
    DataManager* data = Archive();
    if (!data) return;
    currentLoopPackConfig = Row(data->GetString(kCurrentKey, ""));
    if (!currentLoopPackConfig) {
        Log::Info("currentLoopPackConfig == null");
        return;
    }
    isBuyDisappear = data->GetBool(kBoughtKey, false);
    currentHierarchyLoopNum = data->GetInt(kLoopNumKey, 0);
    const std::string stored = data->GetString(kStartKey, "");
    if (std::optional<engine::DateTime> ticks = offers::FromTicksText(stored)) {
        startTime = *ticks;
    } else {
        // An older form of the time: read once and kept as ticks from now on.
        std::optional<engine::DateTime> date = offers::ParseDateText(stored);
        // A time that reads in neither form becomes the server's present time, which gives the
        // pack its full duration again.
        startTime = date ? *date : GameManager::ServerTime();
        // Stored at once, because otherwise an unreadable time would be replaced by a later start
        // on each launch.
        data->SetString(kStartKey, offers::TicksText(startTime));
    }
    LastLoopPackBuyConfig = Row(data->GetString(kLastBuyKey, ""));
    if (!LastLoopPackBuyConfig) Log::Info("LastLoopPackBuyConfig == null");
}

void LoopPackManager::SetRows(std::vector<LoopPackConfig> rows) { loopPackConfigs = std::move(rows); }

// An empty id means no pack, so it is refused before the search.
std::optional<LoopPackConfig> LoopPackManager::Row(const std::string& productId) const {
    if (!loopPackConfigs || productId.empty()) return std::nullopt;
    for (const LoopPackConfig& row : *loopPackConfigs) {
        if (row.ProductID == productId) return row;
    }
    return std::nullopt;
}

// Sorted by rung, then grade: the callers rely on front() being the lowest rung's first grade and
// back() lying on the highest rung.
std::vector<LoopPackConfig> LoopPackManager::TagRows() const {
    std::vector<LoopPackConfig> rows;
    if (!loopPackConfigs) return rows;
    const std::string tag = offers::PlayerTagText();
    for (const LoopPackConfig& row : *loopPackConfigs) {
        if (row.TagId.find(tag) != std::string::npos) rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.Hierarchy != b.Hierarchy ? a.Hierarchy < b.Hierarchy : a.Grade < b.Grade;
    });
    return rows;
}

void LoopPackManager::ShowLoopPackBundle(bool, int Inlevel) {
    const std::vector<int> gifts = ShopApi::Current().GiftTypes();
    // No gifts or a lone holiday pack ({6}) lets the ladder go on; {5} or {6, 2} leaves the
    // current pack untouched.
    if (!gifts.empty() && !(gifts.size() == 1 && gifts[0] == offers::kHolidayType)) return;
    currentLoopPackConfig = GetCurLoopPackConfig(Inlevel);
}

engine::DateTime LoopPackManager::GetNextLoopPackStartTime() const {
    if (!currentLoopPackConfig) return startTime;
    // With LimitTime_I 3600 and IntervalTime 600 the next pack is due 4200 seconds after the
    // start. Adding as double keeps the sum from overflowing an int.
    return startTime.AddSeconds(static_cast<double>(currentLoopPackConfig->LimitTime_I) + currentLoopPackConfig->IntervalTime);
}

bool LoopPackManager::IsOverNextLoopPackStartTime() const { return GetNextLoopPackStartTime() < GameManager::ServerTime(); }

void LoopPackManager::SetLoopNum(int num) {
    currentHierarchyLoopNum = num;
    if (DataManager* data = Archive()) data->SetInt(kLoopNumKey, num);
}

// Restarts the clock and stores it with the product. It does not set currentLoopPackConfig;
// ShowLoopPackBundle does that with the row handed back.
LoopPackConfig LoopPackManager::Offer(const LoopPackConfig& pack) {
    startTime = GameManager::ServerTime();
    if (DataManager* data = Archive()) {
        data->SetString(kStartKey, offers::TicksText(startTime));
        data->SetString(kCurrentKey, pack.ProductID);
    }
    ShowGift(pack.ProductID);
    return pack;
}

// Starts the ladder when there is no current pack, keeps the current one while its time and pause
// last, and otherwise moves to the successor.
std::optional<LoopPackConfig> LoopPackManager::GetCurLoopPackConfig(int Inlevel) {
    if (!currentLoopPackConfig && !loopPackConfigs) {
        Log::Error("loopPackConfigs == null");
        return std::nullopt;
    }
    const std::vector<LoopPackConfig> tagRows = TagRows();
    // The empty test must stay first, since front() needs a row. The start level is that of the
    // ladder's lowest row.
    const bool outside = tagRows.empty() || Inlevel > offers::kMaxOfferLevel || Inlevel < tagRows.front().StartLevel;
    if (!currentLoopPackConfig) {
        if (outside) return std::nullopt;
        SetLoopNum(0);
        return Offer(tagRows.front());
    }
    // Outside the level range, or without rows for the segment, a held pack stays current and no
    // gift is raised.
    if (outside || !IsOverNextLoopPackStartTime()) return currentLoopPackConfig;
    std::optional<LoopPackConfig> next = Successor(tagRows);
    if (!next) {
        Log::Error("LoopPack: the ladder has no row for the move from " + currentLoopPackConfig->ProductID + "; nothing is offered");
        return currentLoopPackConfig;
    }
    return Offer(*next);
}

// Needs a current pack, which it dereferences unchecked. It can also change the loop count through
// move.
std::optional<LoopPackConfig> LoopPackManager::Successor(const std::vector<LoopPackConfig>& tagRows) {
    const LoopPackConfig& current = *currentLoopPackConfig;
    auto at = [&tagRows](int hierarchy, int grade) -> std::optional<LoopPackConfig> {
        for (const LoopPackConfig& row : tagRows) {
            if (row.Hierarchy == hierarchy && row.Grade == grade) return row;
        }
        return std::nullopt;
    };
    // After a purchase, rung 0 grade 2 leads to rung 1 grade 2, and the top rung offers the same
    // pack again. A pack that is not among the segment's rows, as after a change of segment, leads
    // back to rung 0 grade 0.
    if (isBuyDisappear) {
        const bool known = std::any_of(tagRows.begin(), tagRows.end(), [&](const auto& row) { return row.ProductID == current.ProductID; });
        if (!known) return at(0, 0);
        if (current.Hierarchy < tagRows.back().Hierarchy) return at(current.Hierarchy + 1, current.Grade);
        return current;
    }
    // The grades are counted on rung 0 and that number serves all rungs. Zero must return here
    // because it is the divisor below.
    const int grades = static_cast<int>(std::count_if(tagRows.begin(), tagRows.end(), [](const auto& row) { return row.Hierarchy == 0; }));
    if (grades == 0) return std::nullopt;
    // The loop count is stored only with a move that finds its row.
    auto move = [this](int num, std::optional<LoopPackConfig> row) {
        if (row) SetLoopNum(num);
        return row;
    };
    // With three grades, a pack at rung 1 grade 1 and count 0 moves to grade 2 (count 1), then
    // grade 0 (count 2). Now 2 is not below 2, so the lower rung is tried.
    if (currentHierarchyLoopNum < grades - 1) return move(currentHierarchyLoopNum + 1, at(current.Hierarchy, (current.Grade + 1) % grades));
    if (LastLoopPackBuyConfig) {
        if (std::optional<LoopPackConfig> lower = at(current.Hierarchy - 1, LastLoopPackBuyConfig->Grade)) return move(0, lower);
    }
    // Reached without a last purchase or when the lower rung lacks its grade. The rung begins
    // another round, with this move counted as its first.
    return move(1, at(current.Hierarchy, (current.Grade + 1) % grades));
}

// A pack that ran out changes just the flag, so Successor goes on through the grades with the
// count it had. A purchase also sets the grade for later moves down and starts the count anew.
void LoopPackManager::PackEnded(bool bought, const std::string& productId) {
    isBuyDisappear = bought;
    if (!bought) return;
    LastLoopPackBuyConfig = Row(productId);
    currentHierarchyLoopNum = 0;
}

}  // namespace lexora
