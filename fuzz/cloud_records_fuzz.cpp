// Fuzzes the cloud copy of the archive as the sync reads it: the input (after the first byte) is the
// user's cloud document, each module's record taken by every registered sync module and the daily
// levels' module; with the first byte odd the player then chooses the cloud's copy, so every module
// writes its record into the local archive. Afterwards every module still builds its local record for
// the upload. Whatever the document, no module may throw or crash the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "meta/profile/ThemeManager.h"
#include "framework/sync/SyncHelperBase.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "online/sync/UserBase.h"
#include "support/FuzzEngine.h"

namespace {

using namespace lexora;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    DataManager::Instance()->Init();
    ThemeManager::Instance()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    // As the cloud database's reply is read.
    const nlohmann::json root = nlohmann::json::parse(in.rest, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return 0;

    std::vector<std::unique_ptr<SyncHelperBase>> helpers = SyncModuleRegistry::CreateHelpers();
    if (auto daily = SyncModuleRegistry::CreateDaily()) helpers.push_back(std::move(daily));
    for (auto& helper : helpers) {
        auto node = root.find(helper->moudle());
        helper->TakeRemoteData(node == root.end() ? nullptr : &*node);
    }
    if (in.selector & 1) {
        UPlayerPrefs::SaveBatch batch;
        for (auto& helper : helpers) helper->UseRemoteData();
    }
    for (auto& helper : helpers) helper->GetLocalSyncData().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A single value as the cloud keeps it.
    if (root.contains("value") && root["value"].is_string()) CloudValueOf(root["value"].get<std::string>());
    return 0;
}
