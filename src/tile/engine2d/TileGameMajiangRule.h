// The mahjong pair rule of play mode 2: no hand; the player taps two free tiles of one face and the
// pair leaves the board (a tile is free when nothing lies on it and one side of its floor is open).
// The level is won when the board is empty; a board left without a free pair finishes by itself when
// it holds 6 tiles or fewer and the week allows it (the tiles vanish 0.5 s apart, then the win), and
// otherwise opens the continue pop-up "UITileSlotFull" (the magnet offer when one tile is free or the
// week has props, else the failure offer).
//
// Decisions:
// - Pairs animate for 0.7 s while further taps go on, so several pairs may end close together: a
//   per-level latch lets only the first end (the win, a failure, the automatic finish, or the
//   magnet's end through TryEnd) start its routine; a continue that plays on opens the latch again.
// - The side test runs on the half-tile cells (MahjongDeal.h): exactly the pixel test on unscaled
//   positions and sizes, in constant time per tile.
// - The page already counts every dispatched tap as a click, so the rule counts none itself.
// - The automatic finish takes each tile off the board list as it vanishes (a destroyed view must not
//   stay listed); the win follows as before.
// - The tile selected first is saved ("TileGameFlipSelected", its layout index) with the board, so a
//   board restored from its save comes back with that tile still selected.
// - The flashlight and the hint belong to the rule (one of each per opening); the props panel's
//   mahjong buttons reach them here. A page without the panel has no magnet to arm. The guides are
//   logged and skipped until the guide overlay exists.
// - A tile tapped while the mahjong magnet is armed goes to the magnet; the selection is dropped
//   first, as the magnet may take the selected tile as the partner. After the magnet's pair the rule
//   checks the board as after a pair: empty wins, a dead end finishes by itself or fails. The magnet
//   of the continue pop-up (offered on a stuck board) plays on: its end opens the latch again.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/core/Callback.h"
#include "app/core/ListenerLifetime.h"
#include "engine/ui/Image.h"
#include "tile/engine2d/MahjongDeal.h"
#include "tile/engine2d/TileGameRuleBase.h"

namespace lexora {

class BlockCreate;
class Flashlight;
class MajiangHint;

class TileGameMajiangRule : public TileGameRuleBase, public ListenerLifetime {
public:
    static constexpr int kMaxReDeals = 20;
    static constexpr int kAutoFinishTiles = 6;
    static constexpr float kAutoFinishStep = 0.5f;

    explicit TileGameMajiangRule(UITileGame& page);
    ~TileGameMajiangRule() override;

    void Init(bool pIsNewLevel, const TileLevelConfig& pConfig, bool pIsBack) override;
    void Update() override;
    void BlockTap(BaseBlock* pBlock, bool reduceMoveCount) override;
    void OnClickGoBack() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClose() override;
    void Replay() override;
    void SaveArchive() override;
    void ClearArchive() override;
    engine::Routine LevelSuccess() override;
    engine::Routine LevelFailed(UITileSlotFullParam pParam) override;
    void TryShowGuide() override;
    std::optional<std::vector<PropLocalData>> GetLevelReward(int levelId) override;

    // The side test of one tile against the board list (covering tiles are not part of it).
    static bool CheckCanSelect(const BaseBlock* pBlock, const std::vector<BaseBlock*>& pBlocks);
    // Whether the tile can be taken now: nothing lies on it, it is not selected, a side is open.
    static bool IsFree(const BaseBlock* pBlock, const std::vector<BaseBlock*>& pBlocks);
    // The free tiles of the board list, in board order.
    static std::vector<BaseBlock*> FreeTiles(const std::vector<BaseBlock*>& pBlocks);
    // A free pair exists, or the board is empty.
    bool CheckCanFinish() const;
    bool CheckSuccess() const;
    // Floors ascending; within a floor by x - y of the cell, ascending; each moved last among its siblings.
    void SortBlock();
    void ClearBlock(BaseBlock* pBlock);
    engine::Routine AutoFinish();
    // E_TileGameContinue: a board still without a free pair fails again.
    void Continue();
    // Re-deals the board list's faces (the level's variant, or the covers-and-sides one); false when
    // the board keeps its deal.
    bool ReDeal(bool newVariant);
    // The re-deal of a board's views: kinds handed out again along the cover graph the views hold (and
    // the sides, for the new variant); the builder's records and the faces follow. False when the board
    // keeps its deal (an odd kind count, or a tile the order never reaches).
    static bool ReDealBoard(BlockCreate* builder, const std::vector<BaseBlock*>& blocks, bool newVariant);

    // The level's end, once: false when an end has already started. The magnet's end asks here too.
    bool TryEnd();
    bool Ended() const { return ended_; }

    BaseBlock* SelectedBlock() const { return selectedBlock; }
    void ClearSelection(bool unhighlight);
    // The tile's mahjong mask (its former gray mask, which this mode does not show for covers).
    engine::Image* MaskOf(const BaseBlock* pBlock) const;
    // While a magnet is armed: the mask on exactly when the tile is covered (0.65, faded in over 0.2 s
    // with anim); off again when disarmed.
    static constexpr float MASK_A = 0.65f;
    void ShowMajiangMask(BaseBlock* pBlock, bool anim);
    void HideMajiangMask(BaseBlock* pBlock);
    // The magnet's pair has left: the level's end or the board's save.
    void MagnetEnded();
    void SetHinted(BaseBlock* pBlock, bool on);
    Flashlight* GetFlashlight() const { return flashlight_.get(); }
    MajiangHint* GetHint() const { return hint_.get(); }

    bool autoFinish = false;
    BaseBlock* selectedBlock = nullptr;

private:
    void Highlight(BaseBlock* pBlock, bool on);
    void Tint(BaseBlock* pBlock);
    void Select(BaseBlock* pBlock);
    void RemovePair(BaseBlock* a, BaseBlock* b);
    void PairEnded(engine::Handle<BaseBlock> a, engine::Handle<BaseBlock> b);
    void StartFailure();
    void LevelDataTestOpration();
    void Shake(BaseBlock* pBlock);

    std::unique_ptr<Flashlight> flashlight_;
    std::unique_ptr<MajiangHint> hint_;
    std::unordered_map<const BaseBlock*, engine::Handle<engine::Image>> masks_;
    std::unordered_map<const BaseBlock*, engine::Color> baseColours_;
    std::vector<const BaseBlock*> highlighted_;
    std::vector<const BaseBlock*> hinted_;
    Callback<> continue_;
    bool listening_ = false;
    bool ended_ = false;
    bool offered_ = false;  // the continue pop-up of the present failure is open
    bool inputLocked_ = false;
    int selectedIndex_ = -1;
};

}  // namespace lexora
