/*
 * Keeps payments and login days in maps that mirror the archive tables, so questions about
 * spending and login days are answered without a query. Init has to run before a purchase or login
 * is recorded, since it empties the maps and fills them from the archive. Later changes go to the
 * map first and then to the table; without an archive the maps still work, but nothing is stored
 * locally.
 */
#include "shop/PlayerBehaiverData.h"

#include <cstdio>
#include <random>

#include "app/core/ClassState.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "engine/DateTimeFormat.h"
#include "online/AccountApi.h"

namespace lexora {

namespace {

// The record lives for one run of the game: a restart reads it from the archive again.
std::unique_ptr<PlayerBehaiverData>& Slot() {
    static std::unique_ptr<PlayerBehaiverData> slot;
    // A static initializer, so the reset hook and the state watch are registered once, on first
    // use, and not again after Reset empties the slot.
    static const bool listed = (Registrations::AddPlayReset(&PlayerBehaiverData::Reset),
                                WatchStateBy("PlayerBehaiverData::instance", [] { return Slot() == nullptr; }), true);
    (void)listed;
    return slot;
}

SQLite3Operate* Archive() {
    auto* data = DataManager::Instance();
    return data->LocalSQLite3Operate ? data->LocalSQLite3Operate.get() : nullptr;
}

std::string ServerDay() { return engine::DateTimeFormat::Format(GameManager::ServerTime(), "yyyy-MM-dd"); }

}  // namespace

PlayerBehaiverData& PlayerBehaiverData::instance() {
    if (!Slot()) Slot() = std::make_unique<PlayerBehaiverData>();
    return *Slot();
}

void PlayerBehaiverData::Reset() { Slot().reset(); }

std::string PlayerBehaiverData::NewGuid() {
    static std::mt19937_64 gen{std::random_device{}()};
    const uint64_t a = gen(), b = gen();
    unsigned char bytes[16];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(a >> (8 * i));
        bytes[8 + i] = static_cast<unsigned char>(b >> (8 * i));
    }
    // Only the top bits are overwritten and the rest stay random: 0xab in byte 6 becomes 0x4b, and
    // 0xff in byte 8 becomes 0xbf.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

void PlayerBehaiverData::Init() {
    UserPayDatas.Clear();
    PlayerLoginDatas.Clear();
    OldUserPayDatas.Clear();
    if (SQLite3Operate* db = Archive()) {
        if (auto rows = db->SelectArrayT<PlayerPayData>()) {
            for (auto& row : *rows) UserPayDatas.TryAdd(row->Guid, row);
        }
        if (auto rows = db->SelectArrayT<PlayerLoginData>()) {
            for (auto& row : *rows) PlayerLoginDatas.TryAdd(row->DayTime, row);
        }
        if (db->TableExists("UserPayData")) {
            if (auto rows = db->SelectArrayT<UserPayData>()) {
                for (auto& row : *rows) OldUserPayDatas.TryAdd(row->UIndex, row);
            }
        }
    }
    // Runs after the load because it looks for today in PlayerLoginDatas; before the load, a
    // restart on the same day would add a second row.
    PlayerLogin();
}

void PlayerBehaiverData::PlayerLogin() {
    const std::string day = ServerDay();
    // The day text is the key, so several starts or resumes on one server day count once in
    // GetPlayerLoginDays.
    if (PlayerLoginDatas.Contains(day)) return;
    auto login = std::make_shared<PlayerLoginData>();
    login->SetTodayTime(day);
    PlayerLoginDatas.TryAdd(day, login);
    if (SQLite3Operate* db = Archive()) db->InsertT(*login);
}

std::shared_ptr<PlayerPayData> PlayerBehaiverData::UserBuy(const std::string& productId, int price) {
    auto pay = std::make_shared<PlayerPayData>(NewGuid(), productId, price, "unknown", 1, GameManager::ServerTime());
    // Only a payment that entered the map is inserted; the upload below happens in either case.
    if (UserPayDatas.TryAdd(pay->Guid, pay)) {
        if (SQLite3Operate* db = Archive()) db->InsertT(*pay);
    }
    AccountApi::Current().UploadPayment(*pay);
    return pay;
}

void PlayerBehaiverData::SyncFirebaseData(const PayMap* pds) {
    // The map and the table are emptied before the null check, so a null argument leaves no
    // current payments; OldUserPayDatas is not touched.
    UserPayDatas.Clear();
    SQLite3Operate* db = Archive();
    if (db) db->DeleteAllT<PlayerPayData>();
    if (!pds) return;
    for (const auto& [guid, record] : *pds) {
        if (!record) continue;
        // A copy, so the state change below does not reach the caller's record.
        auto copy = std::make_shared<PlayerPayData>(*record);
        if (copy->OrderState == 0) copy->OrderState = 3;
        if (!UserPayDatas.TryAdd(copy->Guid, copy)) continue;
        if (db) db->InsertT(*copy);
    }
}

bool PlayerBehaiverData::PlayerHasPay() const { return !UserPayDatas.empty() || !OldUserPayDatas.empty(); }

// Adds current and older payments in cents: 499 and 199 give 698. GetPlayerPayTimes, by contrast,
// counts the current ones only.
int PlayerBehaiverData::PlayerCost() const {
    int cents = 0;
    for (const auto& [guid, pay] : UserPayDatas) cents += pay->UsCents;
    for (const auto& [index, pay] : OldUserPayDatas) cents += pay->UsCents;
    return cents;
}

std::optional<std::string> PlayerBehaiverData::GetPlayerLastPayTime() const {
    // Stepping back from the end of an empty map would be undefined, so this check comes first;
    // older payments are not considered.
    if (UserPayDatas.empty()) return std::nullopt;
    const auto* last = &*std::prev(UserPayDatas.end());
    return last->second->PayTime;
}

std::optional<engine::DateTime> PlayerBehaiverData::GetPlayerLastPayDate() const {
    const std::optional<std::string> text = GetPlayerLastPayTime();
    engine::DateTime when;
    if (!text || !engine::DateTimeFormat::TryParseExact(*text, "yyyy-MM-dd", when)) return std::nullopt;
    return when;
}

}  // namespace lexora
