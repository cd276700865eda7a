/*
 * Answers the profile questions of other folders by forwarding them to the avatar, frame, name
 * effect and recommendation managers and to the theme catalogue. It keeps no state, so each answer
 * reflects the managers at the time of the call. Most of the work here is translation: numeric
 * frame ids become text, and missing data becomes an empty optional. The functions that draw names
 * and heads on widgets are in ProfileInfoName.cpp.
 */
#include "meta/profile/ProfileService.h"

#include "app/helpers/ThemeCatalog.h"
#include "meta/profile/AppRecommend.h"
#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "meta/profile/HeadFrameManager.h"
#include "meta/profile/HeadIconManager.h"
#include "meta/profile/HeadViews.h"
#include "meta/profile/NickNameManager.h"
#include "ui/framework/pages/PageFactory.h"

namespace lexora {

namespace {

constexpr const char* kHeadTemplate = "UI/Tournament/UIHead";

}  // namespace

// The node gets the player's head: its own UIHead, or one made from the head template on first use.
void ProfileService::RefreshHead(engine::GameObject* head) {
    if (!head) return;
    UIHead* view = head->GetComponent<UIHead>();
    if (!view) view = head->GetComponentInChildren<UIHead>(true);
    if (!view) {
        // The new head is made under the given node, where the child lookup above can find it on
        // the next refresh instead of adding a second one.
        engine::GameObject* made = ResourcesManager::Instance()->Instantiate(kHeadTemplate, head, true);
        // If the template cannot be made, the view stays null and the node is left without a head.
        view = made ? made->GetComponent<UIHead>() : nullptr;
    }
    if (view) view->Refresh();
}

// The home page's theme slider comes with the theme pages.
std::optional<ProfileApi::ThemeProgress> ProfileService::GetThemeProgress(int level) {
    // Tested before the catalogue is asked: without the theme page there is no progress to show,
    // whatever the level.
    if (!PageFactory::HasPage("UITheme")) return std::nullopt;
    // Past the last common theme every theme of the main levels is owned: the bar draws full.
    if (ThemeCatalog::Current().IsPastLastCommonTheme(level)) return ProfileApi::ThemeProgress{1, 1, true};
    // Two types share this name. Inside the class the plain name means the interface's nested one,
    // so the catalogue's needs the lexora:: prefix and is copied over field by field.
    const lexora::ThemeProgress p = ThemeCatalog::Current().GetThemeProgress(level);
    return ProfileApi::ThemeProgress{p.maxProgress, p.currentProgress, p.allMainLevelThemeUnlocked};
}

bool ProfileService::IsHeadIcon(int id) { return HeadIconManager::Instance()->IsHeadIcon(id); }

std::optional<ProfileApi::ChipProgress> ProfileService::HeadIconChips(int headIconId) {
    const HeadIconInfo* icon = HeadIconManager::Instance()->GetHeadIconInfo(headIconId);
    // No result means an unknown avatar, which differs from a known one without chips: that gives
    // 0 of its needed count.
    if (!icon) return std::nullopt;
    return ChipProgress{icon->currentChipCount(), icon->needChipCount};
}

std::optional<ProfileApi::ChipProgress> ProfileService::FrameChips(int frameId) {
    HeadFrameManager* frames = HeadFrameManager::Instance();
    const std::string id = std::to_string(frameId);
    const TaskInfoCell* task = frames->FindTask(id);
    // A frame can be earned by other kinds of task, whose counts are not chips. Those give no
    // result, so that their progress is not shown as chips.
    if (!task || task->taskType != HeadFrameTaskType::E_CHIP) return std::nullopt;
    // With 3 of 10 chips collected, this gives have 3 and need 10.
    return ChipProgress{frames->GetCompleteNumByFrameID(id), frames->GetTargetNumByFrameID(id)};
}

void ProfileService::WearHeadIcon(int headIconId) { HeadIconManager::Instance()->WearHeadIcon(headIconId); }

void ProfileService::UnlockAvatars(const std::vector<int>& headIconIds, bool miniGame) {
    // The entry type tells the manager which kind of event the avatars came from; the unlocking
    // call is the same for both.
    HeadIconManager::Instance()->UnlockAvatar(headIconIds, miniGame ? PortraitEnterType::mini_Game : PortraitEnterType::normal);
}

void ProfileService::RequestNameEffects(const std::vector<std::string>& userIds) { NickNameManager::Instance()->RequestEffects(userIds); }

int ProfileService::NameEffect(const std::string& userId) { return NickNameManager::Instance()->GetNickNameEffect(userId); }

// True as soon as the manager's list has one row.
bool ProfileService::HasRecommendItems() { return !AppRecommendManager::Instance()->GetRecommendItems().empty(); }

void ProfileService::ClearNameEffect() { NickNameManager::Instance()->ClearRemoteData(); }

bool ProfileService::IsHeadFrameChip(int id) { return HeadFrameManager::Instance()->IsHeadFrameChip(id); }

bool ProfileService::IsHeadIconChip(int id) { return HeadIconManager::Instance()->IsHeadIconChip(id); }

// The frame manager takes text ids, so frame 5 is worn as "5".
void ProfileService::WearHeadFrame(int frameId) { HeadFrameManager::Instance()->WearHeadFrame(std::to_string(frameId)); }

// Loaded by the head views' own helper, with no need of the frame manager.
std::shared_ptr<engine::Sprite> ProfileService::HeadFramePicture(int frameId) { return headviews::LoadHeadFrame(frameId); }

}  // namespace lexora
