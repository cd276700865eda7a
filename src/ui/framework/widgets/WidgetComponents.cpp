#include "ui/framework/widgets/WidgetComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/AlphaImage.h"
#include "ui/framework/widgets/AniEvent.h"
#include "ui/framework/widgets/AnimatedText.h"
#include "ui/framework/widgets/ButtonPopUpAnimation.h"
#include "ui/framework/widgets/ImageAnim.h"
#include "ui/framework/widgets/PlayAnimation.h"
#include "ui/framework/widgets/ScaleButton.h"
#include "ui/framework/widgets/CameraShake.h"
#include "ui/framework/widgets/EffectAlphaUtility.h"
#include "ui/framework/widgets/EffectLoader.h"
#include "ui/framework/widgets/EffectText.h"
#include "ui/framework/widgets/Gradient.h"
#include "ui/framework/widgets/HrefText.h"
#include "ui/framework/widgets/ImageDrageComponent.h"
#include "ui/framework/widgets/Rotate.h"
#include "ui/framework/widgets/SaoGuang.h"
#include "ui/framework/widgets/TextSpacing.h"
#include "ui/framework/widgets/ToggleExtend.h"
#include "ui/framework/widgets/UVModifier.h"
#include "ui/framework/widgets/ViewHelper.h"
#include "ui/framework/widgets/BackgroundAdapter.h"
#include "ui/framework/widgets/GeometricScaling.h"
#include "ui/framework/widgets/GridLayouyGroupMid.h"
#include "ui/framework/widgets/IPhoneXAdapter.h"
#include "ui/framework/widgets/MySlider.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/ScrollMoveItem.h"
#include "ui/framework/widgets/ScrollMovePro.h"
#include "ui/framework/widgets/ScrollViewTool.h"
#include "ui/framework/widgets/SnapScroller.h"
#include "ui/framework/widgets/UICommonGiftBox.h"
#include "ui/framework/widgets/UICountDown.h"
#include "ui/framework/widgets/UIFlyObject.h"
#include "ui/framework/widgets/UIGifPlayer.h"
#include "ui/framework/widgets/UIRewardBox.h"
#include "ui/framework/widgets/UINameInput.h"
#include "ui/framework/widgets/UIRewardItem.h"

namespace lexora {

void RegisterWidgetComponents() {
    engine::RegisterEnumNames<EffectLoader::EffectType>({{"GetReward", EffectLoader::EffectType::GetReward},
                                                         {"ClaimProp", EffectLoader::EffectType::ClaimProp},
                                                         {"ClaimGold", EffectLoader::EffectType::ClaimGold},
                                                         {"ClaimTheme", EffectLoader::EffectType::ClaimTheme},
                                                         {"WheelTrail", EffectLoader::EffectType::WheelTrail}});
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<SnapScroller>("SnapScroller");
    r.Register<RewardItem>("RewardItem")
        .Field("icon", &RewardItem::icon)
        .Field("count", &RewardItem::count)
        .Field("shineEffect", &RewardItem::shineEffect)
        .Method("ShowEffect", &RewardItem::ShowEffect)
        .Method("ShowStar", &RewardItem::ShowStar);
    r.Register<UINameInput>("UINameInput").Field("textLabel", &UINameInput::textLabel).Field("placeholder", &UINameInput::placeholder);
    r.Register<UIRewardItem>("UIRewardItem").Field("mIcon", &UIRewardItem::mIcon).Field("mCountText", &UIRewardItem::mCountText);
    r.Register<UIGifPlayer>("UIGifPlayer");
    r.Register<AnimatedSlider>("AnimatedSlider");
    r.Register<AnimatedText>("AnimatedText").Field("postfix", &AnimatedText::postfix);
    r.Register<MySlider>("MySlider")
        .Base<engine::Slider>();
    r.Register<UICountDown>("UICountDown").Field("timeText", &UICountDown::timeText).Field("finishTextID", &UICountDown::finishTextID);
    r.Register<ScrollMoveItem>("ScrollMoveItem").Field("text", &ScrollMoveItem::text);
    r.Register<ScrollMovePro>("ScrollMovePro");
    r.Register<ScrollViewTool>("ScrollViewTool");
    r.Register<GridLayouyGroupMid>("GridLayouyGroupMid").Base<engine::GridLayoutGroup>();
    r.Register<BackgroundAdapter>("BackgroundAdapter");
    r.Register<GeometricScaling>("GeometricScaling").Field("img", &GeometricScaling::img);
    r.Register<HrefText>("HrefText").Base<engine::Text>();
    r.Register<EffectText>("EffectText").Base<engine::Text>().Field("areaMaskUV", &EffectText::areaMaskUV);
    r.Register<TextSpacing>("TextSpacing").Field("_textSpacing", &TextSpacing::_textSpacing);
    r.Register<Gradient>("Gradient");
    r.Register<UVModifier>("UVModifier").Field("img", &UVModifier::img);
    r.Register<AlphaImage>("AlphaImage").Base<engine::Graphic>();
    r.Register<AniEvent>("AniEvent").Method("AniFunc", &AniEvent::AniFunc);
    r.Register<CameraShake>("CameraShake").Field("Distance", &CameraShake::Distance).Field("GravityScale", &CameraShake::GravityScale);
    r.Register<ImageDrageComponent>("ImageDrageComponent");
    r.Register<Rotate>("Rotate");
    r.Register<SaoGuang>("SaoGuang").Field("image", &SaoGuang::image).Field("_value", &SaoGuang::_value);
    r.Register<ToggleExtend>("ToggleExtend")
        .Base<engine::Toggle>();
    r.Register<ViewHelper>("ViewHelper").Field("variable", &ViewHelper::variable);
    r.Register<EffectLoader>("EffectLoader").Field("effectType", &EffectLoader::effectType);
    r.Register<EffectAlphaUtility>("EffectAlphaUtility").Field("Alpha", &EffectAlphaUtility::Alpha);
    r.Register<UIFlyObject>("UIFlyObject");
    r.Register<ScaleButton>("ScaleButton")
        .Base<engine::Button>();
    r.Register<PlayAnimation>("PlayAnimation").Field("ps", &PlayAnimation::ps).Field("animator", &PlayAnimation::animator);
    r.Register<ButtonPopUpAnimation>("ButtonPopUpAnimation").Field("_animator", &ButtonPopUpAnimation::_animator);
    r.Register<ImageAnim>("ImageAnim").Field("Property", &ImageAnim::Property);
    r.Register<UIRewardBox>("UIRewardBox").Base<PageBase>().Field("mAnimator", &UIRewardBox::mAnimator).Method("OpenBox", &UIRewardBox::OpenBox);
    r.Register<UICommonGiftBox>("UICommonGiftBox").Base<PageBase>().Method("OnCloseClick", &UICommonGiftBox::OnCloseClick);
    r.Register<IPhoneXAdapter>("IPhoneXAdapter").Field("bottom", &IPhoneXAdapter::bottom).Field("scale", &IPhoneXAdapter::scale);
}

}  // namespace lexora
