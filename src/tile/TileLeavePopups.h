// The leave and retry pop-ups of the host page "UITileSlotFull": go back to the map (GoBack: exit or
// continue; the exit spends the level's heart unless it is a replay), retry the level (RepeatPlay: for
// coins on a replay, else with a heart left) and the magnet continue of the mahjong rule (UseMagnet).
#pragma once

#include <memory>

#include "tile/TilePopup.h"

namespace lexora {

class GoBackPopup : public PopupBase {
public:
    GoBackPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnClickLeftBtn() override;
    void OnClickRightBtn() override;
};

class RepeatPlayPopup : public PopupBase {
public:
    RepeatPlayPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnBeginOpen(bool isBack) override;
    void HandleBQ() override;
    void OnClickLeftBtn() override;
    void OnClickRightBtn() override;

    int replayCount = 0;
    float playTime = 0;
    int leftTile = 0;
};

class UseMagnetPopup : public PopupBase {
public:
    UseMagnetPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnClickLeftBtn() override;
    void OnClickRightBtn() override;

    int replayCount = 0;
};

}  // namespace lexora
