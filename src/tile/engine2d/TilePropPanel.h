// The props panel of the 2D tile page (PropRoot): the row of prop buttons under the board. It shows the
// three buttons of the week's rule set, creates the prop actions at every opening of the page, turns a
// tap into the prop's action when the player owns the prop (else into the prop-pack page, when the
// activity's entrance shows; otherwise nothing), and keeps the armed state of the magnet, in which the
// next tile tap chooses the magnet's target, with its screen mask.
//
// Every prop action follows one convention: a plain object made anew at each opening that keeps the
// page's lists (not copies); DoAction spends one unit and writes "Tile_HintConsume" right after it,
// and an action that finds nothing to act on spends nothing. The board with the prop's effect is saved
// before the prop is spent, so a game killed during a use never charges a prop without its effect.
//
// The undo button runs the page's recall area (Withdraw), which saves and then spends. The mahjong
// flashlight and hint buttons run those of the mahjong rule (one of each per opening). The prop-pack
// page "UITilePropPack" is opened by name; the buttons refresh when the play page goes on after it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class BaseBlock;
class Eliminate;
class Shuffle;
class TileGamePropItem;
class UITileGame;

// Shared steps of the shuffle and the magnet over the board list and the recall columns.
class BlockUtil {
public:
    // The tiles grouped by floor, input order kept within a floor; the floors ascending.
    static std::pair<std::vector<int>, std::map<int, std::vector<BaseBlock*>>> GetFloorToBlocks(
        const std::vector<BaseBlock*>& blocks);
    // Every recall tile above the bottom of its column covers the tile below it.
    static void AddUseProp1BlocksPresent(std::map<int, std::vector<BaseBlock*>>& useProp1Blocks);
    // (column, index) of the tile in the recall columns; (-1, -1) when it is in none.
    static std::pair<int, int> IsInUseProp1Area(const std::map<int, std::vector<BaseBlock*>>& useProp1Blocks,
                                                const BaseBlock* block);
};

class PropRoot : public engine::Component {
public:
    static constexpr const char* Template = "UI/TileGame/Components/PropRoot";
    static constexpr const char* PackPage = "UITilePropPack";
    static constexpr int kUndo = 19002;
    static constexpr int kMagnet = 19003;
    static constexpr int kShuffle = 19004;
    static constexpr int kFlashlight = 19009;
    static constexpr int kMajiangMagnet = 19010;
    static constexpr int kMajiangHint = 19011;
    // Purchase origins of the prop-pack page (the shop's BuyAddress values).
    static constexpr int kBuyTileUndo = 6;
    static constexpr int kBuyTileMagnetite = 7;
    static constexpr int kBuyTileShuffle = 8;
    static constexpr int kBuyTileRestore = 12;
    static constexpr int kBuyTileMagnetNew = 13;
    static constexpr int kBuyHintNew = 14;

    // The page's panel: the one its template carries, else one made from the panel template under the
    // page's board node (once). None without either.
    static PropRoot* AttachTo(UITileGame& page);

    void Awake() override;
    void OnDestroy() override;

    // At every opening, after the recall columns exist: new action objects on the page's lists.
    void InitPropAction();
    // Stops a running action (the page closes or opens anew): its input lock is given back, nothing
    // is spent.
    void CancelActions();
    void ShowNormalProp();
    void ShowMajiangProp();
    void RefreshPropBtn();
    // A new mahjong level: the flashlight goes off.
    void ClearAllState();

    // --- Button handlers ---
    void UseRecallProp();
    void UseShuffleProp();
    void OnClickMagnetProp();
    void OnClickMajiangMagnetProp();
    // The mahjong buttons: the flashlight (not while it is on) and the hint, both of the mahjong rule.
    void UseFlashlightProp();
    void UseMajiangHintProp();

    // The rule hands the tile tapped while armed.
    void UseMagnet(BaseBlock* block);
    void UseMajiangMagnet(BaseBlock* block);
    bool IsUsingProp() const { return isUsingMagnetProp; }
    void SetProp3UseState(bool pIsUsingMagnetProp);
    void SetSelectBlocksCanBeTap(bool pState);
    void ShowUseProp3Mask();
    void HideUseProp3Mask();
    void CreateMaskForUseProp3();
    // Height of the recall area's opening: blockHeight * recallScale + 12 * the tallest column.
    float Prop1AreaHeight() const;
    void SetProp1AreaMaskDefaultY(float y) { prop1AreaMaskDefaultY = y; }
    void PlayPropAni() {}

    // The random engine of the shuffle and the magnet (the engine's shared one unless a test injects
    // its own); handed to the actions at InitPropAction.
    void SetRandomEngine(std::mt19937* engine) { random_ = engine; }
    std::mt19937& RandomEngine() const;

    Shuffle* ShuffleAction() const { return shuffle.get(); }
    Eliminate* EliminateAction() const { return eliminate.get(); }

    // Set on the template.
    engine::Handle<engine::Button> recallBtn, shuffleBtn, magnetBtn;
    engine::Handle<engine::Button> restoreBtn, majiangMagnetBtn, majiangHintBtn;
    engine::Handle<engine::GameObject> buttonBG;
    engine::Handle<engine::GameObject> go_mask;
    engine::Handle<engine::RectTransform> trans_hole, trans_hole_select;
    engine::Handle<engine::GameObject> go_cardMaskRoot;
    engine::Handle<engine::GameObject> go_prop3CardMask;  // the card-mask copied per tile while armed
    engine::Handle<engine::GameObject> go_prop3CardMask_Majiang;  // the same for mahjong tiles (the first when unset)
    engine::Handle<engine::RectTransform> trans_useMagnetPropArea;
    engine::Handle<engine::GameObject> magnetPropMask, magnetPropMask_Majiang;
    engine::Handle<engine::RectTransform> trans_useRecallPropArea;
    engine::Handle<engine::GameObject> go_useMagnetPropRoot;
    engine::Handle<engine::GameObject> flashlightEffect;

    UITileGame* uiTileGame = nullptr;
    std::unique_ptr<Eliminate> eliminate;
    std::unique_ptr<Shuffle> shuffle;
    bool isUsingMagnetProp = false;
    float useRecallPropAreaY = 0;
    float prop1AreaMaskDefaultY = 0;

private:
    // The shared steps of a non-magnet button: ignored while armed; the action when owned, else the
    // prop-pack page when the entrance shows.
    void TapProp(int propId, int buyAddress, const std::function<void()>& action);
    void TapMagnet(int propId, int buyAddress);
    void OpenPack(int buyAddress);
    std::vector<TileGamePropItem*> Items() const;
    void Bind(engine::Handle<engine::Button>& button, void (PropRoot::*handler)());

    std::mt19937* random_ = nullptr;
    std::vector<std::pair<engine::Handle<engine::Button>, int>> bound_;
    bool mahjong_ = false;

    LEXORA_FIELDS(PropRoot, recallBtn, shuffleBtn, magnetBtn, restoreBtn, majiangMagnetBtn, majiangHintBtn, buttonBG,
                  go_mask, trans_hole, trans_hole_select, go_cardMaskRoot, go_prop3CardMask, go_prop3CardMask_Majiang,
                  trans_useMagnetPropArea, magnetPropMask, magnetPropMask_Majiang, trans_useRecallPropArea,
                  go_useMagnetPropRoot, flashlightEffect);
};

// Registers the panel's components with the template loader.
void RegisterTilePropComponents();

}  // namespace lexora
