/*
 * Enters the chapter map, the tutorial pages, their helper components and the replay pop-up in the
 * component registry, so that they can be found by text name. Classes registered with PageBase as
 * their base are pages; UIGuideSwipeWord and UIGuidePropFly are registered without a base. The
 * three prop tutorials share one helper because they expose the same field.
 */
#include "home/MapGuideRegistration.h"

#include "app/helpers/LocalizationAdapter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/UIGuidePages.h"
#include "home/UIGuideProps.h"
#include "home/UIGuideSwipe.h"
#include "home/UIMap.h"
#include "home/UIMapReplayPopup.h"

namespace lexora {

namespace {

// T must derive from PageBase and have a member G of exactly this handle type, otherwise the
// instantiation does not compile. The field is registered under the text "G".
template <class T>
void RegisterPropTutorial(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name).template Base<PageBase>().template Field<engine::Handle<LocalizationHowToPlayAdapter>>("G", &T::G);
}

}  // namespace

void RegisterMapAndGuides() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIMap>("UIMap").Base<PageBase>();
    registry.Register<UIGuideSwipe>("UIGuideSwipe")
        .Base<PageBase>();
    registry.Register<UIGuideSwipeWord>("UIGuideSwipeWord");
    RegisterPropTutorial<UIGuideHint>(registry, "UIGuideHint");
    RegisterPropTutorial<UIGuideShuffle>(registry, "UIGuideShuffle");
    RegisterPropTutorial<UIGuideSpyglass>(registry, "UIGuideSpyglass");
    registry.Register<UIGuidePropFly>("UIGuidePropFly");
    registry.Register<UIGuideBee>("UIGuideBee").Base<PageBase>();
    registry.Register<UIGuideExtraWord>("UIGuideExtraWord").Base<PageBase>();
    registry.Register<UIGuideInfoChangeName>("UIGuideInfoChangeName").Base<PageBase>();
    registry.Register<UIGuideShop>("UIGuideShop").Base<PageBase>();
    registry.Register<UIMapReplayPopup>("UIMapReplayPopup")
        .Base<PageBase>();
}

}  // namespace lexora
