// The head frame shop "UIHeadFrameShop": the frames owned, and the released frames not yet earned on sale
// at 150 frame coins per missing chip. A purchase takes the coins and grants the chips in one step (so a
// kill cannot take the one without the other); ten coins then fly to the frame and the reward page shows
// what was bought.
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/profile/HeadFrameManager.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class UIHeadFrameShopCell : public engine::Component {
public:
    static constexpr int kPricePerChip = 150;
    engine::Handle<engine::Image> frame, icon;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::Button> theme;
    int mCost = 1;
    int mBuyChipID = 0;
    int mBuyCount = 0;
    std::string frameId;
    engine::Handle<engine::GameObject> mFrom;

    void Init(const TaskInfoCell& info, engine::GameObject* go);
    void OnclickBuyButton();
    // Coins still flying from the last purchase.
    int Flying() const { return flying_; }

private:
    void FlyCoins(int count, float durationForEveryone);
    int flying_ = 0;

    LEXORA_FIELDS(UIHeadFrameShopCell, frame, icon, price, theme);
};

class UIHeadFrameShop : public PageBase {
public:
    engine::Handle<engine::GameObject> hotGroup, saleTemplate, ownedTemplate, P_Fill;
    engine::Handle<engine::Text> FrameGoldText;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void OnclickCancleButton() { Close(); }

    // The frame ids on sale and owned, in page order.
    const std::vector<std::string>& OnSale() const { return onSale_; }
    const std::vector<std::string>& Owned() const { return owned_; }
    std::vector<UIHeadFrameShopCell*> SaleCells() const;

    // The rows whose frames are on sale now: released (a start time that reads and has passed), not
    // earned, one entry per frame id, by row id.
    static std::vector<const TaskInfoCell*> FramesOnSale(const HeadFrameManager& frames);

private:
    void Clear();
    std::vector<engine::Handle<engine::GameObject>> entries_;
    std::vector<std::string> onSale_, owned_;

    LEXORA_FIELDS(UIHeadFrameShop, hotGroup, saleTemplate, ownedTemplate, P_Fill, FrameGoldText);
};

}  // namespace lexora
