/*
 * Keeps prop counts in a write-through cache over DataManager's integers, and the daily advert
 * record as one JSON string under kWatchKey. The inventory methods look an id up in Props(): an id
 * with a key is handled here, while hearts, whose key is null, go to HeartManager. The advert
 * record is written whole by SetNewWatchDateTimeAndGetTime and comes back through TileWatchData,
 * which parses it once and clears stale days on every call. Days are compared on the device's
 * current clock, so each entry carries the UTC offset it was written with.
 */
#include "tile/TilePropManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "engine/Clock.h"
#include "engine/DateTimeFormat.h"
#include "tile/HeartManager.h"
#include "tile/TileJson.h"

namespace lexora {

namespace {

// "2025-01-04T10:15:00+01:00" of a local time and its offset.
std::string IsoText(const PropData& data) {
    const int offset = data.offsetMinutes;
    char zone[16];
    // The sign is printed on its own and both parts use the absolute value, so -330 gives
    // "-05:30". Dividing the negative number itself would put a minus on the minutes too, and
    // would lose the sign of an offset such as -30.
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60);
    return engine::DateTimeFormat::Format(data.getDateTime, "yyyy-MM-dd") + "T" +
           engine::DateTimeFormat::Format(data.getDateTime, "HH:mm:ss") + zone;
}

// from_chars stops at the first character that is not part of the number, so the pointer check is
// what rejects a leftover as in "1x".
bool ParseInt(std::string_view text, int* out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The local time and offset of an ISO 8601 text with an offset ("Z" for UTC); false when it does not read.
bool ParseIso(std::string_view text, PropData* data) {
    // 19 is the length of "yyyy-MM-ddTHH:mm:ss". The check keeps the fixed substr positions below
    // in range, since a string_view throws when the start lies past its end.
    if (text.size() < 19 || text[10] != 'T') return false;
    engine::DateTime local;
    if (!engine::DateTimeFormat::TryParseExact(text.substr(0, 10), "yyyy-MM-dd", local)) return false;
    engine::DateTime time;
    if (!engine::DateTimeFormat::TryParseExact(text.substr(11, 8), "HH:mm:ss", time)) return false;
    std::string_view zone = text.substr(19);
    if (!zone.empty() && zone[0] == '.') {  // fractions of a second are dropped
        size_t end = 1;
        while (end < zone.size() && std::isdigit(static_cast<unsigned char>(zone[end]))) ++end;
        zone = zone.substr(end);
    }
    int offset = 0;
    // A text without any zone is read as UTC, the same as "Z".
    if (zone == "Z" || zone.empty()) {
        offset = 0;
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        int h = 0, m = 0;
        if (!ParseInt(zone.substr(1, 2), &h) || !ParseInt(zone.substr(4, 2), &m)) return false;
        // The sign applies to the whole sum: "-05:30" gives -(5 * 60 + 30) = -330.
        offset = (zone[0] == '-' ? -1 : 1) * (h * 60 + m);
    } else {
        return false;
    }
    // Both fields are written only once every part has been read, so a failed parse leaves them as
    // they were. Only the time of day is taken from the second value; its date part has no meaning
    // here.
    data->getDateTime = local.Date().Add(time.TimeOfDay());
    data->offsetMinutes = offset;
    return true;
}

// The date of the recorded moment on the device's current local clock.
engine::DateTime LocalDateNow(const PropData& data) {
    // Taking off the recorded offset gives UTC, and adding the present one gives today's clock. A
    // watch at 00:30 with offset +60 is 23:30 UTC of the day before, so on a device now set to UTC
    // it counts for that earlier day.
    const engine::DateTime utc = data.getDateTime.AddMinutes(-data.offsetMinutes);
    return utc.Add(engine::Clock::LocalOffset()).Date();
}

}  // namespace

// --- The advert record ------------------------------------------------------------------------------

PropData* TilePropWatchAdsData::GetCurrentPropWatchDate(int pPropId) {
    // The pointer refers into the vector and is valid only until an entry is added or removed.
    auto it = std::find_if(tilePropDatas.begin(), tilePropDatas.end(), [&](const PropData& d) { return d.id == pPropId; });
    return it == tilePropDatas.end() ? nullptr : &*it;
}

int TilePropWatchAdsData::GetCurrentPropWatchTime(int pPropId) {
    const PropData* data = GetCurrentPropWatchDate(pPropId);
    return data ? data->getTimes : 0;
}

// Several placements can pay the same prop: 44 and 45 both give 19001, so a watch at one counts
// for the other as well. The ids do not follow the placement numbers by a fixed step (37 gives
// 19029, 38 gives 19028), so a new placement needs its own case.
int TilePropWatchAdsData::GetID(AdAddress pAdAddress) {
    switch (static_cast<int>(pAdAddress)) {
        case 44: case 45: return 19001;
        case 19: case 41: return 19002;
        case 20: case 42: return 19003;
        case 21: case 43: return 19004;
        case 22: return 19006;
        case 23: return 19007;
        case 24: return 19008;
        case 25: return 19009;
        case 26: return 19010;
        case 27: return 19011;
        case 29: return 19020;
        case 30: return 19021;
        case 31: return 19022;
        case 32: return 19023;
        case 33: return 19024;
        case 34: return 19025;
        case 35: return 19026;
        case 36: return 19027;
        case 37: return 19029;
        case 38: return 19028;
        case 47: return 19036;
        case 48: return 19037;
        case 49: return 19038;
        default: return 0;
    }
}

void TilePropWatchAdsData::SetNewWatchDateTimeAndGetTime(AdAddress pAdAddress) {
    const int id = GetID(pAdAddress);
    PropData now;
    now.id = id;
    now.getTimes = 1;
    now.getDateTime = engine::Clock::LocalNow();
    now.offsetMinutes = static_cast<int>(engine::Clock::LocalOffset().ticks / engine::TimeSpan::TicksPerMinute);
    // An earlier entry of the same id is overwritten, not counted up, so getTimes stays 1 after a
    // second watch and the list holds one entry per id written here.
    if (PropData* existing = GetCurrentPropWatchDate(id)) {
        *existing = now;
    } else {
        tilePropDatas.push_back(now);
    }
    DataManager::Instance()->SetString(TilePropManager::kWatchKey, ToJson());
}

std::string TilePropWatchAdsData::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PropData& d : tilePropDatas) {
        // ordered_json keeps the keys in the order they are assigned; the plain json type would
        // sort them by name.
        nlohmann::ordered_json entry;
        entry["id"] = d.id;
        entry["getTimes"] = d.getTimes;
        entry["getDateTime"] = IsoText(d);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["tilePropDatas"] = std::move(list);
    return root.dump();
}

std::optional<TilePropWatchAdsData> TilePropWatchAdsData::FromJson(const std::string& text) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line turns into "none".
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    TilePropWatchAdsData out;
    auto list = j.find("tilePropDatas");
    // A missing or null list is an empty record, not a failure; a list of another type is a
    // failure.
    if (list == j.end() || list->is_null()) return out;
    if (!list->is_array()) return std::nullopt;
    for (const auto& entry : *list) {
        if (!entry.is_object()) return std::nullopt;
        PropData d;
        try {
            d.id = tilejson::WholeField(entry, "id", 0);
            d.getTimes = tilejson::WholeField(entry, "getTimes", 0);
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
        const auto when = entry.find("getDateTime");
        // One entry with a bad date rejects the whole record, as does a field that throws above,
        // so no partly read list is returned.
        if (when == entry.end() || !when->is_string() || !ParseIso(when->get<std::string>(), &d)) return std::nullopt;
        out.tilePropDatas.push_back(d);
    }
    return out;
}

// Changes only the record in memory: the entries keep their dates, and the zeroes reach the
// archive with the next recorded watch.
void TilePropWatchAdsData::ResetOtherDays() {
    const engine::DateTime today = engine::Clock::LocalNow().Date();
    for (PropData& d : tilePropDatas) {
        // The test is for inequality, so an entry dated after today, as when the device clock was
        // set back, is cleared too.
        if (LocalDateNow(d) != today) d.getTimes = 0;
    }
}

// --- The inventory ----------------------------------------------------------------------------------

const std::vector<TilePropManager::Prop>& TilePropManager::Props() {
    // Hearts are listed with a null key on purpose: IsTileProp accepts them while KeyOf returns
    // null, which keeps them out of the archive's counts. The ids have gaps (there is no 19005),
    // so a range check cannot replace the lookup.
    static const std::vector<Prop> props = {
        {19001, nullptr},
        {19002, "tileundopropcount"},          {19003, "tilemagnetitepropcount"},   {19004, "tileshufflepropcount"},
        {19006, "tilefliphintpropcount"},      {19007, "tiletimefreezepropcount"},  {19008, "tileflipshowblockpropcount"},
        {19009, "tilerestorepropcount"},       {19010, "tilemagnetnewpropcount"},   {19011, "tilehintnewpropcount"},
        {19020, "tile3dmagnetpropcount"},      {19021, "tile3drevertpropcount"},    {19022, "tile3dshufflepropcount"},
        {19023, "tile3dfrozenpropcount"},      {19024, "blockshufflepropcount"},    {19025, "blockrotatepropcount"},
        {19026, "blockbombpropcount"},         {19027, "jam3dshufflepropcount"},    {19028, "jam3dreplacepropcount"},
        {19029, "jam3drevertpropcount"},       {19036, "screwextraslotcount"},      {19037, "screwextrahammercount"},
        {19038, "screwextraboxcount"},
    };
    return props;
}

bool TilePropManager::IsTileProp(int propId) {
    const auto& props = Props();
    return std::any_of(props.begin(), props.end(), [&](const Prop& p) { return p.id == propId; });
}

const char* TilePropManager::KeyOf(int propId) {
    for (const Prop& p : Props())
        if (p.id == propId) return p.key;
    return nullptr;
}

int TilePropManager::GetPropCount(int propId) {
    // Hearts must be answered before the key lookup, because their null key would otherwise be
    // logged as not a tile prop.
    if (propId == kHeart) return HeartManager::Instance()->Count();
    const char* key = KeyOf(propId);
    if (!key) {
        Log::Error(std::to_string(propId) + " is not tile prop");
        return 0;
    }
    auto it = cache_.find(propId);
    if (it != cache_.end()) return it->second;
    // A count that was never stored reads as 0 and is cached as well, so the archive is asked once
    // per prop until ForgetCache.
    const int count = DataManager::Instance()->GetInt(key, 0);
    cache_[propId] = count;
    return count;
}

// Updates the cache and the archive together, so later reads from the cache agree with what was
// stored. The value is not clamped.
void TilePropManager::SetPropCount(int propId, int value) {
    const char* key = KeyOf(propId);
    if (!key) return;
    cache_[propId] = value;
    DataManager::Instance()->SetInt(key, value);
}

void TilePropManager::AddProp(int propId, int addValue) {
    if (!IsTileProp(propId)) return;
    if (propId == kHeart) {
        HeartManager* hearts = HeartManager::Instance();
        // The refill clock is started by Recover, which start-up adds to the listeners.
        if (!hearts->Initialised()) hearts->Init();
        // With listeners, the amount is handed to the action in place of being added here; the
        // direct SetCount is for when nobody has subscribed.
        if (hearts->RecoverHeartAction.Empty()) {
            hearts->SetCount(hearts->Count() + addValue);
        } else {
            hearts->RecoverHeartAction(addValue);
        }
        return;
    }
    SetPropCount(propId, GetPropCount(propId) + addValue);
}

bool TilePropManager::UseProp(int propId, int useValue) {
    // The count is checked before anything changes. For an unknown id GetPropCount logs and
    // returns 0, so a positive amount stops here; the KeyOf test below catches the same id with an
    // amount of 0.
    if (GetPropCount(propId) < useValue) return false;
    if (propId == kHeart) {
        HeartManager* hearts = HeartManager::Instance();
        hearts->Consume();
        hearts->ConsumeHeartAction(0);
        return true;
    }
    if (!KeyOf(propId)) return false;
    SetPropCount(propId, GetPropCount(propId) - useValue);
    return true;
}

TilePropWatchAdsData& TilePropManager::TileWatchData() {
    // Loaded once: empty text gives a fresh record without a log line, unreadable text is logged
    // first. The unreadable text stays in the archive until the next watch overwrites it.
    if (!watchData_) {
        const std::string text = DataManager::Instance()->GetString(kWatchKey, "");
        if (!text.empty()) {
            watchData_ = TilePropWatchAdsData::FromJson(text);
            if (!watchData_) Log::Error("TilePropManager: ADVIDEOTILEGETPROP does not read and starts empty: " + text);
        }
        if (!watchData_) watchData_ = TilePropWatchAdsData();
    }
    // Runs on every call, not just on loading, so a game left open past midnight sees the new
    // day's watches as unused.
    watchData_->ResetOtherDays();
    return *watchData_;
}

}  // namespace lexora
