/*
 * Hooks the wheel into the component registry, the profile and the item grants. RegisterWheel
 * registers the page and widget components by name, installs the object that answers the profile's
 * questions, ties the free-spin item to the manager and adds the driver commands. The profile
 * object and the grant handler hold no wheel state: they ask for the WheelManager singleton each
 * time they are called. InitWheel is a separate step that initialises the manager itself.
 */
#include "meta/passes/wheel/WheelRegistration.h"

#include <memory>

#include "app/items/ItemGrantTable.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "meta/passes/wheel/UIProgressRewards.h"
#include "meta/passes/wheel/WheelDriverCommands.h"
#include "meta/passes/wheel/WheelManager.h"
#include "meta/passes/wheel/WheelPages.h"
#include "meta/profile/ProfileApi.h"
#include "ui/framework/widgets/UIGifPlayer.h"

namespace lexora {

namespace {

void RegisterComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<UIProgressRewardsTips>("UIProgressRewardsTips")
        .Method("Hide", &UIProgressRewardsTips::Hide);
    r.Register<UIProgressRewardsBox>("UIProgressRewardsBox");
    r.Register<UIProgressRewards>("UIProgressRewards");
    r.Register<UIWheelPropItem>("UIWheelPropItem");
    r.Register<UIWheelChipProgress>("UIWheelChipProgress");
    r.Register<UIWheel>("UIWheel")
        .Base<PageBase>();
    r.Register<UIWheelBegin>("UIWheelBegin")
        .Base<PageBase>();
    r.Register<UIWheelBuy>("UIWheelBuy")
        .Base<PageBase>();
    r.Register<UIWheelEntry>("UIWheelEntry");
}

// The profile's frame hint asks the wheel's open stage and chip.
class WheelForProfile : public ProfileWheelApi {
public:
    bool IsOpenStage() override { return WheelManager::Instance()->IsOpenStage(); }
    int ChipID() override { return WheelManager::Instance()->ChipID(); }
};

}  // namespace

void RegisterWheel() {
    RegisterComponents();
    ProfileWheelApi::Install(std::make_shared<WheelForProfile>());
    // The whole count goes over in one call, so a grant of 3 becomes a single
    // AddLevelFreeCount(3).
    ItemGrantTable::RegisterId(WheelManager::kFreeSpinItem, [](const ItemGrant& grant) { WheelManager::Instance()->AddLevelFreeCount(grant.count); });
    AddWheelDriverCommands();
}

void InitWheel() { WheelManager::Instance()->Init(); }

}  // namespace lexora
