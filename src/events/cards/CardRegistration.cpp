/*
 * Connects the card event to the rest of the game at start-up. RegisterCards hands the shared
 * tables callbacks that fetch the managers when they are called, so registering does not itself
 * read configuration or player data. InitCollectionEvent is the separate later step that loads the
 * configuration and subscribes to the activity scheduler, which needs the activity kind registered
 * here to build the event's instances.
 */
#include "events/cards/CardRegistration.h"

#include <memory>

#include "app/core/FeatureGates.h"
#include "app/core/Log.h"
#include "app/items/ItemGrantTable.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CardCollectionService.h"
#include "events/cards/CardDriverCommands.h"
#include "events/cards/CollectionEventManager.h"
#include "events/cards/CollectionEventEntry.h"
#include "events/cards/DrawCardPanel.h"
#include "events/cards/UICollectionEventGuides.h"
#include "events/cards/UICollectionEventExchange.h"
#include "events/cards/UICollectionEventMain.h"
#include "events/cards/UICollectionEventTheme.h"
#include "framework/activities/ActivityKinds.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/messages/Popup.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

void RegisterComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<CardItem>("CollectionCardItem");
    r.Register<DrawCardPanel>("DrawCardPanel");
    r.Register<CollectionItem>("CollectionItem");
    r.Register<UICollectionEventMain>("UICollectionEventMain")
        .Base<PageBase>();
    // Registers one guide page with the three fields the guides share. The typed member pointers
    // convert a field inherited from a base class into a member of G, so Field sees the page's own
    // type. G cannot be deduced from the name, hence the explicit operator() calls below; the
    // result is returned so that a page can add a field of its own, as the stage reward guide
    // does.
    auto guide = [&r]<class G>(const char* name) {
        engine::Handle<engine::GameObject> G::*mask = &G::maskPos;
        engine::Handle<engine::GameObject> G::*arrow = &G::arrowPos;
        engine::Handle<engine::Button> G::*button = &G::maskButton;
        return r.Register<G>(name).template Base<PageBase>().Field("maskPos", mask).Field("arrowPos", arrow).Field("maskButton", button);
    };
    guide.operator()<UICollectionEventGuideActivityOpen>("UICollectionEventGuideActivityOpen");
    guide.operator()<UICollectionEventGuideHelp>("UICollectionEventGuideHelp");
    guide.operator()<UICollectionEventGuideStageReward>("UICollectionEventGuideStageReward")
        .Field("descriptionText", &UICollectionEventGuideStageReward::descriptionText);
    guide.operator()<UICollectionEventGuideStarExchange>("UICollectionEventGuideStarExchange");
    r.Register<CollectionEventThemePanel>("CollectionEventThemePanel");
    r.Register<UICollectionEventTheme>("UICollectionEventTheme")
        .Base<PageBase>();
    r.Register<UICollectionEventExchange>("UICollectionEventExchange")
        .Base<PageBase>();
    r.Register<UICollectionEventHelp>("UICollectionEventHelp")
        .Base<PageBase>();
}

}  // namespace

void UnregisterCards() {
}

void RegisterCards() {
    CardCollectionApi::Install(std::make_shared<CardCollectionService>());
    ActivityKind kind = ActivityKind::FromRow<CollectionEventOpenConfig>(
        [](const CollectionEventOpenConfig& row) -> std::shared_ptr<IActivity> { return std::make_shared<CollectionEventActivity>(row); });
    ActivityKinds::Register(ActivityName::CollectionEvent, std::move(kind));
    // Card packs are not plain counted items: the card manager turns a grant into packs and files
    // them under the grant's gain id, so that id has to reach it unchanged.
    ItemGrantTable::RegisterKind(ItemType::CollectionEvent_CardPack, [](const ItemGrant& grant) {
        CardCollectionManager::Instance()->GrantPacks(grant.id, grant.count, grant.gainId);
    });
    ItemGrantTable::SetGainIdSource([](bool forceGetCard) { return CardCollectionManager::Instance()->GenerateGainId(forceGetCard); });
    ItemGrantTable::SetCardPackRefusal([](int itemId) { return CardCollectionManager::Instance()->PackRefusal(itemId); });
    // The gate is a callback and not a stored value, because collecting starts and ends with the
    // level, the network, the schedule and the player's progress.
    FeatureGates::Register(FeatureGate::CardEventCollecting, [] { return CollectionEventManager::Instance()->IsInCollecting(); });
    RegisterComponents();
    AddCardDriverCommands();
}

void InitCollectionEvent() {
    // Unreadable card configuration leaves the event closed; the rest of the start-up goes on.
    try {
        // Init throws when the card atlas is missing. It subscribes to the scheduler as its last
        // step, so on a first start a throw leaves the manager without an activity, and IsOpening
        // answers false.
        CollectionEventManager::Instance()->Init();
    } catch (const std::exception& e) {
        Log::Error(std::string("Card collection not started: ") + e.what());
    }
}

}  // namespace lexora
