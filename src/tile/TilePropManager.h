// The one inventory of the tile activity's props (ids 19001 to 19038) for every play mode: counts in the
// archive's key-value table (cached and written through), hearts delegated to HeartManager, and the
// daily record of which props an advert has already paid today.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/core/AdAddress.h"
#include "app/core/Singleton.h"
#include "engine/DateTime.h"

namespace lexora {

// One prop's advert watch of a day: getTimes 1 once watched on the local day of getDateTime.
struct PropData {
    int id = 0;
    int getTimes = 0;
    engine::DateTime getDateTime;  // device local time
    int offsetMinutes = 0;         // the device's offset from UTC when written
};

class TilePropWatchAdsData {
public:
    std::vector<PropData> tilePropDatas;

    PropData* GetCurrentPropWatchDate(int pPropId);
    int GetCurrentPropWatchTime(int pPropId);
    int GetCurrentPropWatchTime(AdAddress pAdAddress) { return GetCurrentPropWatchTime(GetID(pAdAddress)); }
    // The prop a rewarded-advert placement pays; 0 for any other placement.
    static int GetID(AdAddress pAdAddress);
    // Records a watch of the placement's prop now and stores the whole record.
    void SetNewWatchDateTimeAndGetTime(AdAddress pAdAddress);

    // {"tilePropDatas":[{"id":19002,"getTimes":1,"getDateTime":"2025-01-04T10:15:00+01:00"}]}
    std::string ToJson() const;
    // None for a text that does not read.
    static std::optional<TilePropWatchAdsData> FromJson(const std::string& text);
    // Entries not dated on today's local date read getTimes 0.
    void ResetOtherDays();
};

class TilePropManager : public Singleton<TilePropManager> {
public:
    static constexpr int MaxPackNum = 99;
    static constexpr int kHeart = 19001;
    static constexpr const char* kWatchKey = "ADVIDEOTILEGETPROP";

    // A tile prop and the archive key of its count (hearts: none, HeartManager keeps them).
    struct Prop {
        int id;
        const char* key;
    };
    static const std::vector<Prop>& Props();
    static bool IsTileProp(int propId);
    // The archive key of a prop's count; nullptr for hearts and for ids that are not tile props.
    static const char* KeyOf(int propId);

    // The count held; 0 with the log line "<id> is not tile prop" for another id.
    int GetPropCount(int propId);
    // Adds without an upper limit (hearts are capped at 5); other ids are ignored.
    void AddProp(int propId, int addValue);
    // False (nothing changed) when fewer are held; hearts spend one through HeartManager.
    bool UseProp(int propId, int useValue);
    // Sets a stored count as it is (not hearts).
    void SetPropCount(int propId, int value);
    // Forgets the cached counts (after the archive was replaced).
    void ForgetCache() { cache_.clear(); }

    // The advert record, loaded on first use; every read resets other days' watches.
    TilePropWatchAdsData& TileWatchData();

private:
    std::unordered_map<int, int> cache_;
    std::optional<TilePropWatchAdsData> watchData_;
};

}  // namespace lexora
