/*
 * Fills a two-column page from two user records and hands the player's pick to a callback. Opening
 * turns the page parameter into the cloud record, reads the local one and writes both row by row.
 * The click handlers bound in OnAwake only call `action`, which Init sets; closing the page and
 * applying the choice are left to that callback.
 */
#include "online/UISyncUserBaseChoose.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/core/ReportSink.h"
#include "app/helpers/ThemeCatalog.h"
#include "meta/achievements/AchievementsApi.h"
#include "online/SyncPageWidgets.h"
#include "online/sync/UserBase.h"

namespace lexora {

namespace {

// One numeric row: the larger value red, the other black (both black when equal).
void ShowRow(engine::GameObject* page, const std::string& row, int cloudValue, int localValue) {
    using W = SyncPageWidgets;
    // With cloud 12 and local 9 the left text is a red 12 and the right one a black 9.
    W::Show(page, "Panel/EventLeft/" + row, std::to_string(cloudValue), cloudValue > localValue ? W::kRed : W::kBlack);
    W::Show(page, "Panel/EventRight/" + row, std::to_string(localValue), localValue > cloudValue ? W::kRed : W::kBlack);
}

}  // namespace

void UISyncUserBaseChoose::OnAwake() {
    // The click callbacks hold a handle, not a bare `this`, so a click after the page is gone does
    // nothing.
    engine::Handle<UISyncUserBaseChoose> self(this);
    SyncPageWidgets::BindClick(this, "Panel/EventRight/Button", [self] {
        if (self) self->OnclickLocal();
    });
    SyncPageWidgets::BindClick(this, "Panel/EventLeft/Button", [self] {
        if (self) self->OnclickCloud();
    });
}

void UISyncUserBaseChoose::OnBeginOpen(bool) {
    // A parameter of neither accepted form leaves this record as constructed, and the page still
    // opens with its values.
    UserBase cloud;
    if (const UserBase* record = pageParam.As<UserBase>()) {
        cloud = *record;
    } else if (const nlohmann::json* json = pageParam.As<nlohmann::json>(); json && json->is_object()) {
        cloud = json->get<UserBase>();
    }
    const UserBase local = UserBaseSyncHelper::GetLocalData();
    engine::GameObject* page = gameObject();
    ShowRow(page, "Level", SyncPageWidgets::LevelNumber(cloud.Level), SyncPageWidgets::LevelNumber(local.Level));
    ShowRow(page, "Daily", cloud.Daily, local.Daily);
    ShowRow(page, "Coin", cloud.Coin, local.Coin);
    // The counts have different sources: the cloud's is looked up from its raw level, not the
    // LevelNumber shown above, the local one is the length of its theme list.
    ShowRow(page, "Themes", ThemeCatalog::Current().GetRemoteThemeCount(cloud.Level), static_cast<int>(local.Theme.size()));
    SyncPageWidgets::Show(page, "Panel/EventLeft/Date", cloud.Date, SyncPageWidgets::kBlack);
    SyncPageWidgets::Show(page, "Panel/EventRight/Date", local.Date, SyncPageWidgets::kBlack);
    // Login days and medals: the achievements' cloud module beside the local achievements.
    AchievementsApi& achievements = AchievementsApi::Current();
    ShowRow(page, "TotalLogins", achievements.RemoteLoginDays(), achievements.MissionLoginDays());
    ShowRow(page, "BadgeNumber", achievements.RemoteMedalCount(), static_cast<int>(achievements.OwnedMedalIds().size()));
    ReportSink::Current().LogCustomEvent("synchronize_popup", {});
}

void UISyncUserBaseChoose::OnclickLocal() {
    if (action) action(true);
}

void UISyncUserBaseChoose::OnclickCloud() {
    if (action) action(false);
}

}  // namespace lexora
