// The portrait album views and the event page. PortraitItem is one portrait cell (picture, chips
// owned/needed with a bar, state); PortraitGroup one album case (title, cells, the special portrait with
// the case's completion percentage); UIPortraitEventPage the running case as an album with the acorn
// box, the excess-chip bar, the countdown and the play button.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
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
class ScrollRect;
class Sprite;
class Text;
}  // namespace engine

namespace lexora {

class UICountDown;

enum class PortraitStatus : int { None = 0, Empty = 1, Collecting = 2, Done = 3, InUse = 4, OnlyIcon = 5 };

// The label of the event page's play button (and the new-portrait page's first label). The language
// table's 80015 names the frame-coin item, so the label has an id of its own.
constexpr int kPlayTextId = 71120;

// The picture template of a portrait: "UI/Portraits/Avatar/{(id mod 10000) / 100}/PortraitItem_{id}".
std::string PortraitPicturePath(int portraitId);
// The picture of a portrait (its template's child "Source") and, through shadow, its child "Shadow";
// none (logged) when the template or its "Source" image is missing.
std::shared_ptr<engine::Sprite> LoadPortraitItem(int portraitId, std::shared_ptr<engine::Sprite>* shadow = nullptr);

class PortraitItem : public engine::Component {
public:
    void Awake() override;
    void SetData(int portraitID, int enterType);
    void SetState(int chip, int totalChip, bool isInUse);
    void SetStatus(PortraitStatus status);
    void CloseProgress();
    // The ribbon fades in (the reveal page).
    void ShowRibbon();
    void OnDestroy() override;
    // The one-chip count-up of the fly-in: steps back one chip before the flight, up one when it lands.
    // Both do nothing on a complete cell that is not newly completed (its chip goes to the excess bar).
    void PlayProgressBegin();
    void PlayProgress();
    void OnClickUseBtn();

    int portraitID = 0;
    bool PlayProgressFlag = false;
    int ChipCount() const { return m_chipCount; }
    int ChipTotal() const { return m_chipTotal; }
    PortraitStatus Status() const { return m_status; }

    engine::Handle<engine::Image> portraitImage, portraitShadowImage, portraitHighlightImage, progressBgNormal, selectedImage;
    engine::Handle<engine::CanvasGroup> portraitImageCanvasGroup;
    engine::Handle<engine::GameObject> frameNotReady, frameDone, frameInUse, progressObj;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::Button> useBtn;
    engine::Handle<engine::CanvasGroup> ribbonGroup;

private:
    engine::Tween ribbonFade_;
    bool SkipsCountUp() const;
    void ShowCount();
    int enterType_ = 0;
    int m_chipCount = 0;
    int m_chipTotal = 0;
    PortraitStatus m_status = PortraitStatus::None;

    LEXORA_FIELDS(PortraitItem, portraitImage, portraitImageCanvasGroup, portraitShadowImage, portraitHighlightImage,
                  frameNotReady, frameDone, frameInUse, progressText, progressBgNormal, selectedImage, useBtn,
                  progressObj, ribbonGroup);
};

class PortraitGroup : public engine::Component {
public:
    void Init(int eventNameID, const std::string& patternType, const std::string& titleColorTop, const std::string& titleColorBottom,
              const std::string& bgColorTop, const std::string& bgColorBottom, const std::string& avatarIDs, int caseID, float bgAlpha,
              bool eventPage, int enterType);
    void Refresh();
    PortraitItem* GetItemByID(int id) const;
    engine::GameObject* GetCloneByID(int id) const;
    engine::Vec3 GetWorldPosByID(int id) const;
    // The percentage the special portrait shows ("50%").
    std::string ProgressText() const;
    int CellCount() const { return static_cast<int>(portraitItemDic.size()); }

    bool specialIsComplete = false;
    int caseID = 0;
    int specialPortraitID = 0;

    engine::Handle<engine::Image> bg, titleBg, specialShadowImage, specialProgressImage, headIcon;
    engine::Handle<engine::Text> title, specialProgressText;
    engine::Handle<engine::GameObject> cellCase;

private:
    void InitCell();
    void RefreshSpecial(int cur, int total);

    engine::Handle<engine::GameObject> cellRoot_;
    std::map<int, engine::Handle<PortraitItem>> portraitItemDic;
    bool isEventPage_ = false;
    int enterType_ = 0;

    LEXORA_FIELDS(PortraitGroup, bg, title, titleBg, headIcon, specialShadowImage, specialProgressImage,
                  specialProgressText, cellCase);
};

class UIPortraitEventPage : public PageBase {
public:
    static constexpr const char* kPageName = "UIPortraitEventPage";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClosed() override;

    void Refresh();
    void CheckOpenGift();
    bool CheckNewlyPortraits();
    void CheckSpecialPortrait();
    void UpdateAcornProgress();
    void UpdateBoxSkinState();
    void InitGroupUI();
    engine::Routine FlyAnim();
    virtual void OnClickLevelButton();
    void OnClickGiftBtn();
    // What the driver's "portrait state" shows of the open page.
    nlohmann::ordered_json StateJson() const;

    engine::Handle<engine::Image> bgImage, bottomBgImage, tipsBgImage, acornProgressImage, chipProgressImage, specialShadow, boxImage;
    engine::Handle<engine::Text> title, acornProgressText, playBtn, specialProgressText;
    engine::Handle<PortraitGroup> portraitGroup;
    engine::Handle<UICountDown> uiCountDown;
    engine::Handle<engine::CanvasGroup> playBtnGroup;
    engine::Handle<engine::Button> playButton, giftBtn, infoBtn;
    engine::Handle<engine::ScrollRect> scrollView;

protected:
    // The collection the page serves (the copy's page answers mini_Game).
    virtual int PageEnterType() const { return 0; }
    // The opening's parameter in the shared page's terms (defaults when opened without one).
    virtual UIPortraitEventPageParam ReadParam() const;
    UIPortraitEventPageParam param_;

private:
    void OnGoBack();
    void ScrollToTop(std::function<void()> then);

    engine::Handle<engine::GameObject> boardBg_, boardBottom_;
    engine::Tween playFade_, scrollTween_, chipTween_;
    std::string boxState_;
    bool listening_ = false;

    LEXORA_FIELDS(UIPortraitEventPage, bgImage, bottomBgImage, tipsBgImage, title, portraitGroup, uiCountDown,
                  specialShadow, specialProgressText, acornProgressImage, acornProgressText, playBtnGroup, playButton,
                  playBtn, chipProgressImage, giftBtn, infoBtn, boxImage, scrollView);
};

// "UIPortraitEventMiniGamePage": the event page of the tile activity's copy. It closes at the tile
// activity's end, and its play button enters the tile level (or only closes the page when opened so).
class UIPortraitEventMiniGamePage : public UIPortraitEventPage {
public:
    static constexpr const char* kPageName = "UIPortraitEventMiniGamePage";
    void OnClickLevelButton() override;

protected:
    int PageEnterType() const override { return 1; }
    // Reads a UIPortraitEventMiniGamePageParam.
    UIPortraitEventPageParam ReadParam() const override;
};

// The components of the portrait views and the event pages.
void RegisterPortraitViews();

}  // namespace lexora
