// The portrait collections' cloud modules, one value each holding the record's JSON text: the word-game
// event's "PortraitData" ("portraitDataJson") and the tile activity's copy's "PortraitMiniGameData"
// ("portraitMiniGameDataJson"). Every save uploads it; choosing the cloud copy hands it to the
// collection, which checks it before it stores it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "framework/sync/SyncHelperBase.h"

namespace lexora {

struct PortraitSyncData : SyncDataBase {
    static constexpr int VerCode = 1;
    static constexpr const char* KEY_PORTRAITDATA = "portraitDataJson";
    std::string portraitDataJson;
};

struct PortraitMiniGameSyncData : SyncDataBase {
    static constexpr const char* kModule = "PortraitMiniGameData";
    static constexpr int VerCode = 1;
    static constexpr const char* KEY_PORTRAITDATA = "portraitMiniGameDataJson";
    std::string portraitMiniGameDataJson;
};

class PortraitSyncHelper : public SyncHelperBase {
public:
    static constexpr const char* kModule = "PortraitData";

    // What tells the two modules apart: the module, its version, its value's name, the preference the
    // record lives in and the collection's restore.
    struct Module {
        const char* name;
        int verCode;
        const char* valueKey;
        const char* archiveKey;
        bool (*setData)(const std::string& json);
    };
    static const Module kNormal;

    explicit PortraitSyncHelper(const Module& module = kNormal);

    void OnRetrievalRemoteData(const nlohmann::json* data) override;
    void OnComfirmUseRemoteData() override;
    void OnComfirmUseLocalData() override;
    void OnFirstUploadToRemote() override;
    // {value name: the stored record text}; null when no record was ever saved.
    nlohmann::json GetLocalSyncData() override;
    // Queues the upload of one save's text at "PortraitData/portraitDataJson".
    static void UpdatePortraitData(const std::string& json);
    // Queues the upload of one save's text in a module's value.
    static void Upload(const Module& module, const std::string& json);

    // The remote record's text ("" when it holds none).
    PortraitSyncData remoteData;

private:
    void InsertLocalToDB();
    const Module& module_;
};

}  // namespace lexora
