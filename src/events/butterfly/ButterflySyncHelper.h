// The butterfly collection's cloud module "ButterflyData": the whole record is every scene's saved
// record under "Butterflies", keyed by the scene id in decimal digits (each with its butterfly array as
// text and an empty "ButterflyList"). Choosing the cloud copy replaces the local records, but only
// once the whole copy has been checked.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "framework/sync/SyncHelperBase.h"

namespace lexora {

class ButterflySyncHelper : public SyncHelperBase {
public:
    static constexpr const char* kModule = "ButterflyData";
    static constexpr int VerCode = 1;

    ButterflySyncHelper();

    void OnRetrievalRemoteData(const nlohmann::json* data) override;
    void OnComfirmUseRemoteData() override;
    void OnComfirmUseLocalData() override;
    void OnFirstUploadToRemote() override;
    nlohmann::json GetLocalSyncData() override;
    // The whole local record with its keys in their order.
    static nlohmann::ordered_json LocalRecord();

    // The downloaded record, kept until the player chooses.
    std::optional<nlohmann::json> remoteData;

private:
    void InsertLocalToDB();
};

}  // namespace lexora
