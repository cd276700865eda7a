// The fail pop-ups of the host page "UITileSlotFull": the 2D triple rule's (NormalFailed: the undo
// continue, for the prop in weeks with props, else for coins), the coin continue of the mahjong rule
// (Failed) and the block puzzle's bomb continue (BlockFailed). The left button gives the level up: one
// heart, the win streak and (with the tower) one tower failure; then the lost page "UITileGameFail".
//
// The helpers below are shared with the leave pop-ups of TileLeavePopups.h.
#pragma once

#include <functional>
#include <memory>

#include "app/items/ItemIds.h"
#include "tile/TilePopup.h"
#include "tile/TileApi.h"

namespace lexora {

class UITileGame;

namespace tilepopup {

constexpr int kHeart = 19001;
constexpr int kUndo = 19002;
constexpr int kMagnet = 19010;
constexpr int kBlockBomb = 19026;
constexpr int kBlockPlayMode = static_cast<int>(TilePlayMode::Block);
constexpr const char* kFailPage = "UITileGameFail";
constexpr const char* kShopPage = "LexoraShop";
constexpr const char* kPropPackPage = "UITilePropPack";
// Shop buy addresses.
constexpr int kBuyTileUndo = 6;
constexpr int kBuyTileMagnetNew = 13;
constexpr int kBuyBlockBomb = 21;

// The 2D play page when it is the current full page.
UITileGame* CurrentTileGame();
int PlayingLevel();
// The price of the next coin continue of the level.
int ContinuePrice();
// Spends the give-up's heart: a heart owed for the level is settled with the owed-heart mark, so a kill
// in the middle does not spend it twice; the flag is cleared either way.
void SpendGiveUpHeart();
// The win streak ends and, with the tower running, one tower failure is spent.
void EndStreakAndTower();
// Not enough coins or no prop: the board is kept for later and the page opens over the pop-up.
void SaveForLater(UITileGame* game, const char* pageName);
// A continue of the level: its progress stays as it is on a replay; the level's heart stays owed.
void ContinueProgress();
// The give-up of the fail pop-ups, in its order: the continue counts, the heart, the streak and tower,
// the saved board (the 2D page's when clearBoard), the row, the game's own leaving (its scene unloaded)
// and the lost page.
void GiveUp(bool clearBoard, int isReplay, bool secondPopup, const std::function<void()>& leave = {});
// The lose row of a fail pop-up's first showing.
void LosePopupRow(int replayCount, float playTime, int clickNum, int leftTile);
// Opens a page by name; false (logged) when it is not part of the game.
bool OpenPage(const std::string& name);
// The choice code of "Tile_LevelChoose": the first showing's or the confirmation's.
inline int Choice(bool secondPopup, int first, int second) { return secondPopup ? second : first; }

}  // namespace tilepopup

class NormalFailedPopup : public PopupBase {
public:
    NormalFailedPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnBeginOpen(bool isBack) override;
    void OnClickLeftBtn() override;
    void OnClickRightBtn() override;

    int replayCount = 0;
    float playTime = 0;
    int leftTile = 0;
};

class FailedPopup : public PopupBase {
public:
    FailedPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnBeginOpen(bool isBack) override;
    void HandleBQ() override;
    void OnClickLeftBtn() override;
    void OnClickRightBtn() override;

    int replayCount = 0;
    float playTime = 0;
    int leftTile = 0;
};

class BlockFailedPopup : public PopupBase {
public:
    BlockFailedPopup(PageBase* page, std::shared_ptr<UITileSlotFullParam> param);
    void OnBeginOpen(bool isBack) override;
    void HandleBQ() override;
    void OnClickLeftBtn() override;
    void OnClickRightBtn() override;

    int replayCount = 0;
    float playTime = 0;
};

}  // namespace lexora
