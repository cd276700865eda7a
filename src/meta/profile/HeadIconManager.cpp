/*
 * Builds the avatar list from the built-in ids and the configuration rows, lays the saved states
 * and chip counts over it, then brings it into line with the icon the profile says is worn.
 * Unlocking, gaining chips and wearing change these records in memory and then write the whole set
 * back. The portrait events come in through one notice, which can both unlock avatars and put one
 * on. Lookups by id or chip use maps that are refilled with the list, so they find nothing until
 * the first rebuild.
 */
#include "meta/profile/HeadIconManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "events/portrait/PortraitApi.h"
#include "meta/profile/ProfileAccount.h"
#include "meta/profile/ProfileJson.h"

namespace lexora {

HeadIconManager::~HeadIconManager() { Dispose(); }

void HeadIconManager::Dispose() {
    // The flag makes a second call harmless to the listeners: the destructor calls Dispose again
    // after an explicit one.
    if (listening_) {
        EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &HeadIconManager::InitData);
        EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &HeadIconManager::InitData);
        EventDispatcher::RemoveEventListener(EventKey::E_PortraitItemStateChange, this, &HeadIconManager::OnPortraitItemStateChange);
        listening_ = false;
    }
    Singleton<HeadIconManager>::Dispose();
}

void HeadIconManager::Init() {
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &HeadIconManager::InitData);
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, this, &HeadIconManager::InitData);
        EventDispatcher::AddEventListener(EventKey::E_PortraitItemStateChange, this, &HeadIconManager::OnPortraitItemStateChange);
        // Portraits put on before now were worn then.
        appliedSerial_ = PortraitApi::Current().LastApplied().first;
        listening_ = true;
    }
    // Runs on every Init, even when the listeners are already in place, so a repeated Init is also
    // a rebuild.
    InitData();
}

void HeadIconManager::SetConfigRowsForTest(std::vector<PortraitConfig> rows) {
    AllConfigs_ = std::move(rows);
    testRows_ = true;
}

void HeadIconManager::InitData() {
    // Rows set by a test stay in place through later rebuilds.
    if (!testRows_) {
        AllConfigs_.clear();
        for (const auto& row : DataManager::Instance()->SelectConfigArrayT<PortraitConfig>({"headIconId"}, {">="}, {Value(0)}, {})) {
            AllConfigs_.push_back(*row);
        }
    }
    // Built-in icons go in before the rows, and that order decides duplicates: a row with
    // headIconId 3 would still be listed, but lookups by id 3 find the built-in one.
    all_.clear();
    for (int id : DEFAULT_HEAD_ICON_IDS) {
        HeadIconInfo icon;
        icon.PortraitID = id;
        icon.isDefault = true;
        icon.state = HeadIconState::Unlocked;
        all_.push_back(icon);
    }
    for (const PortraitConfig& row : AllConfigs_) {
        HeadIconInfo icon;
        icon.PortraitID = row.headIconId;
        icon.ChipID = row.chipId;
        icon.needChipCount = row.chipCount;
        icon.getWayDescription = row.sourceDescription;
        icon.ClassRate = row.portraitRarity;
        icon.isAnim = row.isAnim == 1;
        // Keeps the cast inside the range 0 to 4, so a row value of 7 is read as 4 and -2 as 0.
        icon.portraitEvent = static_cast<PortraitType>(std::clamp(row.isPortraitEvent, 0, 4));
        all_.push_back(icon);
    }
    // Must come after the last push_back and before the saved data is applied, because Find below
    // works from the positions stored here.
    Index();
    loaded_ = true;

    const std::string states = UPlayerPrefs::GetString(kStateKey, "");
    if (!states.empty()) {
        engine::Debug::Log("[HeadIconManager] LoadHeadIconStates: " + states);
        for (const auto& [id, value] : ReadIntObject(states, kStateKey)) {
            HeadIconInfo* icon = Find(id);
            // Saved ids that no longer have an avatar, and values outside the four states, are
            // ignored; the avatar keeps the state the rebuild gave it.
            if (!icon || value < 0 || value > 3) continue;
            icon->state = static_cast<HeadIconState>(value);
            // The saved choice is handed to the profile here, ahead of the read of the worn id
            // further down.
            if (icon->state == HeadIconState::Equiped) ProfileAccount::SetPreferHeadIcon(id);
        }
    }
    const std::string chips = UPlayerPrefs::GetString(kChipKey, "");
    if (!chips.empty()) {
        for (const auto& [id, value] : ReadIntObject(chips, kChipKey)) {
            // Only the count is restored; whether it suffices is checked when GainHeadIconChip
            // next adds to it.
            if (HeadIconInfo* icon = Find(id)) icon->storedChips = value;
        }
    }
    // Reconciles the list with the profile. With nothing saved and a worn id of 3, no icon is
    // Equiped yet, so the loop turns icon 3 from Unlocked to Equiped. An Equiped icon with another
    // id drops to Unlocked. The result stays in memory until the next save.
    const int worn = ProfileAccount::EquipedHeadIconId();
    auto firstWorn = std::find_if(all_.begin(), all_.end(), [](const HeadIconInfo& i) { return i.state == HeadIconState::Equiped; });
    if (firstWorn != all_.end() && firstWorn->PortraitID == worn) return;
    for (HeadIconInfo& icon : all_) {
        if (icon.PortraitID == worn) {
            icon.state = HeadIconState::Equiped;
        } else if (icon.state == HeadIconState::Equiped) {
            icon.state = HeadIconState::Unlocked;
        }
    }
}

// Since emplace keeps the first entry for a key, two avatars sharing a chip resolve to the one
// earlier in the list. The stored positions hold only while all_ is neither reordered nor resized.
void HeadIconManager::Index() {
    byId_.clear();
    chipsByChip_.clear();
    portraitByChip_.clear();
    for (size_t i = 0; i < all_.size(); ++i) {
        const HeadIconInfo& icon = all_[i];
        byId_.emplace(icon.PortraitID, i);
        if (icon.IsChips()) chipsByChip_.emplace(icon.ChipID, icon.PortraitID);
        if (icon.IsCollectedPortrait()) portraitByChip_.emplace(icon.ChipID, icon.PortraitID);
    }
}

HeadIconInfo* HeadIconManager::Find(int id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &all_[it->second];
}

const HeadIconInfo* HeadIconManager::GetHeadIconInfo(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &all_[it->second];
}

// Unknown ids are logged and skipped here, yet the full id list is still passed on to the portrait
// events. One save covers the whole call.
void HeadIconManager::UnlockAvatar(const std::vector<int>& ids, PortraitEnterType enterType) {
    for (int id : ids) {
        HeadIconInfo* icon = Find(id);
        if (!icon) {
            Log::Error("HeadIconManager.UnlockAvatar: ID not found : " + std::to_string(id));
            continue;
        }
        // The worn avatar stays worn: the saved and uploaded states always name one.
        if (icon->state != HeadIconState::Equiped) icon->state = HeadIconState::Unlocked;
    }
    // The states are already changed at this point, so if UnlockCompletePortraits ran again during
    // this call it would pass over these ids.
    PortraitApi::Current().CompleteAvatarChips(ids, enterType == PortraitEnterType::mini_Game);
    SaveHeadIconInfos();
}

// Takes chips only while the avatar is Locked; in a later state the call is logged and nothing is
// added. With 8 of 10 chips stored, a gain of 3 makes 11, the state becomes ToBeUnlock, and
// currentChipCount then reports 10.
void HeadIconManager::GainHeadIconChip(int id, int count) {
    HeadIconInfo* icon = Find(id);
    if (!icon || icon->state != HeadIconState::Locked) {
        Log::Error("HeadIconManager.GetHeadIconChip: ID not found : " + std::to_string(id));
        return;
    }
    icon->storedChips += count;
    if (icon->storedChips >= icon->needChipCount) icon->state = HeadIconState::ToBeUnlock;
    SaveHeadIconInfos();
}

// A portrait the portrait events put on (from their pages, or from the avatar list) becomes the head icon.
// Portraits the events completed unlock their avatars here (the events reach the profile only through
// this notice).
void HeadIconManager::OnPortraitItemStateChange() {
    // Unlocking comes before wearing: once worn, an avatar is Equiped, and UnlockCompletePortraits
    // would skip it, so its chips would not be completed through this path.
    UnlockCompletePortraits();
    const auto [serial, avatarId] = PortraitApi::Current().LastApplied();
    // An unchanged serial means no portrait was put on since the last notice, so a choice the
    // player made in between is not overridden. The serial is noted even if the avatar turns out
    // to be unknown, so that one is not tried again.
    if (serial == appliedSerial_) return;
    appliedSerial_ = serial;
    if (avatarId > 0 && IsHeadIcon(avatarId)) WearHeadIcon(avatarId);
}

void HeadIconManager::UnlockCompletePortraits() {
    for (const auto& [avatarId, miniGame] : PortraitApi::Current().CompletePortraitAvatars()) {
        const HeadIconInfo* icon = GetHeadIconInfo(avatarId);
        // Without this test each notice would save and upload again for portraits completed long
        // ago.
        if (icon && (icon->state == HeadIconState::Locked || icon->state == HeadIconState::ToBeUnlock)) {
            UnlockAvatar({avatarId}, miniGame ? PortraitEnterType::mini_Game : PortraitEnterType::normal);
        }
    }
}

// Equips the avatar and takes off the others in a single pass. The id must be in the list, as the
// portrait notice checks beforehand, because the pass takes off the worn avatar whether or not it
// meets the id.
void HeadIconManager::WearHeadIcon(int id) {
    bool passed = false;
    for (HeadIconInfo& icon : all_) {
        if (!passed && icon.PortraitID == id) {
            // Already worn, so the save and the upload are spared.
            if (icon.state == HeadIconState::Equiped) return;
            icon.state = HeadIconState::Equiped;
            ProfileAccount::SetPreferHeadIcon(id);
            passed = true;
            continue;
        }
        if (icon.state == HeadIconState::Equiped) icon.state = HeadIconState::Unlocked;
    }
    SaveHeadIconInfos();
}

void HeadIconManager::SaveHeadIconInfos() {
    nlohmann::ordered_json states = nlohmann::ordered_json::object();
    nlohmann::ordered_json chips = nlohmann::ordered_json::object();
    for (const HeadIconInfo& icon : all_) {
        // Built-in icons start each rebuild as Unlocked, so only a worn one needs storing. The
        // bounds have to match DEFAULT_HEAD_ICON_IDS.
        if (icon.PortraitID >= 1 && icon.PortraitID <= 10 && icon.state != HeadIconState::Equiped) continue;
        const std::string key = std::to_string(icon.PortraitID);
        // An avatar goes into one object at most. Avatar 25, Locked with 4 chips, is written as
        // 25:4 among the chips; once it is ToBeUnlock it is written as 25:1 among the states and
        // its count is dropped, since currentChipCount no longer reads storedChips. A Locked
        // avatar without chips is left out and comes back Locked by default.
        if (icon.state != HeadIconState::Locked) {
            states[key] = static_cast<int>(icon.state);
        } else if (icon.currentChipCount() >= 1) {
            chips[key] = icon.currentChipCount();
        }
    }
    const std::string stateText = states.dump();
    UPlayerPrefs::SetString(kStateKey, stateText);
    UPlayerPrefs::SetString(kChipKey, chips.dump());
    engine::Debug::Log("[HeadIconManager] SaveHeadIconInfos: " + stateText);
    // Only the states are uploaded; the chip counts go to the local preferences alone.
    ProfileAccount::UploadUserField(kCloudField, stateText);
}

// An avatar needing 10 with 4 stored lacks 6. Past Locked the answer is 0, and so it is for an
// unknown id, so 0 alone does not prove the avatar is unlocked.
int HeadIconManager::GetLackChipCount(int id) const {
    const HeadIconInfo* icon = GetHeadIconInfo(id);
    return icon ? icon->needChipCount - icon->currentChipCount() : 0;
}

int HeadIconManager::GetCurrentChipCount(int id) const {
    const HeadIconInfo* icon = GetHeadIconInfo(id);
    return icon ? icon->currentChipCount() : 0;
}

bool HeadIconManager::HaveIconTobeUnlocked() const {
    return std::any_of(all_.begin(), all_.end(), [](const HeadIconInfo& i) { return i.state == HeadIconState::ToBeUnlock; });
}

// The returned pointers lead into all_ and become invalid at the next InitData, so use them at
// once and do not store them.
template <class Pred>
std::vector<const HeadIconInfo*> HeadIconManager::Filter(Pred pred) const {
    std::vector<const HeadIconInfo*> out;
    for (const HeadIconInfo& icon : all_) {
        if (pred(icon)) out.push_back(&icon);
    }
    return out;
}

std::vector<const HeadIconInfo*> HeadIconManager::DefaultHeadIconInfos() const {
    return Filter([](const HeadIconInfo& i) { return i.isDefault; });
}
// These avatars also appear in one of the two reward lists, because IsReward tests the kind
// without looking at the chip count.
std::vector<const HeadIconInfo*> HeadIconManager::ChipsHeadIconInfos() const {
    return Filter([](const HeadIconInfo& i) { return i.IsChips(); });
}
std::vector<const HeadIconInfo*> HeadIconManager::RewardStaticHeadIconInfos() const {
    return Filter([](const HeadIconInfo& i) { return i.IsReward() && !i.isAnim; });
}
std::vector<const HeadIconInfo*> HeadIconManager::RewardDynamicHeadIconInfos() const {
    return Filter([](const HeadIconInfo& i) { return i.IsReward() && i.isAnim; });
}
std::vector<const HeadIconInfo*> HeadIconManager::CollectedPortraitEventHeadIconInfos() const {
    return Filter([](const HeadIconInfo& i) { return i.IsCollectedPortrait(); });
}
std::vector<const HeadIconInfo*> HeadIconManager::PortraitEventHeadIconInfos() const {
    return Filter([](const HeadIconInfo& i) { return i.portraitEvent == PortraitType::PortraitEvent; });
}
std::vector<const HeadIconInfo*> HeadIconManager::TileEventHeadIconInfos() const {
    return Filter([](const HeadIconInfo& i) { return i.portraitEvent == PortraitType::Tile; });
}
std::vector<const HeadIconInfo*> HeadIconManager::MtLuckEventHeadIconInfos() const {
    return Filter([](const HeadIconInfo& i) { return i.portraitEvent == PortraitType::MtLuckEvent; });
}

// The id tests ask the first avatar of the id, as the lists hold each id once.
bool HeadIconManager::IsDefaultHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->isDefault;
}
bool HeadIconManager::IsChipsHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->IsChips();
}
bool HeadIconManager::IsRewardStaticHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->IsReward() && !i->isAnim;
}
bool HeadIconManager::IsRewardDynamicHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->IsReward() && i->isAnim;
}
bool HeadIconManager::IsRewardHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->IsReward();
}
bool HeadIconManager::IsPortraitHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->portraitEvent == PortraitType::PortraitEvent;
}
bool HeadIconManager::IsTileHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->portraitEvent == PortraitType::Tile;
}
bool HeadIconManager::IsMtLuckEventHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->portraitEvent == PortraitType::MtLuckEvent;
}
bool HeadIconManager::IsMtLuckEventDynamicHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->portraitEvent == PortraitType::MtLuckEvent && i->isAnim;
}
bool HeadIconManager::IsCollectedPortraitEventHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->IsCollectedPortrait();
}
// The -1 comes from the row's portraitRarity, copied into ClassRate at the rebuild.
bool HeadIconManager::IsCollectedPortraitSpecialHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    return i && i->IsCollectedPortrait() && i->ClassRate == -1;
}
// Unlike the other id tests, this one logs an unknown id, so it suits ids already known to be
// avatars.
bool HeadIconManager::IsDynamicHeadIcon(int id) const {
    const HeadIconInfo* i = GetHeadIconInfo(id);
    if (!i) {
        Log::Error("Can not find HeadIcon , ID: " + std::to_string(id));
        return false;
    }
    return i->isAnim;
}

int HeadIconManager::GetPortraitIDByItemID(int itemId) {
    auto row = DataManager::Instance()->GetItemConfigById(itemId);
    return row ? row->OriginalId : -1;
}

// A chip without an avatar gives 0 and an error in the log; ask IsHeadIconChip first when the chip
// may be of another kind.
int HeadIconManager::GetHeadIconIDByChipID(int chip) const {
    auto it = chipsByChip_.find(chip);
    if (it != chipsByChip_.end()) return it->second;
    Log::Error(std::to_string(chip) + " is not a headicon chip id");
    return 0;
}

// Reads a different map from GetHeadIconIDByChipID, so a chip of a collected portrait is found
// only here.
int HeadIconManager::GetCollectedPortraitHeadIconIDByChipID(int chip) const {
    auto it = portraitByChip_.find(chip);
    if (it != portraitByChip_.end()) return it->second;
    Log::Error(std::to_string(chip) + " is not a headicon chip id");
    return 0;
}

// Copies a pointer to every avatar before searching, so its cost grows with the list, while
// IsHeadIcon does one hash lookup.
bool HeadIconManager::IsHeadIconByWalk(int id) const {
    const std::vector<const HeadIconInfo*> list = Filter([](const HeadIconInfo&) { return true; });
    return std::any_of(list.begin(), list.end(), [id](const HeadIconInfo* i) { return i->PortraitID == id; });
}

}  // namespace lexora
