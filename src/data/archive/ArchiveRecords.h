// Small record classes of the player archive "Dynamic.db": the prop row (also the item-and-amount pair
// of every reward list), the key-value row behind DataManager's typed keys, the purchase row and the
// login-day row.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"
#include "engine/DateTime.h"

namespace lexora {

class PropLocalData : public SyncBase {
    LEXORA_SYNC_RECORD(PropLocalData)
public:
    int32_t Id = 0;     // item or prop id; key
    int32_t Count = 0;  // a count, or minutes for a time-limited prop in a reward list

    PropLocalData() = default;
    PropLocalData(int32_t inId, int32_t inCount) : Id(inId), Count(inCount) {}
    // Sets the amount without telling the Count listeners.
    void SetCount(int32_t count) { Count = count; }
};
LEXORA_SYNC_COLUMNS(PropLocalData, SyncColumn::Of(0, "Id", &PropLocalData::Id),
                    SyncColumn::Of(1, "Count", &PropLocalData::Count))

// One key of the archive's key-value table. A key holds one kind of value at a time: a number with an
// empty text, or a text with the number 0.
class PlayerPrefsData : public SyncBase {
    LEXORA_SYNC_RECORD(PlayerPrefsData)
public:
    PlayerPrefsData() = default;
    explicit PlayerPrefsData(std::string key) : PrefsKey(std::move(key)) {}

    const std::string& GetPrefsKey() const { return PrefsKey; }
    double GetNumValue() const { return NumValue; }
    const std::string& GetTextValue() const { return TextValue; }

    // Rounded to the nearest integer, halves to even.
    int32_t GetInt() const;
    PlayerPrefsData& SetInt(int32_t v) { NumValue = v; return *this; }
    float GetFloat() const { return static_cast<float>(NumValue); }
    PlayerPrefsData& SetFloat(float v) { NumValue = v; return *this; }
    double GetDouble() const { return NumValue; }
    PlayerPrefsData& SetDouble(double v) { NumValue = v; return *this; }
    int64_t GetLong() const;
    PlayerPrefsData& SetLong(int32_t v) { NumValue = v; return *this; }
    // True when the number is positive.
    bool GetBool() const;
    PlayerPrefsData& SetBool(bool v) { NumValue = v ? 1 : 0; return *this; }
    const std::string& GetString() const { return TextValue; }
    PlayerPrefsData& SetString(std::string v) { TextValue = std::move(v); return *this; }
    // 1970-01-01 (as local time) plus the stored whole seconds.
    engine::DateTime GetDateTime() const;
    PlayerPrefsData& SetDateTime(const engine::DateTime& v);

private:
    std::string PrefsKey;
    double NumValue = 0;
    std::string TextValue;

};
LEXORA_SYNC_COLUMNS(PlayerPrefsData, SyncColumn::Of(0, "PrefsKey", &PlayerPrefsData::PrefsKey),
                    SyncColumn::Of(1, "NumValue", &PlayerPrefsData::NumValue),
                    SyncColumn::Of(2, "TextValue", &PlayerPrefsData::TextValue))

class PlayerPayData : public SyncBase {
    LEXORA_SYNC_RECORD(PlayerPayData)
public:
    std::string Guid;       // key
    std::string ProductId;
    std::string PayFrom;
    int32_t UsCents = 0;
    std::string PayTime;    // server date "yyyy-MM-dd"
    int32_t OrderState = 0;

    PlayerPayData() = default;
    // PayTime is the given server time's date.
    PlayerPayData(std::string guid, std::string productId, int32_t usCents, std::string from, int32_t orderState,
                  const engine::DateTime& serverNow);
};
LEXORA_SYNC_COLUMNS(PlayerPayData, SyncColumn::Of(0, "Guid", &PlayerPayData::Guid),
                    SyncColumn::Of(1, "ProductId", &PlayerPayData::ProductId),
                    SyncColumn::Of(2, "PayFrom", &PlayerPayData::PayFrom),
                    SyncColumn::Of(3, "UsCents", &PlayerPayData::UsCents),
                    SyncColumn::Of(4, "PayTime", &PlayerPayData::PayTime),
                    SyncColumn::Of(5, "OrderState", &PlayerPayData::OrderState))

class PlayerLoginData : public SyncBase {
    LEXORA_SYNC_RECORD(PlayerLoginData)
public:
    std::string DayTime;  // server date "yyyy-MM-dd"; key
    void SetTodayTime(std::string time) { DayTime = std::move(time); }
};
LEXORA_SYNC_COLUMNS(PlayerLoginData, SyncColumn::Of(0, "DayTime", &PlayerLoginData::DayTime))

}  // namespace lexora
