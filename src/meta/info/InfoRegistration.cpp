/*
 * Plugs the info feature into the game: the badge tab's data class goes to the tab factory, the
 * page components to the component registry by name, and the info command to the driver.
 */
#include "meta/info/InfoRegistration.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "meta/info/BadgeCasePage.h"
#include "meta/info/BadgeCasePages.h"
#include "meta/info/InfoDriverCommands.h"
#include "meta/info/UIInfo.h"
#include "meta/info/UIInfoNew.h"

namespace lexora {

namespace {

constexpr int kBadgeFunction = 10;  // E_MedalAchivement

}  // namespace

void UnregisterInfo() {
}

void RegisterInfo() {
    InfoPageFactory::Register(kBadgeFunction, [](std::shared_ptr<const InfoSubtubConfig> row) -> std::unique_ptr<InfoSubtubDataBase> {
        return std::make_unique<BadgeSubtubData>(std::move(row));
    });
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIInfoNew>("UIInfoNew").Base<PageBase>();
    registry.Register<UIInfo>(UIInfo::kPageName).Base<PageBase>();
    // No PageBase here, unlike its neighbours: it is a sub-page that the info page hosts, not a
    // page of its own.
    registry.Register<BadgeCasePage>("BadgeCasePage");
    registry.Register<UIBadgeCase>("UIBadgeCase").Base<PageBase>();
    registry.Register<UIBadgeCaseNew>("UIBadgeCaseNew").Base<PageBase>();
    AddInfoDriverCommands();
}

}  // namespace lexora
