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
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<DictionaryPage>("DictionaryPage").Base<PageBase>();
    registry.Register<UiHowToPlay>("UiHowToPlay")
        .Base<PageBase>()
        .Method("NextPageEvent", &UiHowToPlay::NextPageEvent)
        .Method("LastPageEvent", &UiHowToPlay::LastPageEvent);
    registry.Register<UiGameMenu>("UiGameMenu")
        .Base<PageBase>()
        .Field("uiSucceedRoot", &UiGameMenu::uiSucceedRoot)
        .Field("comboEffects", &UiGameMenu::comboEffects)
        .Field("comboBgEffect", &UiGameMenu::comboBgEffect)
        .Field("beePrefab", &UiGameMenu::beePrefab)
        .Field("WORD_FLY_ANIM_TIME", &UiGameMenu::WORD_FLY_ANIM_TIME)
        .Field("controlStartX", &UiGameMenu::controlStartX)
        .Field("controlStartX1", &UiGameMenu::controlStartX1)
        .Field("hBounsLetterDelayTime", &UiGameMenu::hBounsLetterDelayTime)
        .Field("vBounsLetterDelayTime", &UiGameMenu::vBounsLetterDelayTime)
        .Field("hBounsLetterFlyTime", &UiGameMenu::hBounsLetterFlyTime)
        .Field("vBounsLetterFlyTime", &UiGameMenu::vBounsLetterFlyTime)
        .Field("hBounsLetterDelta", &UiGameMenu::hBounsLetterDelta)
        .Field("vBounsLetterDelta", &UiGameMenu::vBounsLetterDelta)
        .Field("Hint3WhiteFrameMoveAfterFindAnswer", &UiGameMenu::Hint3WhiteFrameMoveAfterFindAnswer)
        .Field("midPoint", &UiGameMenu::midPoint)
        .Field("extralDurTime", &UiGameMenu::extralDurTime)
        .Field("heiDurTime", &UiGameMenu::heiDurTime)
        // The props.
        .Field("beeIcon", &UiGameMenu::beeIcon)
        .Field("beeBurstPrefab", &UiGameMenu::beeBurstPrefab)
        .Field("beeCoinPrefab", &UiGameMenu::beeCoinPrefab)
        .Field("Hint3TrailEffectFlyTime", &UiGameMenu::Hint3TrailEffectFlyTime)
        .Field("Hint3ExposedParticleWait", &UiGameMenu::Hint3ExposedParticleWait)
        .Field("Hint3LetterWait", &UiGameMenu::Hint3LetterWait)
        .Field("Hint3WhiteFrameWait", &UiGameMenu::Hint3WhiteFrameWait)
        .Field("BEE_FLY_TO_ANSWER", &UiGameMenu::BEE_FLY_TO_ANSWER)
        .Field("beeFlyToAnswerEase", &UiGameMenu::beeFlyToAnswerEase)
        .Field("BEE_FLY_OUT", &UiGameMenu::BEE_FLY_OUT)
        .Field("propMoveTime", &UiGameMenu::propMoveTime)
        .Field("propTargetScale", &UiGameMenu::propTargetScale);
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
    registry.Register<CollectItem>("CollectItem").Field("image", &CollectItem::image);

    // The bee counter of the play page.
    registry.Register<UIBeeIcon>("UIBeeIcon");
    // Reward pages and the reward item view.
    registry.Register<UIProp>("UIProp");
    registry.Register<RewardPageBase>("RewardPageBase")
        .Base<PageBase>();
    registry.Register<UiGameReward>("UiGameReward")
        .Base<RewardPageBase>()
        .Method("OnClickClaimButton", &UiGameReward::OnClickClaimButton)
        .Method("OnClickDoubleButton", &UiGameReward::OnClickDoubleButton);
    registry.Register<UIGameRewardNew>("UIGameRewardNew")
        .Base<RewardPageBase>()
        .Method("OnClickClaimButton", &UIGameRewardNew::OnClickClaimButton)
        .Method("OnClickDoubleButton", &UIGameRewardNew::OnClickDoubleButton);
}

}  // namespace lexora
