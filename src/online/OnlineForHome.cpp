#include "online/OnlineForHome.h"

#include "online/FbManager.h"
#include "online/GameAuthManager.h"
#include "online/ServerConfigManager.h"
#include "online/sync/FirebaseSyncManager.h"
#include "online/sync/SyncModuleRegistry.h"
#include "online/sync/UserBase.h"

namespace lexora {

bool OnlineForHome::IsFbHadLogin() { return FbManager::Instance()->IsFbHadLogin(); }

void OnlineForHome::StartLogin2() { GameAuthManager::Instance()->StartLogin2(); }

bool OnlineForHome::GetConfigSuccess() { return ServerConfigManager::GetConfigSuccess; }

bool OnlineForHome::GetChampionshipConfigSuccess() { return ServerConfigManager::GetChampionshipConfigSuccess; }

void OnlineForHome::GetServerChampionshipConfig() { ServerConfigManager::GetServerChampionshipConfig(); }

bool OnlineForHome::IsShowATTInHomePage() { return GameAuthManager::Instance()->IsShowATTInHomePage(); }

bool OnlineForHome::CanOpenRankList() { return ServerConfigManager::CanOpenRankList(); }

std::string OnlineForHome::RankMinVersion() { return ServerConfigManager::rankMinVersion(); }

void OnlineForHome::UpdateUserRecordField(const std::string& path, const std::string& value) {
    FirebaseSyncManager::Instance()->UpdateOrAddRecordWithOneString(FirebaseRemoteMoudleName::USER_DATA, path, CloudValueOf(value));
}

}  // namespace lexora
