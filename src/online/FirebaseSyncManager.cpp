/*
 * Collects archive values for the cloud user record in an in-memory queue, one QueuedRecord per
 * call. It only appends to queued; nothing here sends or empties it.
 */
#include "online/FirebaseSyncManager.h"

#include <algorithm>

#include "engine/Clock.h"

namespace lexora {

const std::vector<std::string>& FirebaseSyncManager::UserBaseKeys() {
    static const std::vector<std::string> keys = {
        "Level", "Daily", "Coin", "Theme", "Date", "Shuffle", "Hint", "Spyglass", "FrameCoin", "BuyIap",
        "UserType", "InstallDay", "IceBreakFlag", "CrownCup", "TourHighestScore", "HeadFrameJson",
        "HeadIconJson", "EndlessLevelIndex", "MainLevelOnLastTrigerEndless", "ClaimedWelcomeGift"};
    return keys;
}

// The version rises for every key, even one that is then not queued; keepLocal is set only for a
// key that is.
void FirebaseSyncManager::UploadLocalUserBaseData(const std::string& key, const std::string& value) {
    ++localVersion;
    const auto& keys = UserBaseKeys();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return;
    keepLocal = true;
    queued.push_back({"UserData", {{"Date", engine::Clock::LocalNow().ToString()}, {key, value}}});
}

// Leaves localVersion and keepLocal as they are, unlike UploadLocalUserBaseData.
void FirebaseSyncManager::InsertIapData(const std::string& key, const std::string& recordJson) {
    queued.push_back({"UserData", {{"BuyIap/" + key, recordJson}}});
}

}  // namespace lexora
