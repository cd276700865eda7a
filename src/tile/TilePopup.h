// The continue and leave pop-ups shown in the host page "UITileSlotFull": the button view, the pop-up
// base every mode's pop-up derives from, and the factory that builds the pop-up of a mode.
//
// A pop-up is a plain object made per opening of the host page. It borrows the host's title, texts and
// two buttons, fills them, and carries out the player's choice; the parameter record is shared with the
// host and carried into the tower's confirmation showing (secondPopup).
//
// The factory's table is explicit: the classes tagged in PopupModeAttribute::TaggedClasses() name their
// mode; each class that is part of the game registers its constructor by class name (the engines of
// the other play modes add theirs the same way). A mode whose class is not registered logs
// "Invalid SlotFullPageMode: {0}" and builds nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/assets/Asset.h"
#include "tile/SlotFullPageMode.h"
#include "tile/engine2d/TileGameRuleBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class Gradient;
class PageBase;

enum class PopupColor : int { Orange = 0, Purple = 1, Pink = 2, Gray = 3 };
enum class PopupIcon : int { Coin = 0, Heart = 1, Magnet = 2, Bomb = 3, Jam3DReplace = 4, Recall = 5, Tile3D_Revert = 6, Screw_ExtraSlot = 7 };

// The name of a mode ("NormalFailed"), or its number for a value without a name.
std::string SlotFullPageModeName(SlotFullPageMode mode);

// One button of the pop-up: its background colour, caption and the price or prop icon with its count.
class PopupBtnController : public engine::Component {
public:
    void SetInteractive(bool on);
    void SetBtnState(PopupColor color, const std::string& content);
    // The caption alone; the colour stays as it is.
    void SetCaption(const std::string& content);
    void ShowIcon(PopupIcon icon, int count);
    void HideIcon();
    // The flashing state "ShanShuo" when the button has an animator.
    void PlayAnim();
    void StopEffect();

    // Set on the template: one tint per PopupColor (the button art is white), one sprite per PopupIcon.
    std::vector<engine::Color> btnColors;
    std::vector<std::shared_ptr<engine::Sprite>> icons;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> btnText;
    engine::Handle<engine::Image> itemIcon;
    engine::Handle<engine::Text> itemCount;
    engine::Handle<engine::Image> btnBg;
    engine::Handle<engine::GameObject> glow;
    engine::Handle<engine::GameObject> effect;

    // What the button shows, for the driver's dump and the tests.
    PopupColor Color() const { return color_; }
    int IconIndex() const { return iconShown_ ? static_cast<int>(icon_) : -1; }
    int Count() const { return count_; }

private:
    PopupColor color_ = PopupColor::Orange;
    PopupIcon icon_ = PopupIcon::Coin;
    bool iconShown_ = false;
    int count_ = 0;

    LEXORA_FIELDS(PopupBtnController, btnColors, icons, btn, btnText, itemIcon, itemCount, btnBg, glow, effect);
};

class PopupBase {
public:
    static constexpr const char* kHostPage = "UITileSlotFull";

    // Finds the host's texts and buttons and shows the level being played (the host routes its two
    // buttons' clicks to ClickLeft and ClickRight).
    PopupBase(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    virtual ~PopupBase();

    // The tower text on the confirmation showing (subclasses call the base first).
    virtual void OnBeginOpen(bool isBack);
    // The give-up row of the first showing: "Tile_LevelChoose" with choice 0.
    virtual void HandleBQ();
    virtual void OnClickLeftBtn() {}
    virtual void OnClickRightBtn() {}

    // The left button: on the tower's first showing it asks again (the host page queued anew with the
    // same record); otherwise the pop-up's own left action.
    void ClickLeft();
    void ClickRight() { OnClickRightBtn(); }

    SlotFullPageMode Mode() const { return static_cast<SlotFullPageMode>(mParam->mode); }
    bool SecondPopup() const { return mParam->secondPopup; }
    UITileSlotFullParam& Param() { return *mParam; }
    PopupBtnController* LeftButton() const { return leftBtn.Get(); }
    PopupBtnController* RightButton() const { return rightBtn.Get(); }

protected:
    // Closes the host page.
    void CloseHost();
    void SetText(engine::Text* text, const std::string& value);
    void SetText(engine::Text* text, int textId);
    // Shows or hides a text's object.
    static void Show(engine::Text* text, bool shown);
    // The title bar's gradient, when the layout has one: on from top to bottom colour, or off (the bar
    // then shows its own colour).
    void SetTitleGradient(bool on, engine::Color top = {}, engine::Color bottom = {});

    engine::Handle<engine::Text> titleText, hideText, levelText, describe;
    engine::Handle<Gradient> titleGradient;
    engine::Handle<PopupBtnController> leftBtn, rightBtn;
    engine::Handle<PageBase> page;
    std::shared_ptr<UITileSlotFullParam> mParam;
};

class PopupFactory {
public:
    using Constructor = std::function<std::unique_ptr<PopupBase>(PageBase*, std::shared_ptr<UITileSlotFullParam>)>;

    // A tagged class's constructor (the class name of PopupModeAttribute::TaggedClasses()).
    static void Register(const std::string& className, Constructor constructor);
    // The pop-up of the mode; none (logged) for a mode without a registered class.
    static std::unique_ptr<PopupBase> CreatePopup(SlotFullPageMode mode, PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    // The modes that build a pop-up now.
    static std::vector<SlotFullPageMode> Modes();
    static void Clear();

private:
    static std::map<std::string, Constructor>& Constructors();
};

}  // namespace lexora
