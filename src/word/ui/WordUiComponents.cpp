/*
 * Fills the engine's component registry with the word game's view classes, each under a string
 * name, so that templates can refer to them by that name. One function makes all the entries in a
 * single pass, and each entry may add a base class and the handlers that can be reached by name.
 * It creates no component itself.
 */
#include "word/ui/WordUiComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/UIGifPlayer.h"
#include "word/ui/AnswerItem.h"
#include "word/ui/CollectItem.h"
#include "word/ui/ComboBGEffect.h"
#include "word/ui/DictionaryPage.h"
#include "word/ui/ExtraWordButton.h"
#include "word/ui/RewardPageBase.h"
#include "word/ui/TextBgAdapter.h"
#include "word/ui/UIBeeIcon.h"
#include "word/ui/UIComboEffects.h"
#include "word/ui/UiAnswerNew.h"
#include "word/ui/UiExtraWord.h"
#include "word/ui/UiGameMenu.h"
#include "word/ui/UIGameRewardNew.h"
#include "word/ui/UIProp.h"
#include "word/ui/UiGameReward.h"
#include "word/ui/UiGameSucceed.h"
#include "word/ui/UiHowToPlay.h"

namespace lexora {

void UnregisterWordUiComponents() {
}

void RegisterWordUiComponents() {
    // All entries go into the one shared registry instance, so the names must not collide with
    // those registered elsewhere.
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<DictionaryPage>("DictionaryPage").Base<PageBase>();
    // The strings are what templates go by, separate from the C++ identifiers: a member can be
    // renamed freely as long as its string stays. These two handlers are also attached in code by
    // UiHowToPlay::OnAwake.
    registry.Register<UiHowToPlay>("UiHowToPlay")
        .Base<PageBase>()
        .Method("NextPageEvent", &UiHowToPlay::NextPageEvent)
        .Method("LastPageEvent", &UiHowToPlay::LastPageEvent);
    registry.Register<UiGameMenu>("UiGameMenu")
        .Base<PageBase>();
    // Registered by name alone, with no base or handler declared.
    registry.Register<UiAnswerNew>("UiAnswerNew");
    registry.Register<TextBgAdapter>("TextBgAdapter");
    registry.Register<AnswerItem>("AnswerItem");
    registry.Register<ExtraWordButton>("ExtraWordButton")
        .Method("OnExtraBtnClicked", &ExtraWordButton::OnExtraBtnClicked);
    registry.Register<UiExtraWord>("UiExtraWord").Base<PageBase>();
    registry.Register<ComboBGEffect>("ComboBGEffect");
    registry.Register<UIComboEffects>("UIComboEffects");
    // The level-complete view and the collect-item icon.
    registry.Register<UiGameSucceed>("UiGameSucceed")
        .Method("OnClickLevelButton", &UiGameSucceed::OnClickLevelButton)
        .Method("OnclickWatchADButton", &UiGameSucceed::OnclickWatchADButton)
        .Method("OnClickThemeButton", &UiGameSucceed::OnClickThemeButton)
        .Method("OnClickInfoBtn", &UiGameSucceed::OnClickInfoBtn)
        .Method("OnClickRankListButton", &UiGameSucceed::OnClickRankListButton);
    registry.Register<CollectItem>("CollectItem");

    // The bee counter of the play page.
    registry.Register<UIBeeIcon>("UIBeeIcon");
    // Reward pages and the reward item view.
    registry.Register<UIProp>("UIProp");
    // Entered before the two reward pages that name it as their base, and itself based on
    // PageBase, so the chain is built from the root down. Keep a new base ahead of the types that
    // use it.
    registry.Register<RewardPageBase>("RewardPageBase")
        .Base<PageBase>();
    registry.Register<UiGameReward>("UiGameReward")
        .Base<RewardPageBase>()
        .Method("OnClickClaimButton", &UiGameReward::OnClickClaimButton)
        .Method("OnClickDoubleButton", &UiGameReward::OnClickDoubleButton);
    // Publishes the same two handler names as UiGameReward, but bound to this class's own members.
    registry.Register<UIGameRewardNew>("UIGameRewardNew")
        .Base<RewardPageBase>()
        .Method("OnClickClaimButton", &UIGameRewardNew::OnClickClaimButton)
        .Method("OnClickDoubleButton", &UIGameRewardNew::OnClickDoubleButton);
}

}  // namespace lexora
