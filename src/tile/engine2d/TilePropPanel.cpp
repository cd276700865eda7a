/*
 * Drives the prop buttons of the tile page and the armed state of the magnet. A button tap goes
 * through TapProp or TapMagnet, which check the prop's count and then act, arm the magnet or open
 * the pack page. Arming shows masks over the board and blocks the hand; a tile tapped after that
 * reaches Eliminate through UseMagnet or UseMajiangMagnet, and Eliminate disarms the panel itself.
 * AttachTo must link the page before InitPropAction can build the shuffle and magnet actions.
 * BlockUtil holds the floor and recall column helpers that the magnet shares.
 */
#include "tile/engine2d/TilePropPanel.h"

#include "app/core/EventDispatcher.h"

#include <algorithm>

#include "app/resources/ResourcesManager.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "shop/ShopApi.h"
#include "tile/TileGameManager.h"
#include "tile/TileGamePropItem.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/MajiangProps.h"
#include "tile/engine2d/TileGameMajiangRule.h"
#include "tile/engine2d/TileMagnet.h"
#include "tile/engine2d/TileShuffle.h"
#include "tile/engine2d/UITileGame.h"
#include "tile/engine2d/Withdraw.h"

namespace lexora {

// --- BlockUtil ---

std::pair<std::vector<int>, std::map<int, std::vector<BaseBlock*>>> BlockUtil::GetFloorToBlocks(const std::vector<BaseBlock*>& blocks) {
    // The map keeps its keys sorted, so the floors come out distinct and ascending, which the
    // magnet's search and the mahjong draw order depend on. Tiles on floors 2, 0, 2 give the
    // floors 0 and 2, with the two tiles of floor 2 in list order. The list must hold no null.
    std::map<int, std::vector<BaseBlock*>> byFloor;
    for (BaseBlock* b : blocks) byFloor[b->posData.floor].push_back(b);
    std::vector<int> floors;
    for (const auto& [floor, tiles] : byFloor) floors.push_back(floor);
    return {floors, byFloor};
}

void BlockUtil::AddUseProp1BlocksPresent(std::map<int, std::vector<BaseBlock*>>& useProp1Blocks) {
    // Expects columns numbered from 0 without gaps; an emptied column keeps its key and is simply
    // passed over.
    for (int column = 0; column < static_cast<int>(useProp1Blocks.size()); ++column) {
        auto it = useProp1Blocks.find(column);
        if (it == useProp1Blocks.end()) continue;
        std::vector<BaseBlock*>& tiles = it->second;
        // Links each tile to the one after it, so in a column A, B, C first B gets C and then A
        // gets B, while C stays uncovered. Earlier links are not removed here: the caller does
        // that first, as EndEliminate does.
        for (size_t i = tiles.size(); i-- > 1;) tiles[i - 1]->posData.AddPreset(tiles[i]);
    }
}

// Gives the column and the index within it. Callers test the first value against -1, which no
// column uses.
std::pair<int, int> BlockUtil::IsInUseProp1Area(const std::map<int, std::vector<BaseBlock*>>& useProp1Blocks, const BaseBlock* block) {
    for (const auto& [column, tiles] : useProp1Blocks) {
        auto it = std::find(tiles.begin(), tiles.end(), block);
        if (it != tiles.end()) return {column, static_cast<int>(it - tiles.begin())};
    }
    return {-1, -1};
}

// --- PropRoot ---

PropRoot* PropRoot::AttachTo(UITileGame& page) {
    // A panel already linked is returned as it is; otherwise one found among the page's children
    // is preferred to a new one from the template.
    if (PropRoot* panel = page.propRoot.Get()) return panel;
    PropRoot* panel = page.gameObject()->GetComponentInChildren<PropRoot>(true);
    if (!panel) {
        engine::GameObject* parent = page.screenRoot.Get() ? page.screenRoot.Get() : page.gameObject();
        engine::GameObject* go = ResourcesManager::Instance()->Instantiate(Template, parent, true);
        panel = go ? go->GetComponent<PropRoot>() : nullptr;
        if (!panel) {
            engine::Debug::LogError(std::string("The props panel template ") + Template + " has no PropRoot");
            // A template without the component would leave a dead object on the page, so it is
            // removed before giving up.
            if (go) engine::DestroyImmediate(go);
            return nullptr;
        }
    }
    // The page becomes known only here, after a new panel has been instantiated, so Awake must not
    // count on it.
    panel->uiTileGame = &page;
    page.propRoot = engine::Handle<PropRoot>(panel);
    return panel;
}

void PropRoot::Awake() {
    isUsingMagnetProp = false;
    if (engine::RectTransform* area = trans_useRecallPropArea.Get()) useRecallPropAreaY = area->gameObject()->LocalPosition().y;
    // The resting height is stored once, because ShowUseProp3Mask moves this area and works out
    // each new place from the stored value.
    if (engine::RectTransform* area = trans_useMagnetPropArea.Get()) prop1AreaMaskDefaultY = area->gameObject()->LocalPosition().y;
    Bind(recallBtn, &PropRoot::UseRecallProp);
    Bind(shuffleBtn, &PropRoot::UseShuffleProp);
    Bind(magnetBtn, &PropRoot::OnClickMagnetProp);
    Bind(majiangMagnetBtn, &PropRoot::OnClickMajiangMagnetProp);
    Bind(restoreBtn, &PropRoot::UseFlashlightProp);
    Bind(majiangHintBtn, &PropRoot::UseMajiangHintProp);
    // Back from the prop-pack or advert page: a bought or earned prop shows on its button.
    EventDispatcher::AddEventListener(EventKey::E_TileGameContinue, this, &PropRoot::RefreshPropBtn);
}

// Skips a button the layout does not have. The listener id is kept with the button because the
// callback holds this panel's address and OnDestroy has to remove it.
void PropRoot::Bind(engine::Handle<engine::Button>& button, void (PropRoot::*handler)()) {
    engine::Button* b = button.Get();
    if (!b) return;
    const int id = b->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
    bound_.emplace_back(button, id);
}

void PropRoot::OnDestroy() {
    EventDispatcher::RemoveEventListener(EventKey::E_TileGameContinue, this, &PropRoot::RefreshPropBtn);
    CancelActions();
    for (auto& [button, id] : bound_) {
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(id);
    }
    bound_.clear();
}

// Uses the panel's own generator when one is set, and the engine's shared one otherwise.
std::mt19937& PropRoot::RandomEngine() const { return random_ ? *random_ : engine::Random::Generator(); }

void PropRoot::InitPropAction() {
    // Running actions are stopped and the magnet disarmed before the old objects are replaced, so
    // no tile in flight and no mask is carried over. Without a page the old objects stay in place,
    // cancelled.
    CancelActions();
    if (isUsingMagnetProp) SetProp3UseState(false);
    if (!uiTileGame) return;
    eliminate = std::make_unique<Eliminate>(*uiTileGame, RandomEngine());
    shuffle = std::make_unique<Shuffle>(*uiTileGame, uiTileGame->blocks, RandomEngine());
    if (engine::Button* b = shuffleBtn.Get()) b->SetInteractable(true);
}

void PropRoot::CancelActions() {
    if (shuffle) shuffle->Cancel();
    if (eliminate) eliminate->Cancel();
    // Unlocks the button whether or not a shuffle was running, so a cancelled one cannot leave it
    // disabled.
    if (engine::Button* b = shuffleBtn.Get()) b->SetInteractable(true);
}

void PropRoot::ShowNormalProp() {
    // Beyond the buttons, this flag decides which card mask is copied and whether the mahjong rule
    // is asked to dim tiles.
    mahjong_ = false;
    for (engine::Button* b : {recallBtn.Get(), shuffleBtn.Get(), magnetBtn.Get()}) {
        if (b) b->gameObject()->SetActive(true);
    }
    for (engine::Button* b : {restoreBtn.Get(), majiangMagnetBtn.Get(), majiangHintBtn.Get()}) {
        if (b) b->gameObject()->SetActive(false);
    }
    if (engine::GameObject* bg = buttonBG.Get()) bg->SetActive(true);
}

void PropRoot::ShowMajiangProp() {
    mahjong_ = true;
    for (engine::Button* b : {restoreBtn.Get(), majiangMagnetBtn.Get(), majiangHintBtn.Get()}) {
        if (b) b->gameObject()->SetActive(true);
    }
    for (engine::Button* b : {recallBtn.Get(), shuffleBtn.Get(), magnetBtn.Get()}) {
        if (b) b->gameObject()->SetActive(false);
    }
    if (engine::GameObject* bg = buttonBG.Get()) bg->SetActive(true);
}

std::vector<TileGamePropItem*> PropRoot::Items() const { return gameObject()->GetComponentsInChildren<TileGamePropItem>(true); }

void PropRoot::RefreshPropBtn() {
    for (TileGamePropItem* item : Items()) item->RefreshPropItem();
}

void PropRoot::OpenPack(int buyAddress) {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // Without the activity's entrance the tap does nothing.
    if (!hub || !hub->CanShowEntrance() || !uiTileGame) return;
    ShopApi::Current().SetPurchaseSource(buyAddress, 0);
    uiTileGame->OpenPage(PackPage, PageParam());
}

void PropRoot::TapProp(int propId, int buyAddress, const std::function<void()>& action) {
    // While the magnet is armed the other props ignore taps; the player has to fire or disarm it
    // first.
    if (isUsingMagnetProp) return;
    if (TilePropManager::Instance()->GetPropCount(propId) > 0) {
        // The count is only checked here; spending is left to the action. The buttons refresh even
        // when the action decided to do nothing.
        action();
        RefreshPropBtn();
        return;
    }
    OpenPack(buyAddress);
}

// Kept apart from TapProp because that one ignores taps while armed, and here a second tap has to
// disarm the magnet.
void PropRoot::TapMagnet(int propId, int buyAddress) {
    if (TilePropManager::Instance()->GetPropCount(propId) > 0) {
        // Arming spends nothing: the prop is spent when the magnet fires.
        SetProp3UseState(!isUsingMagnetProp);
        return;
    }
    OpenPack(buyAddress);
}

void PropRoot::UseRecallProp() {
    TapProp(kUndo, kBuyTileUndo, [this] {
        if (!uiTileGame) return;
        if (Withdraw* withdraw = uiTileGame->GetWithdraw()) withdraw->DoAction(3);
    });
}

void PropRoot::UseShuffleProp() {
    // The armed flag is already off once a run has started, so TapProp alone would let a shuffle
    // through during the magnet's pause; the action therefore checks the run itself.
    TapProp(kShuffle, kBuyTileShuffle, [this] {
        // Not while a magnet run holds tiles in flight.
        if (!shuffle || (eliminate && eliminate->isMagnetEliminating)) return;
        shuffle->DoAction();
    });
}

void PropRoot::OnClickMagnetProp() {
    // The other half of the exclusion in UseShuffleProp: a shuffle does not start during a magnet
    // run, and the magnet is not armed during a shuffle.
    if (shuffle && shuffle->IsRunning()) return;
    TapMagnet(kMagnet, kBuyTileMagnetite);
}

void PropRoot::OnClickMajiangMagnetProp() {
    if (shuffle && shuffle->IsRunning()) return;
    TapMagnet(kMajiangMagnet, kBuyTileMagnetNew);
}

namespace {

// Null when there is no page or when the page plays by another rule, so callers need a single
// check.
TileGameMajiangRule* MahjongRule(UITileGame* page) { return page ? dynamic_cast<TileGameMajiangRule*>(page->Rule()) : nullptr; }

}  // namespace

void PropRoot::ClearAllState() { Flashlight::ClearFlashlightState(); }

// The early return for a lit flashlight asks for a count above zero as well, so with none left the
// tap still goes on to the pack page.
void PropRoot::UseFlashlightProp() {
    if (isUsingMagnetProp) return;
    // On already: nothing is spent and nothing refreshes.
    if (TilePropManager::Instance()->GetPropCount(kFlashlight) > 0 && Flashlight::IsInUse()) return;
    TapProp(kFlashlight, kBuyTileRestore, [this] {
        if (TileGameMajiangRule* rule = MahjongRule(uiTileGame)) rule->GetFlashlight()->DoAction();
    });
}

void PropRoot::UseMajiangHintProp() {
    TapProp(kMajiangHint, kBuyHintNew, [this] {
        if (TileGameMajiangRule* rule = MahjongRule(uiTileGame)) rule->GetHint()->DoAction();
    });
}

void PropRoot::UseMagnet(BaseBlock* block) {
    // DoAction returns while the tiles are still in flight, and the prop is charged at the end of
    // that run. The last argument leaves out the mahjong draw order.
    if (eliminate) eliminate->DoAction(block, kMagnet, false);
    RefreshPropBtn();
}

void PropRoot::UseMajiangMagnet(BaseBlock* block) {
    if (eliminate) eliminate->DoAction(block, kMajiangMagnet, true);
    RefreshPropBtn();
}

// Switches the flag, the hand and the masks together, so that they cannot disagree. Eliminate
// calls it with false before it moves a tile.
void PropRoot::SetProp3UseState(bool pIsUsingMagnetProp) {
    isUsingMagnetProp = pIsUsingMagnetProp;
    SetSelectBlocksCanBeTap(!pIsUsingMagnetProp);
    if (pIsUsingMagnetProp) {
        ShowUseProp3Mask();
    } else {
        HideUseProp3Mask();
    }
}

void PropRoot::SetSelectBlocksCanBeTap(bool pState) {
    if (!uiTileGame) return;
    for (BaseBlock* b : uiTileGame->displaySelectBlocks) b->SetSelectedState(pState);
}

// One recall tile at its reduced size plus 12 for each tile in the tallest column, so columns of 1
// and 3 tiles add 36. With an empty recall area only the tile's own height is left.
float PropRoot::Prop1AreaHeight() const {
    size_t tallest = 0;
    if (uiTileGame) {
        for (const auto& [column, tiles] : uiTileGame->useProp1Blocks) tallest = std::max(tallest, tiles.size());
    }
    return BaseBlock::blockHeight * BaseBlock::recallScale + 12.0f * static_cast<float>(tallest);
}

void PropRoot::ShowUseProp3Mask() {
    if (engine::GameObject* mask = go_mask.Get()) mask->SetActive(true);
    if (engine::RectTransform* hole = trans_hole.Get()) hole->gameObject()->SetActive(true);
    // Hidden in mahjong mode both here and when the masks go, so this hole never shows there.
    if (engine::RectTransform* hole = trans_hole_select.Get(); hole && mahjong_) hole->gameObject()->SetActive(false);
    for (engine::GameObject* go : {magnetPropMask.Get(), magnetPropMask_Majiang.Get()}) {
        if (go) go->SetActive(true);
    }
    if (engine::RectTransform* area = trans_useMagnetPropArea.Get()) {
        if (!uiTileGame || uiTileGame->GetRecallAreaBlockNum() < 1) {
            area->gameObject()->SetActive(false);
        } else {
            area->gameObject()->SetActive(true);
            const float h = Prop1AreaHeight();
            area->SetSizeDelta({area->SizeDelta().x, h});
            engine::Vec3 p = area->gameObject()->LocalPosition();
            // Moves the area by half of what it gained over a single tile: three tiles add 36, so
            // it shifts by 18. Starting from the stored default keeps repeated arming from adding
            // up.
            p.y = prop1AreaMaskDefaultY + (h - BaseBlock::blockHeight * BaseBlock::recallScale) * 0.5f;
            area->gameObject()->SetLocalPosition(p);
        }
    }
    CreateMaskForUseProp3();
}

// Lays one mask copy on each tile outside the recall area. It does not clear earlier copies, so
// HideUseProp3Mask has to run before the magnet is armed again.
void PropRoot::CreateMaskForUseProp3() {
    if (!uiTileGame) return;
    TileGameMajiangRule* mahjong = mahjong_ ? MahjongRule(uiTileGame) : nullptr;
    std::vector<BaseBlock*> collected;
    for (BaseBlock* b : uiTileGame->blocks) {
        // Covered mahjong tiles are dimmed while armed: only the tiles that can be tapped stand out.
        if (mahjong) mahjong->ShowMajiangMask(b, true);
        if (BlockUtil::IsInUseProp1Area(uiTileGame->useProp1Blocks, b).first == -1) collected.push_back(b);
    }
    engine::GameObject* root = go_cardMaskRoot.Get();
    // Falls back to the ordinary mask when the mahjong one is not set.
    engine::GameObject* original = mahjong_ && go_prop3CardMask_Majiang.Get() ? go_prop3CardMask_Majiang.Get() : go_prop3CardMask.Get();
    if (collected.empty() || !root || !original) return;
    // The first tile's scale serves for all copies. Reading it is valid because collected is not
    // empty, and its tiles come from this same list.
    const float s = uiTileGame->blocks.front()->localScaleX;
    for (BaseBlock* b : collected) {
        engine::GameObject* copy = engine::Instantiate(original, root);
        if (!copy) continue;
        copy->SetActive(true);
        copy->SetLocalScale({s, s, 1});
        copy->SetPosition(b->gameObject()->Position());
    }
}

void PropRoot::HideUseProp3Mask() {
    if (TileGameMajiangRule* mahjong = mahjong_ ? MahjongRule(uiTileGame) : nullptr) {
        // The flashlight's masks come back; without it no tile stays dimmed.
        if (Flashlight::IsInUse()) {
            mahjong->GetFlashlight()->DoFreeAction(true);
        } else {
            // The page needs no check here, since a mahjong rule can only have come from an
            // existing page.
            for (BaseBlock* b : uiTileGame->blocks) mahjong->HideMajiangMask(b);
        }
    }
    if (engine::GameObject* mask = go_mask.Get()) mask->SetActive(false);
    if (engine::RectTransform* hole = trans_hole.Get()) hole->gameObject()->SetActive(false);
    if (engine::RectTransform* hole = trans_hole_select.Get(); hole && mahjong_) hole->gameObject()->SetActive(false);
    for (engine::GameObject* go : {magnetPropMask.Get(), magnetPropMask_Majiang.Get()}) {
        if (go) go->SetActive(false);
    }
    if (engine::GameObject* root = go_cardMaskRoot.Get()) {
        // Works from its own list of children, as the root's changes with each removal. Every
        // child goes, so the root must hold nothing except mask copies.
        std::vector<engine::GameObject*> copies = root->Children();
        for (size_t i = copies.size(); i-- > 0;) engine::DestroyImmediate(copies[i]);
    }
}

// Ties the component names to their types; it belongs before AttachTo, which expects the
// instantiated template to carry a PropRoot.
void RegisterTilePropComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<TileGamePropItem>("TileGamePropItem");
    registry.Register<PropRoot>("PropRoot");
}

}  // namespace lexora
