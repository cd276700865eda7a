/*
 * Holds one server grant in the preferences until the player claims it, then pays it out into the
 * game's archive. Init reloads the held grant and posts the request; OnReply filters the answer,
 * saves it as unclaimed and queues the claim page; Claim runs Apply and marks the grant. Two lists
 * of claim keys keep a grant from being paid twice, one in the preferences and one in the archive,
 * the latter written together with the grant. The archive comes first and the preferences follow,
 * so Init can recognise a game that ended between the two.
 */
#include "meta/gifts/CompensateManager.h"

#include <algorithm>
#include <cmath>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/ThemeCatalog.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Split.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/competition/CompetitionApi.h"
#include "online/AccountApi.h"
#include "framework/net/NetAPI.h"
#include "platform/HttpClient.h"
#include "platform/NativeBridge.h"
#include "shop/ShopApi.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

// A decimal number rounded to the nearest integer, halves to even; 0 (logged) for a text that is none.
int RoundedNumber(const std::string& text) {
    // Infinite, NaN and out-of-bounds values become 0 before the cast, because converting a double
    // that int cannot hold is undefined. In the default rounding mode "2.5" gives 2 and "3.5"
    // gives 4. An item count, level or crown amount of 0 is then turned away in Apply.
    const double value = CommonMethod::TryParseDouble(text);
    if (!std::isfinite(value) || value > 2e9 || value < -2e9) return 0;
    return static_cast<int>(std::nearbyint(value));
}

int PlainInt(const std::string& text) { return CommonMethod::TryParseInt(text); }

// The sign is tested first, so zero and negative ids never reach the type lookup.
bool KnownItem(int id) { return id > 0 && CommonMethod::GetItemType(id) != ItemType::None; }

std::vector<std::string> KeysOf(const std::string& text) {
    // The parse is told not to throw: damaged text gives a discarded value, which is no array, so
    // the list comes back empty. Empty text is read as "[]" because the archive lookup uses "" as
    // its default.
    const nlohmann::json keys = nlohmann::json::parse(text.empty() ? std::string("[]") : text, nullptr, false);
    std::vector<std::string> list;
    if (!keys.is_array()) return list;
    for (const auto& key : keys) {
        if (key.is_string()) list.push_back(key.get<std::string>());
    }
    return list;
}

std::vector<std::string> ClaimedKeys() { return KeysOf(UPlayerPrefs::GetString(CompensateManager::kClaimedKeys, "[]")); }

// The claims whose grant reached the archive (its key-value table), noted in the grant's transaction.
std::vector<std::string> AppliedKeys() {
    // With no data manager there is no archive to ask, and the check against double payment rests
    // on the preferences' list alone.
    DataManager* data = DataManager::CurrentInstance();
    return data ? KeysOf(data->GetString(CompensateManager::kAppliedKeys, "")) : std::vector<std::string>{};
}

bool Contains(const std::vector<std::string>& keys, const std::string& key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

}  // namespace

void CompensateManager::Init() {
    // The held grant is loaded before the request goes out, because OnReply compares the answer
    // with this member and IsNeedGive reads it rather than the preference.
    m_compensateArchiveCache = GetCompensateArchiveCache();
    // A claim whose grant was committed before the game ended, but not the preferences that mark it.
    if (IsNeedGive() && Contains(AppliedKeys(), m_compensateArchiveCache->compensateData.ClaimKey())) {
        Log::Warning("CompensateManager: the held compensation was paid before the game ended; marked claimed");
        MarkClaimed(m_compensateArchiveCache->compensateData);
    }
    const std::string url = ConfigData::FunctionURL(kFunction);
    // Giving up here, or at the https check below, leaves the held grant as it is, so it can still
    // be claimed without a server.
    if (url.find("://") == std::string::npos) {
        Log::Info("CompensateManager: no server address; no compensation is asked");
        return;
    }
    // The reply grants goods: it is taken only over https or from this machine.
    if (!platform::HttpClient::SecureOrLoopback(url)) {
        Log::Error("CompensateManager: the compensation is asked only over https, not from " + url);
        return;
    }
    NetAPI::PostForm(
        url, {{NetAPI::PARAM_NAME_DEVICEID, platform::NativeBridge::GetUserId()}}, [](const std::string& body) {
            // The reply comes later, so the manager is looked up again instead of being captured;
            // if it is gone by then, the body is dropped.
            if (CompensateManager* manager = CompensateManager::CurrentInstance()) manager->OnReply(body);
        },
        [](const std::string& error) { Log::Error("CompensateManager: the request failed: " + error); }, 0);
}

void CompensateManager::OnReply(const std::string& body) {
    const ServerCompensateData data = ParseServerCompensateData(body);
    // A body that is not a JSON object parses to code -1 and leaves here like any other non-zero
    // code, with the held grant unchanged.
    if (data.code != 0) return;
    if (WasClaimed(data)) {
        Log::Error("CompensateManager: the server sent a compensation already claimed; nothing is paid again");
        return;
    }
    // The whole record is compared, not just its claim key. The same grant still waiting is
    // neither saved nor queued again, while a different one goes on to replace it, as there is a
    // single slot.
    if (IsNeedGive() && m_compensateArchiveCache->compensateData == data) return;
    SaveCompensateArchiveCache(data, false);
    // A reply after the home page opened: the claim page waits for the home page, as its opening check
    // would queue it.
    if (PageManager* pages = PageManager::CurrentInstance()) pages->AddOpenTask("UICompensateGift", PageParam(data), "UIHomePage", -1);
}

std::optional<CompensateArchiveCache> CompensateManager::GetCompensateArchiveCache() const {
    const std::string text = UPlayerPrefs::GetString(kCacheKey, "");
    // A preference that was never written and one that does not read both end as none, which
    // IsNeedGive takes as nothing waiting; only the second is logged.
    if (text.empty()) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::Error("CompensateManager: the held compensation does not read: " + text);
        return std::nullopt;
    }
    return j.get<CompensateArchiveCache>();
}

CompensateArchiveCache CompensateManager::SaveCompensateArchiveCache(const ServerCompensateData& data, bool isRewardSuccess) {
    // The data is copied into a new cache before the member is replaced. Init depends on this,
    // since it passes a reference into the very member assigned on the next line.
    CompensateArchiveCache cache{data, isRewardSuccess};
    m_compensateArchiveCache = cache;
    UPlayerPrefs::SetString(kCacheKey, nlohmann::json(cache).dump());
    return cache;
}

bool CompensateManager::IsNeedGive() const {
    return m_compensateArchiveCache && m_compensateArchiveCache->compensateData.code == 0 && !m_compensateArchiveCache->isRewardSuccess;
}

bool CompensateManager::WasClaimed(const ServerCompensateData& data) const {
    // Either list is enough. The archive's list also covers a grant that was committed while the
    // preferences were still unmarked.
    return Contains(ClaimedKeys(), data.ClaimKey()) || Contains(AppliedKeys(), data.ClaimKey());
}

void CompensateManager::MarkClaimed(const ServerCompensateData& data) {
    std::vector<std::string> keys = ClaimedKeys();
    keys.push_back(data.ClaimKey());
    // The key list and the cache's claimed flag are written under one batch, as both describe the
    // same claim: the key stops a repeated answer, the flag stops the page from being offered
    // again.
    UPlayerPrefs::SaveBatch together;
    UPlayerPrefs::SetString(kClaimedKeys, nlohmann::json(keys).dump());
    SaveCompensateArchiveCache(data, true);
}

std::optional<CompensationApplied> CompensateManager::Claim() {
    if (!IsNeedGive()) return std::nullopt;
    // A copy is taken because MarkClaimed replaces the held cache, while the data is still needed
    // afterwards for the acknowledgement.
    const ServerCompensateData data = m_compensateArchiveCache->compensateData;
    CompensationApplied applied;
    if (Contains(AppliedKeys(), data.ClaimKey())) {
        Log::Error("CompensateManager: the held compensation was paid already; nothing is paid again");
    } else {
        // The grant and the note of the claim it paid are one archive transaction: a game ended before
        // it leaves the claim waiting, and after it the note keeps a second claim from paying again.
        DataManager* archive = DataManager::CurrentInstance();
        // The batch ends with this block, before MarkClaimed runs. Marking the preferences first
        // would lose the grant if the game ended before the archive had it.
        SQLite3Batch batch(archive ? archive->LocalSQLite3Operate.get() : nullptr);
        applied = Apply(data);
        if (archive) {
            std::vector<std::string> keys = AppliedKeys();
            keys.push_back(data.ClaimKey());
            archive->SetString(kAppliedKeys, nlohmann::json(keys).dump());
        }
    }
    // Both paths arrive here. A grant found already paid is marked as well, and the caller then
    // gets a result with empty lists rather than none.
    MarkClaimed(data);
    UPlayerPrefs::Save();
    // A grant without a server id has nothing to acknowledge. The local marks are saved by now, so
    // a failed post is only logged and the claim stands.
    if (!data.grantId.empty()) {
        const std::string url = ConfigData::FunctionURL(kAckFunction);
        if (platform::HttpClient::SecureOrLoopback(url)) {
            NetAPI::PostForm(
                url,
                {{NetAPI::PARAM_NAME_DEVICEID, platform::NativeBridge::GetUserId()},
                 {"grantId", data.grantId},
                 {"sessionToken", AccountApi::Current().SessionToken()}},
                [](const std::string&) {}, [](const std::string& error) { Log::Error("CompensateManager: the claim's acknowledgement failed: " + error); },
                0);
        }
    }
    return applied;
}

std::vector<PropLocalData> CompensateManager::CompensateParsePropString(const std::string& ids, const std::string& counts, char separator) {
    std::vector<PropLocalData> items;
    if (ids.empty() || counts.empty()) return items;
    const std::vector<std::string> idParts = engine::SplitStringsUnlessEmpty(ids, separator), countParts = engine::SplitStringsUnlessEmpty(counts, separator);
    // Ids and counts pair up by position: "101&102" with "5&3" gives 101 x 5 and 102 x 3. With
    // "101&102" and "5" nothing is returned, since a missing count could shift the others onto
    // wrong ids.
    if (idParts.size() != countParts.size()) {
        Log::Error("ParsePropString: Lenght not match!");
        return items;
    }
    for (size_t i = 0; i < idParts.size(); ++i) items.emplace_back(RoundedNumber(idParts[i]), RoundedNumber(countParts[i]));
    return items;
}

std::vector<int> CompensateManager::CompensateTryParseListInt(const std::string& text, char separator) {
    std::vector<int> list;
    for (const std::string& part : engine::SplitStringsUnlessEmpty(text, separator)) list.push_back(RoundedNumber(part));
    return list;
}

std::vector<MedalOwned> CompensateManager::ParseMedalOwnedString(const std::string& ids, const std::string& counts,
                                                                 const std::string& extras, char separator) {
    std::vector<MedalOwned> medals;
    if (ids.empty() || counts.empty() || extras.empty()) return medals;
    const auto idParts = engine::SplitStringsUnlessEmpty(ids, separator), countParts = engine::SplitStringsUnlessEmpty(counts, separator), extraParts = engine::SplitStringsUnlessEmpty(extras, separator);
    // All three lists must have the same length, so one missing extra value drops every medal of
    // the grant. An empty extras text has already returned above.
    if (idParts.size() != countParts.size() || idParts.size() != extraParts.size()) {
        Log::Error("ParseMedalOwnedString: Lenght not match!");
        return medals;
    }
    // The time is read once, so all medals of one grant carry the same moment.
    const std::string now = GameManager::ServerTime().ToString();
    for (size_t i = 0; i < idParts.size(); ++i) {
        medals.emplace_back(RoundedNumber(idParts[i]), RoundedNumber(countParts[i]), now, std::to_string(RoundedNumber(extraParts[i])));
    }
    return medals;
}

CompensationApplied CompensateManager::Apply(const ServerCompensateData& data) {
    CompensationApplied applied;
    // Each part below is checked and applied by itself, so a refused one does not hold back the
    // rest. Without a loaded player neither the main level nor the endless position moves.
    PlayerData* player = DataManager::Player.get();

    // Items: known ids with counts in bounds only.
    std::vector<PropLocalData> items;
    for (const PropLocalData& item : CompensateParsePropString(data.porpID, data.count, '&')) {
        // The limit itself is allowed: a count of 1000000 passes and 1000001 is refused, and only
        // that entry is left out.
        if (!KnownItem(item.Id) || item.Count <= 0 || item.Count > kMaxCount) {
            Log::Error("CompensateManager: item " + std::to_string(item.Id) + " x " + std::to_string(item.Count) + " refused");
            continue;
        }
        items.push_back(item);
    }
    if (!items.empty()) CommonMethod::AddItems(items, PropFrom::Compensate, true, true, true, "", "", true, 0, false);

    // Main level (a level number), up to the server's highest.
    int level = 0;
    if (!data.LeveNum.empty()) {
        level = RoundedNumber(data.LeveNum);
        const int highest = AccountApi::Current().MainLevelMax();
        // With a highest level of 500, a grant of 600 is logged and skips nothing. A highest of 0
        // or less means the limit is unknown, and then no level is accepted. Otherwise the player
        // moves only forward, to a level above the latest one.
        if (level > 0 && highest > 0 && level > highest) {
            Log::Error("CompensateManager: level " + std::to_string(level) + " is past the server's highest " + std::to_string(highest) +
                       "; no skip");
        } else if (level > 0 && highest <= 0) {
            Log::Error("CompensateManager: the server's highest level is not known; no skip to " + std::to_string(level));
        } else if (player && level > 0 && CommonMethod::GetLatestLevelNumber() < level) {
            player->SkipLevel(level, false, true);
            applied.levelSkipped = true;
        }
    }

    // Endless position.
    if (!data.EndlessLevelIndex.empty() && player) {
        const int index = PlainInt(data.EndlessLevelIndex);
        // The endless position never moves back: at 40, a grant of 35 changes nothing and adds no
        // display entry, while 50 is set and shown.
        if (index > 0 && player->EndlessLevelIndex < index) {
            player->SetEndlessLevelIndex(index, true);
            applied.display.emplace_back(kEndlessEntry, index);
        }
    }

    // Themes: the last listed that was not owned ends up current.
    applied.themes = CompensateTryParseListInt(data.themeID, '&');
    for (int theme : applied.themes) {
        if (ThemeCatalog::Current().IsThemeID(theme)) ThemeCatalog::Current().UnlockTheme(theme, true);
    }

    // Segment.
    if (!data.tagId.empty()) ShopApi::Current().CompensateUserTag(RoundedNumber(data.tagId));

    // Medals: merged by the achievements with their extra values (known medals, counts in range only).
    applied.medals = ParseMedalOwnedString(data.badgeID, data.badgeNum, data.badgeExtral, '&');
    std::vector<MedalOwned> medals;
    for (const MedalOwned& medal : applied.medals) {
        // The bounds are those of the items. The filtered copy is what the achievements receive.
        if (KnownItem(medal.Id) && medal.Count > 0 && medal.Count <= kMaxCount) medals.push_back(medal);
    }
    AchievementsApi::Current().CompensateMedal(medals);

    // Crown points.
    int points = 0;
    if (!data.themeNum.empty()) {
        points = RoundedNumber(data.themeNum);
        if (points > 0 && points <= kMaxCount) {
            CompetitionApi::Current().DoRewardCrownPoint(points, true);
        } else {
            // Clearing the amount keeps refused points off the reward page, since the entry below
            // is added only above 0.
            points = 0;
        }
    }

    if (level > 0) applied.display.emplace_back(kLevelEntry, level);
    if (points > 0) applied.display.emplace_back(kCrownEntry, points);

    // Head frame.
    if (!data.frameID.empty()) {
        const int frame = PlainInt(data.frameID);
        // A frame sent without a count stands for one. The type check then keeps an ordinary item
        // id from being granted through this field.
        const int count = data.frameNum.empty() ? 1 : PlainInt(data.frameNum);
        if (frame > 0 && count > 0 && count <= kMaxCount && CommonMethod::GetItemType(frame) == ItemType::HeadFrame) {
            CommonMethod::AddItem({.id = frame, .count = count, .from = PropFrom::Compensate});
            applied.display.emplace_back(frame, count);
        }
    }
    // Items go last, so the page's entries run: endless index, level, crown points, frame, items.
    for (const PropLocalData& item : items) applied.display.push_back(item);
    return applied;
}

}  // namespace lexora
