// The failure pop-ups of the jam puzzle (Jam3DFailed) and the screw puzzle (ScrewFailed) in the host
// page "UITileSlotFull". The right button continues the ended game: with the mode's continue prop in a
// week with props (without one the prop-pack page opens), else for the level's continue price (without
// enough coins the shop opens); the game itself goes on through its engine's failedContinue. A game that
// cannot go on (a full jam holding row, no closed screw slot) shows a grey button that does nothing.
// The left button gives the level up as the other fail pop-ups do and unloads the game's scene.
#pragma once

#include <memory>

#include "tile/TilePopup.h"

namespace lexora {

class Jam3DFailedPopup : public PopupBase {
public:
    Jam3DFailedPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnBeginOpen(bool isBack) override;
    void HandleBQ() override;
    void OnClickLeftBtn() override;
    void OnClickRightBtn() override;

    int replayCount = 0;
    float playTime = 0;
};

class ScrewFailedPopup : public PopupBase {
public:
    ScrewFailedPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnBeginOpen(bool isBack) override;
    void OnClickLeftBtn() override;
    void OnClickRightBtn() override;

    int replayCount = 0;
    float playTime = 0;
    int leftTile = 0;
};

}  // namespace lexora
