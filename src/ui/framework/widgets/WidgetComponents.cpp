/*
 * Ties widget classes to the string names under which the component registry knows them. One
 * function does it all: it first gives the effect types their text names, then adds one entry per
 * class, chaining a base class or callable methods where the widget has them. The fields of a
 * widget are not described here but in its own class, through LEXORA_FIELDS.
 */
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
    // The text names are separate from the enumerators: renaming an enumerator leaves its string
    // as it is, and a new effect type has no text name from this call until it is added to the
    // list.
    engine::RegisterEnumNames<EffectLoader::EffectType>({{"GetReward", EffectLoader::EffectType::GetReward},
                                                         {"ClaimProp", EffectLoader::EffectType::ClaimProp},
                                                         {"ClaimGold", EffectLoader::EffectType::ClaimGold},
                                                         {"ClaimTheme", EffectLoader::EffectType::ClaimTheme},
                                                         {"WheelTrail", EffectLoader::EffectType::WheelTrail}});
    // Bound by reference, so that the entries land in the shared registry and not in a copy.
    auto& r = engine::ComponentRegistry::Instance();
    // The string is the key and is written apart from the class name. Renaming the C++ class does
    // not change it, and templates that carry the component under this name depend on it staying
    // the same.
    r.Register<SnapScroller>("SnapScroller");
    // Method pairs a string with a member function, so that the function can be looked up by name
    // as well as called from C++.
    r.Register<RewardItem>("RewardItem")
        .Method("ShowEffect", &RewardItem::ShowEffect)
        .Method("ShowStar", &RewardItem::ShowStar);
    // The second parent, ITextInputHandler, is not named here; the field hands itself to the event
    // system in OnEnable.
    r.Register<UINameInput>("UINameInput");
    r.Register<UIRewardItem>("UIRewardItem");
    r.Register<UIGifPlayer>("UIGifPlayer");
    r.Register<AnimatedSlider>("AnimatedSlider");
    r.Register<AnimatedText>("AnimatedText");
    // Base names the parent class when the widget extends another component; widgets that derive
    // straight from engine::Component, such as UIGifPlayer or UVModifier, go without it.
    r.Register<MySlider>("MySlider")
        .Base<engine::Slider>();
    r.Register<UICountDown>("UICountDown");
    r.Register<ScrollMoveItem>("ScrollMoveItem");
    r.Register<ScrollMovePro>("ScrollMovePro");
    r.Register<ScrollViewTool>("ScrollViewTool");
    r.Register<GridLayouyGroupMid>("GridLayouyGroupMid").Base<engine::GridLayoutGroup>();
    r.Register<BackgroundAdapter>("BackgroundAdapter");
    r.Register<GeometricScaling>("GeometricScaling");
    r.Register<HrefText>("HrefText").Base<engine::Text>();
    r.Register<EffectText>("EffectText").Base<engine::Text>();
    r.Register<TextSpacing>("TextSpacing");
    r.Register<Gradient>("Gradient");
    r.Register<UVModifier>("UVModifier");
    r.Register<AlphaImage>("AlphaImage").Base<engine::Graphic>();
    r.Register<AniEvent>("AniEvent").Method("AniFunc", &AniEvent::AniFunc);
    r.Register<CameraShake>("CameraShake");
    r.Register<ImageDrageComponent>("ImageDrageComponent");
    r.Register<Rotate>("Rotate");
    r.Register<SaoGuang>("SaoGuang");
    r.Register<ToggleExtend>("ToggleExtend")
        .Base<engine::Toggle>();
    r.Register<ViewHelper>("ViewHelper");
    r.Register<EffectLoader>("EffectLoader");
    r.Register<EffectAlphaUtility>("EffectAlphaUtility");
    r.Register<UIFlyObject>("UIFlyObject");
    r.Register<ScaleButton>("ScaleButton")
        .Base<engine::Button>();
    r.Register<PlayAnimation>("PlayAnimation");
    r.Register<ButtonPopUpAnimation>("ButtonPopUpAnimation");
    r.Register<ImageAnim>("ImageAnim");
    // OpenBox can be reached by this name and also through the listener that OnAwake adds to the
    // gift button. Both routes meet the mOpening check, so a second call while the page is open
    // starts no second payout.
    r.Register<UIRewardBox>("UIRewardBox").Base<PageBase>().Method("OpenBox", &UIRewardBox::OpenBox);
    r.Register<UICommonGiftBox>("UICommonGiftBox").Base<PageBase>().Method("OnCloseClick", &UICommonGiftBox::OnCloseClick);
    r.Register<IPhoneXAdapter>("IPhoneXAdapter");
}

}  // namespace lexora
