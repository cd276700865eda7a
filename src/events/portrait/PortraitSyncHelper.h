// The portrait event's cloud module "PortraitData": one value, "portraitDataJson", the record's JSON
// text. Every save uploads it; choosing the cloud copy hands it to the manager, which checks it first.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "online/sync/SyncHelperBase.h"

namespace lexora {

struct PortraitSyncData : SyncDataBase {
    static constexpr int VerCode = 1;
    static constexpr const char* KEY_PORTRAITDATA = "portraitDataJson";
    std::string portraitDataJson;
};

class PortraitSyncHelper : public SyncHelperBase {
public:
    static constexpr const char* kModule = "PortraitData";

    PortraitSyncHelper();

    void OnRetrievalRemoteData(const nlohmann::json* data) override;
    void OnComfirmUseRemoteData() override;
    void OnComfirmUseLocalData() override;
    void OnFirstUploadToRemote() override;
    // {"portraitDataJson": the stored record text}; null when no record was ever saved.
    nlohmann::json GetLocalSyncData() override;
    // Queues the upload of one save's text at "PortraitData/portraitDataJson".
    static void UpdatePortraitData(const std::string& json);

    PortraitSyncData remoteData;

private:
    void InsertLocalToDB();
};

}  // namespace lexora
