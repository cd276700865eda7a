// The contract every cloud module meets: a record type (public fields = its JSON keys in the cloud, a
// module version VerCode, 1 unless it says otherwise) and a helper that builds the record from the
// local archive, takes the downloaded one and writes it back. The sync manager treats all helpers alike.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "framework/sync/CloudRanges.h"

namespace lexora {

// Base of every cloud record type.
struct SyncDataBase {
    static constexpr int VerCode = 1;
};

class SyncHelperBase {
public:
    virtual ~SyncHelperBase() = default;
    // The module's node name under the user path and its key in the pre-check module list.
    const std::string& moudle() const { return moudle_; }
    // The module version this build writes.
    int ver() const { return ver_; }

    // The whole user tree was downloaded: the module's node, or null when the node is absent.
    virtual void OnRetrievalRemoteData(const nlohmann::json* data) = 0;
    // The cloud data was chosen: write the downloaded record into the local archive.
    virtual void OnComfirmUseRemoteData() = 0;
    // The local data was chosen: queue the local record.
    virtual void OnComfirmUseLocalData() = 0;
    // The cloud has no pre-check record yet: queue the local record.
    virtual void OnFirstUploadToRemote() = 0;
    // The whole local record, as its cloud JSON.
    virtual nlohmann::json GetLocalSyncData() = 0;
    // The ranges of the record's numbers. The sync manager refuses a downloaded record with a number
    // outside them whole: it never reaches the module, and choosing the cloud keeps (and uploads) the
    // module's local record.
    virtual std::vector<CloudRange> RemoteRanges() const { return {}; }

    // The sync manager's entry points: the module's node of the downloaded tree (null when absent) is
    // checked against RemoteRanges and, unless refused (logged), handed to OnRetrievalRemoteData; the
    // cloud chosen, a module whose record was refused keeps its local record (OnComfirmUseLocalData).
    void TakeRemoteData(const nlohmann::json* data);
    void UseRemoteData();
    // The last downloaded record was refused.
    bool RemoteRefused() const { return remoteRefused_; }

protected:
    SyncHelperBase(std::string moudle, int ver) : moudle_(std::move(moudle)), ver_(ver) {}

private:
    std::string moudle_;
    int ver_;
    bool remoteRefused_ = false;
};

// The pre-check record beside the modules: the writer's global version, "name:version" pairs joined by
// ";", the device that owns the data and the writer's app version.
struct PreCheckSyncData {
    static constexpr const char* KEY_GLOBAL_VERSION = "GlobalVersion";
    static constexpr const char* KEY_MODULE_VERSION = "ModuleVersion";
    static constexpr const char* KEY_DEVICE = "Device";
    static constexpr const char* KEY_APP_VER = "AppVer";
    int GlobalVersion = 0;
    std::string ModuleVersion;
    std::string Device;
    std::string AppVer;
};
void to_json(nlohmann::json& j, const PreCheckSyncData& d);
// Tolerant: a missing key or one of another type keeps its default.
void from_json(const nlohmann::json& j, PreCheckSyncData& d);

enum class UploadDataType {
    RawJson = 0,     // data replaces the node at key
    Dictionary = 1,  // each entry replaces the child key + "/" + name; other children stay
    OneString = 2,   // data (one value) replaces the node at key
};

// One queued cloud write: the local global version when it was made, what to write, where below the
// user path ("UserData", "PreCheck", "UserData/BuyIap/<guid>") and how.
struct UploadData {
    int version = 0;
    nlohmann::json data;
    std::string key;
    UploadDataType type = UploadDataType::RawJson;
};

}  // namespace lexora
