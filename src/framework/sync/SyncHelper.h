// The default module helper over a record type T (public fields = JSON keys, to_json/from_json, a
// VerCode through SyncDataBase): the downloaded record converted tolerantly (a node that does not fit
// keeps T's defaults), a missing node answered with the local record queued whole, and local uploads
// queued whole through the sync manager. A module overrides LocalRecord and OnComfirmUseRemoteData.
#pragma once

#include <stdexcept>

#include "engine/Debug.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "framework/sync/SyncHelperBase.h"

namespace lexora {

template <class T>
class SyncHelper : public SyncHelperBase {
public:
    explicit SyncHelper(const std::string& name) : SyncHelperBase(Checked(name), T::VerCode) {}

    void OnRetrievalRemoteData(const nlohmann::json* data) override {
        remoteData = T();
        if (!data) {
            remoteData = LocalRecord();
            InsertLocalToDB();
            return;
        }
        try {
            remoteData = data->template get<T>();
        } catch (const std::exception& e) {
            engine::Debug::LogWarning("The cloud record of " + moudle() + " does not fit, defaults kept: " + e.what());
        }
    }
    void OnComfirmUseRemoteData() override {}
    void OnComfirmUseLocalData() override { InsertLocalToDB(); }
    void OnFirstUploadToRemote() override { InsertLocalToDB(); }
    nlohmann::json GetLocalSyncData() override { return LocalRecord(); }
    // The whole local record, built from the local archive.
    virtual T LocalRecord() { return T(); }
    void InsertLocalToDB() { FirebaseSyncManager::Instance()->InsertTableToDB(moudle(), GetLocalSyncData()); }

    std::optional<T> remoteData;

private:
    static const std::string& Checked(const std::string& name) {
        if (name.empty()) throw std::invalid_argument("SyncHelper name can not be nullOrEmpty!");
        return name;
    }
};

}  // namespace lexora
