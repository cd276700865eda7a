// The battle pass's views: the home page's entry (time left and red point), the intro pop-up
// "UIBattlePassBegin", the pass page "UIBattlePass" with one cell per slot (free side and paid side) and
// the progress bar, the help page "UIBattlePassInfo" (template only) and the purchase page
// "UIBattlePassBuy" that buys the paid track through the shop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/passes/battlepass/BattlePassListModel.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/UICountDown.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class ScrollRect;
class RectTransform;
}

namespace lexora {

// The banner template "UI/Battle/" + the season's picture name onto the image; a name that is not a
// plain file name (separators, "..") is refused and the template's picture stays.
void SetBattleBanner(engine::Image* image);

class UIBattlePassCell {
public:
    using ClickCallback = std::function<void(UIBattlePassCell&)>;
    static constexpr const char* GOLD = "Gold";
    static constexpr const char* ITEM = "Item";

    UIBattlePassCell(engine::GameObject* clone, BattlePassCellModel model, ClickCallback freeClick, ClickCallback payClick, bool playAnimation);

    void InitUI();
    void OnFreeClaimBtnClick() { if (freeClaimClickCallback) freeClaimClickCallback(*this); }
    void OnPayClaimBtnClick() { if (payClaimClickCallback) payClaimClickCallback(*this); }
    // After a claim: the side's panel hidden and its marks shown.
    void ShowClaimed(bool freeSide);

    engine::Handle<engine::GameObject> ui;
    BattlePassCellModel data;
    engine::Handle<engine::Button> FreeClaimBtn, PayClaimBtn;

private:
    void InitFreeSide(engine::Color tint);
    void InitPaySide(engine::Color tint);

    ClickCallback freeClaimClickCallback, payClaimClickCallback;
    bool playAnimation_ = false;
    std::vector<engine::Handle<engine::GameObject>> freeGets, payGets;
};

class UIBattlePass : public PageBase {
public:
    static constexpr float TOPHEIGHT = 120;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void OnDestroy() override;

    void RefreshData(bool needToTop) { SetData(needToTop); }
    void SetData(bool needToTop);
    void OnVipCardBtnClicked();
    void OnClickFreeClaimBtn(UIBattlePassCell& cell);
    void OnClickPayClaimBtn(UIBattlePassCell& cell);

    const std::vector<std::unique_ptr<UIBattlePassCell>>& Cells() const { return showCellList; }
    const BattlePassListModel& Model() const { return model_; }

    engine::Handle<UICountDown> remainTimeCountdown;

private:
    void Claim(UIBattlePassCell& cell, bool freeSide);
    void DeleteAndClearAllCells();
    void SetProgress();
    void SetScrollViewHeightAdapt();

    engine::Handle<engine::Button> vipCardBtn;
    engine::Handle<engine::GameObject> vipCardTipsGO, ui_cell, RootLevel, bottomSlider, bannerRec;
    engine::Handle<engine::ScrollRect> scrollRectTrans;
    engine::Handle<engine::Image> battleBg;
    engine::Handle<engine::Text> joinedLvNumText;
    engine::Handle<engine::RectTransform> progressRec, progressBgRec;
    std::vector<std::unique_ptr<UIBattlePassCell>> showCellList;
    BattlePassListModel model_;
    bool listening_ = false;

    LEXORA_FIELDS(UIBattlePass, remainTimeCountdown);
};

class UIBattlePassBegin : public PageBase {
public:
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClickPlayButton();

    engine::Handle<UICountDown> remainTimeCountdown;

private:
    engine::Handle<engine::Image> battleBg;

    LEXORA_FIELDS(UIBattlePassBegin, remainTimeCountdown);
};

class UIBattlePassBuy : public PageBase {
public:
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnThemeBtnClicked();
    void OnPayBtnClicked();
    void CloseWindow() { Close(); }
    bool InPurchasing() const { return inPurchasing; }

    engine::Handle<UICountDown> remainTimeCountdown;
    engine::Handle<engine::Text> AdText;

private:
    void SetPrice();
    void StartPurchase();
    void BuyFinishCallback(bool granted, int chapterId);

    engine::Handle<engine::Button> payBtn, themeBtn;
    engine::Handle<engine::Text> payPriceText;
    engine::Handle<engine::Image> headFrameImage, headIconIamge, themeFrameIamge, battleBg;
    std::string adFormat;
    bool inPurchasing = false;

    LEXORA_FIELDS(UIBattlePassBuy, remainTimeCountdown, AdText);
};

// The entry on the home page's battle pass node: built on the node the first time it is refreshed.
class UIBattlePassEntry : public engine::Component {
public:
    static UIBattlePassEntry* On(engine::GameObject* node);
    void Refresh(std::function<void()> pOnCountDownFinish);
    void OnclickBattlePassButton();

    engine::Handle<UICountDown> remainTimeCountDown;
    engine::Handle<engine::GameObject> redPoint;

private:
    void Build();
};

}  // namespace lexora
