// The achievements' answers to the badge case views of the info page: owned-medal records, the case tree,
// medal views and the badge detail pop-up.
#include "meta/achievements/AchievementsService.h"

#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/ui/BadgeDetail.h"
#include "meta/achievements/ui/UIBadgeShow.h"
#include "meta/achievements/ui/UIMedal.h"
#include "engine/GameObject.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

// An empty answer means either no manager or no such medal owned; the caller cannot tell which.
std::optional<MedalOwned> AchievementsService::GetMedalOwned(int id) {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    return m ? m->GetMedalOwned(id) : std::nullopt;
}

std::vector<MedalOwned> AchievementsService::GetOwnMedals() {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    return m ? m->GetOwnMedals() : std::vector<MedalOwned>{};
}

std::vector<badge::Case> AchievementsService::BadgeCaseTree(size_t maxCases) { return badge::BuildTree(badge::ReadCaseRows(), maxCases); }

// Hands out the game object instead of the UIMedal component, so callers need not know that type;
// RefreshMedalView finds the component again from the object.
engine::GameObject* AchievementsService::CreateMedalView(int id, int count, engine::GameObject* parent, const AssetOwner& owner) {
    UIMedal* medal = UIMedal::CreateMedal(id, count, parent, owner);
    return medal ? medal->gameObject() : nullptr;
}

// A null view, or one without a UIMedal, is left alone.
void AchievementsService::RefreshMedalView(engine::GameObject* view, int count, const std::string& extral) {
    UIMedal* medal = view ? view->GetComponent<UIMedal>() : nullptr;
    if (!medal) return;
    medal->SetText(extral);
    medal->Refresh(count);
}

// The pop-up shows the values of the record passed in, without asking the manager for the current
// ones. The final false marks an opening by request; the master rewards pass true and queue the
// page with AddOpenTask instead of opening it directly.
void AchievementsService::OpenBadgeDetail(const MedalOwned& medal) {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return;
    pages->OpenUI(UIBadgeShow::kPageName, UIBadeDetailData(medal.Id, badge::PickTimes(medal.PickTime), medal.Extral, medal.Count, false));
}

}  // namespace lexora
