/*
 * Keeps its own copies of two configuration tables and answers lookups from them by scanning for
 * an id. The constructor fills the copies and then listens for the database event, whose handler
 * fills them again. Dispose ends the listening, so it has to run before the object goes away.
 */
#include "app/helpers/ConstantData.h"

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "platform/NativeBridge.h"

namespace lexora {

ConstantData::ConstantData() {
    RefreshConstantConfigs();
    EventDispatcher::AddEventListener(EventKey::E_LOADED_ONLINE_DB, this, &ConstantData::OnLoadedOnlineDb);
}

// The listener was registered with this object's address, so it is removed before the base class
// disposes of the singleton.
void ConstantData::Dispose() {
    EventDispatcher::RemoveEventListener(EventKey::E_LOADED_ONLINE_DB, this, &ConstantData::OnLoadedOnlineDb);
    Singleton::Dispose();
}

void ConstantData::OnLoadedOnlineDb() { RefreshConstantConfigs(); }

void ConstantData::RefreshConstantConfigs() {
    IConfigDatabase& db = ConfigDatabase::Current();
    mConstantConfigs = db.ConstantConfigs();
    mFunctionConfigs = db.FunctionConfigs();
}

std::string ConstantData::GetConstantData(ConstantID pConstantID) const {
    // The first row with the id wins; later duplicates are ignored.
    for (const auto& row : mConstantConfigs) {
        if (row.Id == static_cast<int>(pConstantID)) return row.Value;
    }
    return "";
}

int ConstantData::GetConstantDataInt(ConstantID pConstantID) const {
    std::string value = GetConstantData(pConstantID);
    // Tested before parsing, so that a stored "0" stays distinct from no value.
    if (value.empty()) return -1;
    return CommonMethod::TryParseInt(value);
}

// The pointer leads into mFunctionConfigs and is valid only until the next refresh replaces the
// rows.
const IConfigDatabase::FunctionRow* ConstantData::FindFunction(E_FunctionConfig pID) const {
    for (const auto& row : mFunctionConfigs) {
        if (row.ID == static_cast<int>(pID)) return &row;
    }
    return nullptr;
}

int ConstantData::GetFunctionUnlockLevel(E_FunctionConfig pID) const {
    const auto* row = FindFunction(pID);
    return row ? row->Level : 0;
}

bool ConstantData::IsFunctionOpen(E_FunctionConfig pID) const {
    const auto* row = FindFunction(pID);
    if (!row) return false;
    auto group = static_cast<UserGroup>(platform::NativeBridge::GetUserIDGroup());
    if (group == UserGroup::U_A) return row->A > 0;
    if (group == UserGroup::U_B) return row->B > 0;
    // A player in neither group gets the function closed, whatever the row says.
    return false;
}

}  // namespace lexora
