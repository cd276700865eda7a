/*
 * Stands between a downloaded record and its module, and converts the pre-check record to and from
 * JSON. TakeRemoteData has to run before UseRemoteData, because the refusal it stores decides
 * which of the module's two answers is called.
 */
#include "framework/sync/SyncHelperBase.h"

#include "engine/Debug.h"

namespace lexora {

void SyncHelperBase::TakeRemoteData(const nlohmann::json* data) {
    // An absent node has no ranges to break, so it also clears an earlier refusal.
    const std::optional<std::string> problem = data ? CloudRangeProblem(*data, RemoteRanges()) : std::nullopt;
    remoteRefused_ = problem.has_value();
    if (problem) {
        engine::Debug::LogError("FirebaseSyncManager The cloud record " + moudle() + " is refused, out of range: " + *problem);
        return;
    }
    OnRetrievalRemoteData(data);
}

void SyncHelperBase::UseRemoteData() {
    if (remoteRefused_) {
        OnComfirmUseLocalData();
    } else {
        OnComfirmUseRemoteData();
    }
}

namespace {
// Numbers convert among themselves, so 2.0 fills an int field with 2, while the string "5" leaves
// it as it was.
template <class T>
void Take(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->template get<std::string>();
    } else {
        if (it->is_number()) field = it->template get<T>();
    }
}
}  // namespace

void to_json(nlohmann::json& j, const PreCheckSyncData& d) {
    j = {{PreCheckSyncData::KEY_GLOBAL_VERSION, d.GlobalVersion},
         {PreCheckSyncData::KEY_MODULE_VERSION, d.ModuleVersion},
         {PreCheckSyncData::KEY_DEVICE, d.Device},
         {PreCheckSyncData::KEY_APP_VER, d.AppVer}};
}

void from_json(const nlohmann::json& j, PreCheckSyncData& d) {
    // Reset first, so a reused object keeps nothing from its former content.
    d = PreCheckSyncData();
    if (!j.is_object()) return;
    Take(j, PreCheckSyncData::KEY_GLOBAL_VERSION, d.GlobalVersion);
    Take(j, PreCheckSyncData::KEY_MODULE_VERSION, d.ModuleVersion);
    Take(j, PreCheckSyncData::KEY_DEVICE, d.Device);
    Take(j, PreCheckSyncData::KEY_APP_VER, d.AppVer);
}

}  // namespace lexora
