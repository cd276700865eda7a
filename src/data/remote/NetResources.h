// Remote resources: data files that can be replaced after release. For each resource and app version
// the cloud database holds a published file name, an open switch and a download address; a per-player
// whitelist opens every resource while the switch is off. DownloadResource asks whether a file newer
// than the one in use is published and open for this player, downloads it into a folder of the data
// folder and records its name, so the callers open it from then on.
//
// Outside input is checked before it touches a path: a published name must be a plain file name
// (letters, digits, ".", "_", "-", at most 128, no "..") that is not the player's archive, and the file
// must land inside its download folder, or the download is refused. The download address must be https
// (or this machine); when the address record also carries the file's SHA-256 ("sha256"), a download
// that does not match it is refused. Only an explicit true whitelists a player.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "engine/Routine.h"

namespace lexora {

enum class ResourceID {
    StaticDB = 10,
    LevelMap = 11,
    LevelMapBritish = 12,
    LevelConfig = 13,
    LevelConfigBritish = 14,
    ADConfig = 15,
    IAPConfig = 16,
    CodeFix = 17,
    EndlessLevelConfig = 18,
    StaticDBB = 19,
    TileGameLevelMap = 20,
    TileGame3DLevelMap = 21,
    ADConfigB = 22,
    LevelConfigB = 23,
    LevelMapB = 24,
};

class NetResources {
public:
    static constexpr float kCloudReadTimeout = 1.5f;
    // The setting with the cloud database's REST address (used when no back end is installed).
    static constexpr const char* CloudDatabaseSetting = "CloudDatabaseUrl";
    static constexpr const char* DownloadTimeoutSetting = "DownloadTimeoutSeconds";
    // The largest download taken, in MiB (256 unless set); a larger one is refused with a log line.
    static constexpr const char* DownloadMaxBytesSetting = "DownloadMaxMiB";
    static constexpr int kDefaultDownloadMaxMiB = 256;
    // Checks a downloaded file (at its temporary path) before it replaces the one in use; false refuses
    // it (the check logs why).
    using Validator = std::function<bool(const std::string& path)>;

    // "StaticDB".
    static std::string ResourceName(ResourceID id);
    // "LocalResourceName" + the app version.
    static std::string LOCAL_RESOURCE_NAME_KEY();
    // "clientConfig/android/" + the version's digits, and the open switch, address and whitelist paths.
    static std::string NET_RESOURCE_NAME_PATH();
    static std::string NET_RESOURCE_OPEN_STATE_PATH();
    static std::string NET_RESOURCE_URL_PATH();
    static std::string WHITE_NAME_LIST_PATH() { return "clientConfigdeviceID/android/"; }

    static std::string GetLocalResourceName(ResourceID id);
    static void SetLocalResourceName(ResourceID id, const std::string& name);
    // The SHA-256 of the recorded download, as it was downloaded and checked ("" when none is known).
    static std::string GetLocalResourceDigest(ResourceID id);
    static void SetLocalResource(ResourceID id, const std::string& name, const std::string& digest);
    // Forgets the recorded download: the packaged copy is used again.
    static void ForgetLocalResource(ResourceID id);
    // The bound of the setting (in MiB) in bytes.
    static size_t MaxBytes(const char* setting, int defaultMiB);

    // Starts the download; later exactly one callback runs (none when the routine's host goes):
    // pOnSuccess with the full path of the stored file, or pOnFaulted. The folder is relative to the
    // data folder and ends in "/". The file is streamed to a temporary file (bounded by the setting
    // "DownloadMaxMiB"), checked by the validator when one is given, then put in place and recorded
    // with its digest.
    static void DownloadResource(ResourceID pResourceID, const std::string& pTargetFolderPath,
                                 std::function<void(const std::string&)> pOnSuccess, std::function<void()> pOnFaulted,
                                 Validator validate = nullptr);
    // Reads the cloud value at the path: pOnSuccess with it, or pOnFaulted after a failed read, an absent
    // value or the time-out (seconds of the frame clock; a later completion is ignored).
    static engine::Routine GetFirebaseValue(std::string path, std::function<void(const nlohmann::json&)> pOnSuccess,
                                            std::function<void()> pOnFaulted, float timeOut);
    // GET of the file with the time-out of the setting "DownloadTimeoutSeconds" (120 when unset): (false,
    // nothing) on a connection or HTTP error, else (true, the body).
    static engine::Routine DownLoadFileTask(std::string url, std::function<void(bool, const std::vector<uint8_t>&)> callback);

    // The full path where a published name is stored, or none when the name or folder is refused.
    static std::optional<std::string> TargetPath(const std::string& folder, const std::string& name);

private:
    static engine::Routine DownloadRoutine(ResourceID id, std::string folder, std::function<void(const std::string&)> onSuccess,
                                           std::function<void()> onFaulted, Validator validate);
};

// The scene object the downloads run on.
class NetResourcesHost : public MonoSingleton<NetResourcesHost> {};

}  // namespace lexora
