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

template <class T>
void RegisterPropTutorial(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name).template Base<PageBase>().template Field<engine::Handle<LocalizationHowToPlayAdapter>>("G", &T::G);
}

}  // namespace

void RegisterMapAndGuides() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIMap>("UIMap").Base<PageBase>();
    registry.Register<UIGuideSwipe>("UIGuideSwipe")
        .Base<PageBase>()
        .Field("word1", &UIGuideSwipe::word1)
        .Field("text1", &UIGuideSwipe::text1)
        .Field("word2", &UIGuideSwipe::word2)
        .Field("text2", &UIGuideSwipe::text2)
        .Field("word1B", &UIGuideSwipe::word1B)
        .Field("word2B", &UIGuideSwipe::word2B)
        .Field("text1B", &UIGuideSwipe::text1B)
        .Field("text2B", &UIGuideSwipe::text2B)
        .Field("text3", &UIGuideSwipe::text3)
        .Field("gotItButton", &UIGuideSwipe::gotItButton)
        .Field("shadow", &UIGuideSwipe::shadow);
    registry.Register<UIGuideSwipeWord>("UIGuideSwipeWord")
        .Field("word", &UIGuideSwipeWord::word)
        .Field("wordStartCellX", &UIGuideSwipeWord::wordStartCellX)
        .Field("wordStartCellY", &UIGuideSwipeWord::wordStartCellY)
        .Field("wordEndCellX", &UIGuideSwipeWord::wordEndCellX)
        .Field("wordEndCellY", &UIGuideSwipeWord::wordEndCellY);
    RegisterPropTutorial<UIGuideHint>(registry, "UIGuideHint");
    RegisterPropTutorial<UIGuideShuffle>(registry, "UIGuideShuffle");
    RegisterPropTutorial<UIGuideSpyglass>(registry, "UIGuideSpyglass");
    registry.Register<UIGuidePropFly>("UIGuidePropFly")
        .Field("guideProp", &UIGuidePropFly::guideProp)
        .Field("guidePropImage", &UIGuidePropFly::guidePropImage)
        .Field("HintSprites", &UIGuidePropFly::HintSprites)
        .Field("BoomParticleSystem", &UIGuidePropFly::BoomParticleSystem);
    registry.Register<UIGuideBee>("UIGuideBee").Base<PageBase>().Field("closeBtn", &UIGuideBee::closeBtn);
    registry.Register<UIGuideExtraWord>("UIGuideExtraWord").Base<PageBase>();
    registry.Register<UIGuideInfoChangeName>("UIGuideInfoChangeName").Base<PageBase>();
    registry.Register<UIGuideShop>("UIGuideShop").Base<PageBase>();
    registry.Register<UIMapReplayPopup>("UIMapReplayPopup")
        .Base<PageBase>()
        .Field("closeBtn", &UIMapReplayPopup::closeBtn)
        .Field("confirmBtn", &UIMapReplayPopup::confirmBtn)
        .Field("titleText", &UIMapReplayPopup::titleText)
        .Field("describe", &UIMapReplayPopup::describe)
        .Field("confirmText", &UIMapReplayPopup::confirmText)
        .Field("repeatPlayCost", &UIMapReplayPopup::repeatPlayCost)
        .Field("animator", &UIMapReplayPopup::animator);
}

}  // namespace lexora
