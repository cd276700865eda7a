// The failure pop-ups of the jam puzzle (Jam3DFailed), the screw puzzle (ScrewFailed), the Pebblix game
// (PebblixFailed; PebblixGoBack: its close button) and the 3D tile game (Tile3D: a full bar,
// Tile3DTimeup: the clock ran out; GoBack3D: its close button) in the host
// page "UITileSlotFull". The right button continues the ended game: with the mode's continue prop in a
// week with props (without one the prop-pack page opens), else for the level's continue price (without
// enough coins the shop opens); the game itself goes on through its engine's Continue. A game that
// cannot go on (a full jam holding row, no closed screw slot) shows a grey button that does nothing.
// The left button gives the level up as the other fail pop-ups do and unloads the game's scene.
#pragma once

#include <memory>

#include "tile/TileLeavePopups.h"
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

// The 3D tile game's pop-ups: the continue sends bar tiles back (one with the revert prop in a week with
// props, all for coins) or, after a time-up, adds the constant's seconds for coins; the engine does the
// continue through its engine's Continue. Their continue leaves the level's heart owed.
class Tile3DPopup : public PopupBase {
public:
    Tile3DPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnBeginOpen(bool isBack) override;
    void OnClickLeftBtn() override;
    void OnClickRightBtn() override;

    int replayCount = 0;
    float playTime = 0;
    int leftTile = 0;
};

class Tile3DTimeupPopup : public Tile3DPopup {
public:
    Tile3DTimeupPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnClickRightBtn() override;
};

// The Pebblix game's failure pop-up: the continue takes a tile back out of the full bar (the withdraw
// prop in a week with props, spent when the game reports the withdraw; for coins it spends no prop).
class PebblixFailedPopup : public PopupBase {
public:
    PebblixFailedPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnBeginOpen(bool isBack) override;
    void HandleBQ() override;
    void OnClickLeftBtn() override;
    void OnClickRightBtn() override;

    int replayCount = 0;
    float playTime = 0;
};

// Leaving the Pebblix level: the go-back pop-up whose exit also closes the Lua game's window (its scene
// stays for the next level).
class PebblixGoBackPopup : public GoBackPopup {
public:
    PebblixGoBackPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnClickLeftBtn() override;
};

// Leaving the 3D level: the go-back pop-up with the 3D texts (the leave also unloads the scene "Tile").
class GoBack3DPopup : public GoBackPopup {
public:
    GoBack3DPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
};

}  // namespace lexora
