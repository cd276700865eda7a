// The small pages of a portrait box, for either collection (the enter type of the parameter):
// - "UIPortraitGift": the box; opening it holds the input for 4 s, draws after 2 s while the event still
//   runs, and the manager opens "UIPortraitSpotted".
// - "UIPortraitSpotted": the portraits just drawn; collecting flies them into the event page.
// - "UIPortraitNew": the portraits the draw completed (or a pack bought), one to wear.
// - "UIPortraitSpecial": the case's special portrait once the case is complete.
// - "UIPortraitPopups": the event's announcement (the word-game event only).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "events/portrait/PortraitPageParams.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace lexora {

class PortraitItem;
class UICountDown;
class UIHeadIconAndFrame;

// Shows one box and lets it be opened once per opening of the page. The tap starts a routine that
// plays the animation, waits and then asks the collection to draw.
class UIPortraitGift : public PageBase {
public:
    static constexpr const char* kPageName = "UIPortraitGift";
    static constexpr const char* skelAnimName1 = "Idle";
    static constexpr const char* skelAnimName2 = "Long_Idle";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClosed() override;

    // Has no effect once the box is open.
    void OpenBox();
    void OnClickGiftBtn();
    void OnClickInfoBtn();
    // True from the start of the opening animation, which is before the draw has taken place.
    bool BoxOpened() const { return boxOpened; }
    nlohmann::ordered_json StateJson() const;

    engine::Handle<engine::Text> title, openBtnText, numberTip;
    engine::Handle<engine::Button> openBtn, giftBtn, infoBtn, closeBtn;
    engine::Handle<engine::CanvasGroup> openBtnGroup, numberTipGroup;
    engine::Handle<UICountDown> uiCountDown;
    engine::Handle<engine::Image> giftProgressImage, bgImage;
    engine::Handle<engine::SkeletonAnimation> box;

private:
    // Runs over several seconds, so the event's state is read again after the first wait.
    engine::Routine OpenBoxRoutine();

    UIPortraitGiftParam param_;
    bool boxOpened = false;
    // The background board created for the case; while it is alive no other is made.
    engine::Handle<engine::GameObject> board_;
    // Kept so that OnClosed can stop them.
    engine::Tween numberFade_, openFade_;

    LEXORA_FIELDS(UIPortraitGift, title, openBtn, openBtnText, openBtnGroup, uiCountDown, giftProgressImage, giftBtn,
                  infoBtn, closeBtn, bgImage, numberTip, numberTipGroup, box);
};

// Shows the drawn portraits with a delayed fade-in and passes their positions on to the event
// page.
class UIPortraitSpotted : public PageBase {
public:
    static constexpr const char* kPageName = "UIPortraitSpotted";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void OnClickCollectBtn();
    void OnClickCloseBtn() { Close(); }
    // Counts the cells that were really built; ids without a row or a picture are not among them.
    int CellCount() const { return static_cast<int>(cellItems.size()); }

    engine::Handle<engine::Button> collectBtn, closeBtn;
    // The template of the cells: hidden on awake, copied for each portrait and never filled
    // itself.
    engine::Handle<PortraitItem> cell;
    engine::Handle<engine::CanvasGroup> group;

private:
    void ClearCells();
    UIPortraitSpottedParam param_;
    std::vector<engine::Handle<PortraitItem>> cellItems;
    // Fades the group in and then starts the ribbons; stopped on closing and before a new reveal.
    engine::Sequence reveal_;

    LEXORA_FIELDS(UIPortraitSpotted, collectBtn, closeBtn, cell, group);
};

// One bought avatar on the new-portrait page: picked, or showing that it was got.
class VideoAvatarItem {
public:
    // A null root is accepted; the item then has no visible parts to switch.
    VideoAvatarItem(engine::GameObject* stateRoot, int id, bool pick);
    bool Picked() const { return pick_; }
    void SetPicked(bool value);
    int id = 0;

private:
    // Empty where the slot's template lacks the part.
    engine::Handle<engine::GameObject> stateRoot_, pickedImage_, getTip_, text_;
    bool pick_ = false;
};

// Serves two openings with one button: portraits completed by a draw, and avatars bought in a
// pack. Whether the button wears something or only closes depends on the target id.
class UIPortraitNew : public PageBase {
public:
    static constexpr const char* kPageName = "UIPortraitNew";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void OnClickCollectBtn();
    void OnClickCloseBtn() { Close(); }
    // Listener of E_PortraitItemStateChange, registered from the beginning of the opening until
    // the page has closed.
    void Refresh();
    void PickPackAvatar(int id);
    int TargetUsed() const { return targetUsed; }
    bool OpenedByPurchase() const { return openedByPurchase_; }
    nlohmann::ordered_json StateJson() const;

    engine::Handle<PortraitItem> cell;
    engine::Handle<engine::GameObject> goldAvatarFrame, tips;
    engine::Handle<engine::Button> collectBtn, closeBtn;
    engine::Handle<engine::Text> collectText;

private:
    // Has to run before the lists are filled again, since it also resets the target and both
    // flags.
    void Clear();
    UIPortraitNewParam param_;
    // Tells whether param_ belongs to this opening. A pack opening leaves param_ untouched, so its
    // enter type must not be read then.
    bool hasNewParam_ = false;
    std::vector<engine::Handle<PortraitItem>> portraitItems;
    std::vector<VideoAvatarItem> videoAvatarItems;
    std::vector<engine::Handle<engine::GameObject>> packSlots_;
    // The id that the button will put on: preset for a single completed portrait, set by a tap for
    // a pack, 0 for none.
    int targetUsed = 0;
    // Passed on to ApplyPortrait, so the collection learns that the portrait was bought.
    bool openedByPurchase_ = false;
    // True while the page is registered with the dispatcher, which keeps adding and removing in
    // pairs.
    bool listening_ = false;

    LEXORA_FIELDS(UIPortraitNew, cell, goldAvatarFrame, tips, collectBtn, collectText, closeBtn);
};

// Shows a single portrait, so the target is fixed by the parameter and there is nothing to pick.
class UIPortraitSpecial : public PageBase {
public:
    static constexpr const char* kPageName = "UIPortraitSpecial";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClickUseBtn();
    int TargetUsed() const { return targetUsed; }

    engine::Handle<engine::Image> special;
    engine::Handle<engine::Button> useBtn, closeBtn;

private:
    UIPortraitSpecialParam param_;
    int targetUsed = 0;

    LEXORA_FIELDS(UIPortraitSpecial, special, useBtn, closeBtn);
};

// Takes no parameter: the case, its title and its end time come from the portrait manager. The
// page closes by itself when the countdown ends or when the event is no longer open.
class UIPortraitPopups : public PageBase {
public:
    static constexpr const char* kPageName = "UIPortraitPopups";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnPlayBtnClicked();
    void OnPageCloseBtnClicked() { Close(); }

    engine::Handle<engine::Text> title;
    engine::Handle<engine::Image> popupsBg;
    engine::Handle<engine::Button> closeBtn, playBtn;
    engine::Handle<UICountDown> uiCountDown;

    // The names listed here are those of the handles above, so renaming a handle means changing
    // the list as well.
    LEXORA_FIELDS(UIPortraitPopups, title, popupsBg, closeBtn, playBtn, uiCountDown);
};

void RegisterPortraitPages();

}  // namespace lexora
