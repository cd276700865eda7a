// The profile's managers over the packaged databases: the features registered (the item kinds of the
// avatars, frames and name effects), the server clock at 15 January 2027 08:00 UTC, and helpers that read
// the stored preferences and the queued cloud user-record fields.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "data/archive/UPlayerPrefs.h"
#include "support/PackagedDataFixture.h"
#include "main/FeatureRegistration.h"
#include "meta/profile/HeadFrameManager.h"
#include "meta/profile/HeadIconManager.h"
#include "meta/profile/ProfileRegistration.h"
#include "framework/sync/FirebaseSyncManager.h"

namespace lexora::testing {

class ProfileTest : public PackagedDataTest {
protected:
    ProfileTest() {
        SetServerTime(Utc(2027, 1, 15, 8));
    }
    static engine::DateTime Utc(int y, int mo, int d, int h = 0) { return engine::DateTime(y, mo, d, h, 0, 0, 0, engine::DateTimeKind::Utc); }
    HeadIconManager& Icons() { return *HeadIconManager::Instance(); }
    HeadFrameManager& FrameTasks() { return *HeadFrameManager::Instance(); }
    static nlohmann::json Pref(const char* key) { return nlohmann::json::parse(UPlayerPrefs::GetString(key, "null"), nullptr, false); }
    // The values queued for a field of the cloud user record, oldest first.
    static std::vector<std::string> CloudField(const std::string& key) {
        std::vector<std::string> out;
        FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance();
        if (!sync) return out;
        for (const UploadData& upload : sync->uploadQueue()) {
            if (upload.data.is_object() && upload.data.contains(key) && upload.data[key].is_string()) out.push_back(upload.data[key].get<std::string>());
        }
        return out;
    }
};

}  // namespace lexora::testing
