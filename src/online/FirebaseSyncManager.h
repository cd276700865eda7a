// Cloud sync of the archive, module by module.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/Component.h"

namespace lexora {

class FirebaseSyncManager : public Singleton<FirebaseSyncManager> {
public:
    // The cloud user record's keys; values of other keys are not uploaded.
    static const std::vector<std::string>& UserBaseKeys();

    void Init(engine::Component* host) { initialized = true; }
    void StartUp() { started = true; }
    // Raises the local archive's version and queues the value for the module "UserData" when the key
    // is one of the cloud user record's.
    void UploadLocalUserBaseData(const std::string& key, const std::string& value);
    void InsertIapData(const std::string& key, const std::string& recordJson);

    struct QueuedRecord {
        std::string module;
        std::map<std::string, std::string> values;
    };
    std::vector<QueuedRecord> queued;
    int64_t localVersion = 0;
    bool keepLocal = false;
    bool initialized = false;
    bool started = false;
};

}  // namespace lexora
