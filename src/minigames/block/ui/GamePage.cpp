/*
 * Shows the block game and turns touches into moves, while the board, the pieces and the rules
 * live in the GameManager's model. OnAwake builds the cell and piece nodes once; after that
 * Refresh redraws them from the model, and nearly every handler ends with it. Moves reach the page
 * as dispatcher events, which start sounds, sweeps, beams, popups and flights as routines over the
 * redrawn board. A routine holds its nodes by handle and looks them up again after a wait, because
 * they can be gone by then. A finished game goes on to a result page when the tile activity runs
 * it.
 */
#include "minigames/block/ui/GamePage.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include <nlohmann/json.hpp>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/time/TimeUtils.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/PuzzleDrop.h"
#include "app/resources/ResourcesManager.h"
#include "engine/assets/Template.h"
#include "minigames/block/ui/BlockGameGuide.h"
#include "minigames/block/ui/BlockWidgets.h"
#include "minigames/block/ui/DragGeometry.h"
#include "minigames/block/ui/PlacementEffects.h"
#include "minigames/block/ui/PuzzleItemInputListener.h"
#include "minigames/block/ui/TaskSignTimeline.h"
#include "minigames/block/ui/UITaskSign.h"
#include "minigames/block/ui/UITopRoot.h"
#include "tile/TileApi.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::block {

namespace {

constexpr engine::Color kEmptyCell{1, 1, 1, 1};
constexpr engine::Color kPieceBack{0.97f, 0.94f, 0.86f, 1};
constexpr engine::Color kSelectedBack{1.0f, 0.85f, 0.45f, 1};
constexpr engine::Color kGem{1, 1, 1, 1};
constexpr engine::Color kOnlyToPlace{0.98f, 0.90f, 0.55f, 1};  // the tutorial's target place

// How many cells a piece lies from the top-left corner of its 5 x 5 grid so that it is centred there.
engine::Vec2 PieceOffset(const PuzzleItemData* item) {
    // Half of the free cells go on either side, so the result can be a half: in a grid of 5 a
    // piece 3 wide and 2 high gives (1, 1.5). The max keeps a larger piece from getting a negative
    // offset.
    if (!item) return {0, 0};
    const float n = static_cast<float>(PuzzleData::MAX_SIZE);
    return {std::max(0.0f, (n - static_cast<float>(item->Width())) / 2), std::max(0.0f, (n - static_cast<float>(item->Height())) / 2)};
}

// Anchors and pivot sit at the parent's top-left corner, so a position counts to the right in x
// and downward in negative y. The grid code below relies on this when it passes -(y * step). A
// square with raycast off lets touches through to the node behind it.
engine::Image* MakeSquare(const std::string& name, engine::GameObject* parent, engine::Vec2 position, float size,
                          engine::Color color, bool raycast) {
    engine::GameObject* node = engine::CreateUINode(name, parent);
    node->GetComponent<engine::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, position, {size, size});
    engine::Image* image = node->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

// The count of a cell's gems, "x N", in the gem's lower right corner; hidden until a cell has more than one.
engine::Text* MakeGemCount(engine::GameObject* gem) {
    engine::GameObject* node = engine::CreateUINode("Count", gem);
    // The anchors span the gem's bottom edge, so the label is as wide as the gem and 30 high,
    // growing upward from the lower right corner.
    node->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 30});
    engine::Text* text = node->AddComponent<engine::Text>();
    text->SetFontSize(22);
    text->SetAlignment(engine::TextAnchor::LowerRight);
    text->SetColor({1, 1, 1, 1});
    text->SetRaycastTarget(false);
    node->SetActive(false);
    return text;
}

}  // namespace

std::string GamePage::GemPicture(int id) { return GemSprite(id); }

namespace {

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// Builds the views in a fixed order that the rest of the page depends on. The board loops run y
// outside and x inside, so a cell's index is x + CHESSBOARD_SIZE * y in mCells, mGems, mGemCounts,
// mSweeps and mCellEraseTokens alike. One entry is added to the view and token lists per cell;
// skipping one would shift all later cells.
void GamePage::OnAwake() {
    PageBase::OnAwake();
    WireProps();
    if (engine::GameObject* root = board.Get()) {
        for (int y = 0; y < ChessboardData::CHESSBOARD_SIZE; ++y) {
            for (int x = 0; x < ChessboardData::CHESSBOARD_SIZE; ++x) {
                const std::string name = "Cell_" + std::to_string(x) + "_" + std::to_string(y);
                // The square is 4 smaller than the step and starts 2 inside it, which leaves a gap
                // of 4 between neighbours.
                engine::Image* cell = MakeSquare(name, root, {x * kCellStep + 2, -(y * kCellStep + 2)}, kCellStep - 4, kEmptyCell, true);
                cell->LoadSprite(cellPicture);
                engine::Button* button = cell->gameObject()->AddComponent<engine::Button>();
                button->onClick.AddListener(this, [this, x, y] { DropOnCell({x, y}); });
                mCells.emplace_back(cell);
                // The erased block stays drawn until its sweep reaches it (a batten hit keeps its block).
                CellData* model = GameManager::Instance()->Board().GetCellData(x, y);
                // Taken after the cell was appended, so it is this cell's own index. The listener
                // captures the index and not a pointer into a vector, since the vectors still grow
                // while the loop runs.
                const size_t index = mCells.size() - 1;
                mCellEraseTokens.push_back(model->OnCellErase.Add([this, index, model](int, bool horizontal, int layer) {
                    if (layer == CellData::ERASE_LAYER_OVERLAY) return;
                    // The due time is on the game clock and the colour is copied at once, so
                    // Refresh can go on drawing the old block without asking the model, which may
                    // be empty long before the sweep arrives.
                    mSweeps[index] = {engine::Time::GameTime() + PlacementEffects::SweepDelay(model->PositionX(), model->PositionY(), horizontal),
                                      CellData::GetCellColor(model->OriginalColorID())};
                    mSweepPending = true;
                }));
                // A gem is drawn in place of the block; more than one shows its count.
                engine::Image* gem = MakeSquare("Gem", cell->gameObject(), {0, 0}, kCellStep - 4, kGem, false);
                gem->SetPreserveAspect(true);
                gem->gameObject()->SetActive(false);
                mGems.emplace_back(gem);
                mGemCounts.emplace_back(MakeGemCount(gem->gameObject()));
            }
        }
    }
    // Makes one idle sweep per cell, which the erase listeners and Refresh index without a check
    // of their own. It has to stand before anything that can erase a cell or redraw the page.
    mSweeps.resize(mCells.size());
    if (engine::GameObject* sparkle = taskOrdinary.Get()) sparkle->SetActive(false);
    if (UITaskSign* sign = taskSign.Get()) sign->flyItem = [this](UIItem* item, int index) { FlySignItem(item, index); };
    if (UITopRoot* top = topRoot.Get()) top->Init();
    if (UIEraseEffect* beam = eraseEffect.Get()) beam->gameObject()->SetActive(false);
    // The effect layers of the board draw above its cells.
    for (const auto& layer : {eraseEffectShowRoot, comboRoot, addScoreRoot, encourageRoot}) {
        // Each call moves its layer behind the earlier ones in the sibling order, so of layers
        // with the same parent the later in the list is drawn on top: the encouragement over the
        // score, the score over the badge.
        if (engine::GameObject* node = layer.Get()) node->SetAsLastSibling();
    }
    if (engine::GameObject* row = pieces.Get()) {
        // A card is five cell steps wide plus 40 for its border, and the cards stand 20 apart.
        const float slot = 5 * kPieceCellStep + 40;
        for (int i = 0; i < PuzzlesRootData::PUZZLES_COUNT; ++i) {
            engine::Image* back = MakeSquare("Piece" + std::to_string(i), row, {i * (slot + 20), 0}, slot, kPieceBack, true);
            back->LoadSprite(holderPicture);
            back->SetType(engine::Image::Type::Sliced);
            // The card, not the cells, receives the touch: the piece cells are made without
            // raycast, so a press anywhere on the card drags its piece. The callbacks carry the
            // slot number i, which is also the index into the model's pieces.
            auto* input = back->gameObject()->AddComponent<PuzzleItemInputListener>();
            input->OnBeginDragCallback = [this, i](engine::PointerEventData* e) { OnPieceBeginDrag(i, e); };
            input->OnDragCallback = [this, i](engine::PointerEventData* e) { OnPieceDrag(i, e); };
            input->OnEndDragCallback = [this, i](engine::PointerEventData* e) { OnPieceEndDrag(i, e); };
            input->OnClickCallback = [this, i](engine::PointerEventData*) { OnPieceClick(i); };
            mPieceBacks.emplace_back(back);
            engine::GameObject* cells = engine::CreateUINode("CellsRoot", back->gameObject());
            cells->GetComponent<engine::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, kPieceRest, {5 * kPieceCellStep, 5 * kPieceCellStep});
            mPieceRoots.emplace_back(cells);
            for (int y = 0; y < PuzzleData::MAX_SIZE; ++y) {
                for (int x = 0; x < PuzzleData::MAX_SIZE; ++x) {
                    engine::Image* cell = MakeSquare("Cell_" + std::to_string(x) + "_" + std::to_string(y), cells,
                                                     {x * kPieceCellStep, -(y * kPieceCellStep)}, kPieceCellStep - 3, kEmptyCell, false);
                    cell->LoadSprite(blockPicture);
                    // Piece cells and their gems lie in one flat list, 25 to a slot: slot 1, x 2,
                    // y 3 is 25 + 2 + 15 = 42. ScalePieceCells and Refresh compute the same index.
                    mPieceCells.emplace_back(cell);
                    engine::Image* gem = MakeSquare("Gem", cell->gameObject(), {0, 0}, kPieceCellStep - 3, kGem, false);
                    gem->SetPreserveAspect(true);
                    gem->gameObject()->SetActive(false);
                    mPieceGems.emplace_back(gem);
                }
            }
        }
    }
}

void GamePage::OnDestroy() {
    // The board model outlives the page: a page made again leaves no listener of this one behind.
    if (GameManager* game = GameManager::CurrentInstance()) {
        // Turns the list index back into a cell, the reverse of the order in OnAwake: with 8 cells
        // in a row, index 19 is x 3, y 2. A token must go back to the cell that gave it, and a
        // missing game manager leaves nothing to remove.
        for (size_t i = 0; i < mCellEraseTokens.size(); ++i) {
            const int x = static_cast<int>(i) % ChessboardData::CHESSBOARD_SIZE, y = static_cast<int>(i) / ChessboardData::CHESSBOARD_SIZE;
            if (CellData* cell = game->Board().GetCellData(x, y)) cell->OnCellErase.Remove(mCellEraseTokens[i]);
        }
    }
    mCellEraseTokens.clear();
    PageBase::OnDestroy();
}

// Watches the sweeps started by the erase listeners. An until of 0 means no sweep. mSweepPending
// lets a frame without any sweep leave at once.
void GamePage::Update() {
    PageBase::Update();
    if (!mSweepPending) return;
    // A cell whose sweep is due is drawn from its model again.
    const double now = engine::Time::GameTime();
    bool pending = false, due = false;
    for (Sweep& sweep : mSweeps) {
        if (sweep.until <= 0) continue;
        if (sweep.until <= now) {
            sweep.until = 0;
            due = true;
        } else {
            pending = true;
        }
    }
    // Set before the redraw and counted afresh, so the flag drops with the last sweep. Several
    // cells falling due in the same frame share a single Refresh.
    mSweepPending = pending;
    if (due) Refresh();
}

// Ends the sweeps in the data alone. The cells change on screen at the next Refresh, which then
// draws them straight from the model.
void GamePage::StopSweeps() {
    for (Sweep& sweep : mSweeps) sweep.until = 0;
    mSweepPending = false;
}

void GamePage::WireProps() {
    const std::pair<engine::GameObject*, void (GamePage::*)()> props[] = {
        {shuffle.Get(), &GamePage::OnClickShuffle}, {rotate.Get(), &GamePage::OnClickRotate}, {bomb.Get(), &GamePage::OnClickBomb}};
    if (engine::GameObject* back = backButton.Get()) {
        auto* button = back->GetOrAddComponent<engine::Button>();
        button->onClick.AddListener(this, [this] { OnclickReturnButton(); });
    }
    for (const auto& prop : props) {
        engine::GameObject* node = prop.first;
        void (GamePage::*handler)() = prop.second;
        if (!node) continue;
        auto* button = node->GetOrAddComponent<engine::Button>();
        // The member pointer is captured by value, as the props array ends with this function.
        button->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
    }
    // Nothing runs yet at this point; the call serves to hide the popup layers, whatever state the
    // template left them in.
    StopEffects();
}

void GamePage::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    RefreshProps();
    // A level of the tile activity in progress: a kill before its end costs the owed heart at the next
    // start; the win clears it. A replay of a won level owes none (the activity's rule).
    TileApi& tile = TileApi::Current();
    // The start of this opening's span, set on a return to the page as well. The time of a level
    // is the archived total plus the span since this moment.
    mPlayBeginTime = TimeUtils::ServerTime();
    // A return to the page is no new start, so the heart and the entry report are left out for it.
    if (!pIsBack && IsPlayMode(tile.PlayMode(), TilePlayMode::Block)) {
        if (!tile.IsRepeatPlay()) tile.SetHeartOwed(true);
        AnalyticsApi::Current().PutTileLevelEntry(0);
    }
}

void GamePage::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    AdvertsApi::Current().SetBannerActive(true, "UITileGame.OnOpened");
    // Drawn before the start action runs, so the page shows the model's present state whether or
    // not that action raises an event.
    Refresh();
    GameManager::Instance()->RunStartGameAction();
}

void GamePage::OnClosed() {
    PageBase::OnClosed();
    // A sign flight shows its hidden target again in its last lines. One cut off by the closing
    // page would never get there, so the targets are brought back here.
    EndSignFlights();
    AdvertsApi::Current().SetBannerActive(false, "UITileGame.OnClosed");
}

// Every listener added here has its removal in UnregisterEvents, and a new event has to go into
// both. The tutorial's OnGuidePlaced stands outside the pair: GuideRoutine adds it and the next
// placement takes it off.
void GamePage::RegisterEvents() {
    if (UITopRoot* top = topRoot.Get()) top->RegisterEvents();
    EventDispatcher::AddEventListener(EventKey::E_StartGame, this, &GamePage::OnStartGame);
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced, this, &GamePage::OnPuzzleItemPlaced);
    EventDispatcher::AddEventListener(EventKey::E_GameOver, this, &GamePage::OnGameOver);
    EventDispatcher::AddEventListener(EventKey::E_StartNewRound, this, &GamePage::OnStartNewRound);
    EventDispatcher::AddEventListener(EventKey::E_EraseAll, this, &GamePage::OnEraseAll);
    EventDispatcher::AddEventListener(EventKey::E_CollectMove, this, &GamePage::OnCollectMove);
}

void GamePage::UnregisterEvents() {
    if (UITopRoot* top = topRoot.Get()) top->UnregisterEvents();
    EventDispatcher::RemoveEventListener(EventKey::E_StartGame, this, &GamePage::OnStartGame);
    EventDispatcher::RemoveEventListener(EventKey::E_PuzzleItemPlaced, this, &GamePage::OnPuzzleItemPlaced);
    EventDispatcher::RemoveEventListener(EventKey::E_GameOver, this, &GamePage::OnGameOver);
    EventDispatcher::RemoveEventListener(EventKey::E_StartNewRound, this, &GamePage::OnStartNewRound);
    EventDispatcher::RemoveEventListener(EventKey::E_EraseAll, this, &GamePage::OnEraseAll);
    EventDispatcher::RemoveEventListener(EventKey::E_CollectMove, this, &GamePage::OnCollectMove);
}

// The redraw puts the new pieces into the slots and the pop-in then scales them up. An inactive
// page gets the redraw alone. A pop-in still running is stopped first, since two would write the
// same scales in turn.
void GamePage::OnStartNewRound() {
    Refresh();
    if (!gameObject()->ActiveInHierarchy()) return;
    if (mPopIn.IsRunning()) StopRoutine(mPopIn);
    mPopIn = StartRoutine(PopInRoutine());
}

// Drives all slots from one clock, with the timing left to RoundPopIn. For three slots the whole
// takes 0.4 s: slot 2 grows from 0 to 0.2 s, slot 1 from 0.1 to 0.3 s, slot 0 from 0.2 to 0.4 s.
engine::Routine GamePage::PopInRoutine() {
    const int slots = static_cast<int>(mPieceRoots.size());
    auto draw = [this, slots](float t) {
        for (int i = 0; i < slots; ++i) {
            // A piece lifted by the finger keeps its drag size.
            engine::GameObject* root = mPieceRoots[static_cast<size_t>(i)].Get();
            if (!root || i == mDragged) continue;
            const float scale = RoundPopIn::ScaleAt(t, i, slots);
            root->SetLocalScale({scale, scale, 1});
        }
    };
    for (float t = 0; t < RoundPopIn::Seconds(slots); t += engine::Time::DeltaTime()) {
        draw(t);
        co_await engine::NextFrame{};
    }
    // The loop's last frame usually falls short of the end, so this final draw brings the pieces
    // to exactly 1.
    draw(RoundPopIn::Seconds(slots));
}

// --- Gem flights -----------------------------------------------------------------------------------

void GamePage::OnCollectMove(const std::vector<std::pair<int32_t, int32_t>>& collected) {
    // Index 0 gives the stand-by target for a gem kind without an item of its own. With no target
    // at all, or on an inactive page, the flights are dropped; they are display only and the model
    // is not touched.
    engine::GameObject* target = FlightTarget(0);
    if (!target || !gameObject()->ActiveInHierarchy()) return;
    // One path kind and radius for the batch.
    const int type = engine::Random::Range(mFlightRandom, 0, GemFlight::kPathTypes);
    // The radius factor lies between 1 and 2 and is shared by the batch, so its copies fly along
    // related curves.
    const float r = 1 + engine::Random::Value(mFlightRandom);
    std::vector<std::pair<int, int>> pairs(collected.begin(), collected.end());
    for (const GemFlight::Copy& copy : GemFlight::Plan(pairs)) {
        // A report naming a cell without a view is skipped.
        if (copy.cell < 0 || static_cast<size_t>(copy.cell) >= mGems.size()) continue;
        engine::Image* gem = mGems[static_cast<size_t>(copy.cell)].Get();
        if (!gem) continue;
        engine::Image* flyer = MakeSquare("GemFlight", gameObject(), {0, 0}, kCellStep - 32, kGem, false);
        flyer->LoadSprite(GemPicture(copy.gem));
        flyer->gameObject()->SetPosition(gem->gameObject()->Position());
        // Each kind lands on its own item of the collect view.
        engine::GameObject* landing = FlightTarget(copy.gem - 1);
        StartRoutine(GemFlightRoutine(flyer->gameObject(), landing ? landing : target, copy, type, r));
    }
}

engine::Routine GamePage::GemFlightRoutine(engine::Handle<engine::GameObject> flyer, engine::Handle<engine::GameObject> target, GemFlight::Copy copy,
                                           int type, float r) {
    // The copy already stands on its cell during its delay. Both handles are read after the wait,
    // since the page may have lost either node by then.
    if (copy.delay > 0) co_await engine::WaitSeconds{copy.delay};
    engine::GameObject* node = flyer.Get();
    engine::GameObject* goal = target.Get();
    if (!node || !goal) {
        // Without a goal the copy has nowhere to go and nobody else removes it, so it is destroyed
        // here.
        if (node) engine::Destroy(node);
        co_return;
    }
    // Both ends are read once, so a target that moves during the flight is not followed. The copy
    // keeps its own z all the way.
    const engine::Vec3 start = node->Position(), end = goal->Position();
    for (float t = 0; t < GemFlight::kSeconds; t += engine::Time::DeltaTime()) {
        // The frame wait can outlive the copy, so the pointer is fetched anew each time round; the
        // one from the last frame must not be used.
        if (!(node = flyer.Get())) co_return;
        const engine::Vec2 at = GemFlight::PositionAt(t, {start.x, start.y}, {end.x, end.y}, type, r);
        node->SetPosition({at.x, at.y, start.z});
        const float scale = GemFlight::ScaleAt(t, 1);
        node->SetLocalScale({scale, scale, 1});
        co_await engine::NextFrame{};
    }
    if (!(node = flyer.Get())) co_return;
    // Snaps to the goal at full size, because the last frame of the loop lies a little before the
    // end of the path.
    node->SetPosition({end.x, end.y, start.z});
    node->SetLocalScale({1, 1, 1});
    if (copy.last) {
        // The last gem of its kind arrives: the sparkle and the sound; it stays on the target a moment,
        // then goes and the target shines.
        Sparkle(node);
        if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::GemCollect);
        co_await engine::WaitSeconds{GemFlight::kSeconds};
        if (engine::GameObject* done = flyer.Get()) engine::Destroy(done);
        if (engine::GameObject* landed = target.Get()) Shine(landed);
        co_return;
    }
    // A copy that is not the last of its kind vanishes on arrival, without sound or shine, so
    // several gems of a kind give one signal.
    if (engine::GameObject* done = flyer.Get()) engine::Destroy(done);
}

void GamePage::Sparkle(engine::GameObject* copy) {
    engine::GameObject* templ = taskOrdinary.Get();
    if (!templ || !copy) return;
    // Made as a child of the flying copy, the sparkle moves and scales with it and goes when the
    // copy is destroyed, so nothing has to keep track of it.
    engine::GameObject* sparkle = engine::Instantiate(templ, copy);
    sparkle->SetName("Sparkle");
    if (auto* rect = engine::RectTransform::Of(sparkle)) rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    sparkle->SetActive(true);
    if (auto* particles = sparkle->GetComponent<engine::ParticleSystem>()) particles->Play();
}

// Keeps at most one shine running per target: a second arrival stops the first and begins again.
// Otherwise both would write the same material parameter and light in each frame.
void GamePage::Shine(engine::GameObject* target) {
    if (!target || !gameObject()->ActiveInHierarchy()) return;
    auto it = mShines.find(target);
    if (it != mShines.end() && it->second.IsRunning()) StopRoutine(it->second);
    mShines[target] = StartRoutine(ShineRoutine(target));
}

engine::Routine GamePage::ShineRoutine(engine::Handle<engine::GameObject> target) {
    engine::GameObject* node = target.Get();
    if (!node) co_return;
    // The target's own material copy carries the parameter; the light over it shows it.
    engine::Graphic* graphic = node->GetComponent<engine::Graphic>();
    std::shared_ptr<engine::Material> material;
    if (graphic) {
        // A fresh copy of the present material, or a new one when there is none, so that changing
        // the parameter does not alter other graphics that share the original.
        material = graphic->material() ? std::make_shared<engine::Material>(*graphic->material()) : std::make_shared<engine::Material>();
        graphic->SetMaterial(material);
    }
    engine::GameObject* light = node->FindChild("Shine");
    // The light is made at a target's first shine and found by name afterwards. It is stretched
    // over the whole target and takes no touches, so the target stays usable beneath it.
    if (!light) {
        light = engine::CreateUINode("Shine", node);
        light->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* image = light->AddComponent<engine::Image>();
        image->LoadSprite(kShinePicture);
        image->SetRaycastTarget(false);
    }
    // Captures node by reference: the loop below refreshes node from its handle before calling
    // this, and that order must stay. The light is looked up by name each time instead of being
    // kept as a pointer across frames.
    auto draw = [&](float t) {
        const float persent = TargetShine::PersentAt(t);
        if (material) material->SetFloat(TargetShine::kParameter, persent);
        if (graphic) graphic->SetMaterialDirty();
        if (engine::GameObject* l = node->FindChild("Shine")) {
            // At zero alpha the light is switched off altogether, so a finished shine leaves an
            // inactive child behind and not an invisible drawn one.
            l->SetActive(TargetShine::LightAlpha(persent) > 0);
            if (auto* image = l->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, TargetShine::LightAlpha(persent)});
        }
    };
    for (float t = 0; t < TargetShine::kSeconds; t += engine::Time::DeltaTime()) {
        if (!(node = target.Get())) co_return;
        draw(t);
        co_await engine::NextFrame{};
    }
    if ((node = target.Get())) draw(TargetShine::kSeconds);
    mShines.erase(node);
}

void GamePage::OnEraseAll(const EraseInfo&) { Refresh(); }

// The shape keys of the fixed rounds by level index. An empty list leaves the dealing to the
// manager, since OnStartGame lays a round only when it has a shape for every slot.
std::vector<int64_t> GamePage::FixedFirstRound(int playingLevelIndex) {
    if (playingLevelIndex == 1) return {100, 61, 112};
    if (playingLevelIndex == 2) return {110, 120, 100};
    return {};
}

// Clears what an earlier game left on the page, lays a fixed first round where one applies, then
// shows the sign and redraws. The redraw comes after the round is laid, so the fixed pieces are
// the ones seen, and the tutorials start last, on a board already drawn.
void GamePage::OnStartGame(GameModeType mode, bool isNewGame, int32_t) {
    GameManager* game = GameManager::Instance();
    game->PuzzleHolder().SetLocked(true);
    mSelected = -1;
    mDragged = -1;
    StopEffects();
    // The first round of the tile activity's first two levels: laid before the manager deals, so it is
    // the level's first round (no E_StartNewRound). A continued game keeps its saved pieces, and the
    // erase mode deals its level's own list, which its target counts.
    if (isNewGame && mode != GameModeType::Journey_EraseCellsCount && IsPlayMode(TileApi::Current().PlayMode(), TilePlayMode::Block)) {
        std::vector<PuzzlePtr> round;
        for (int64_t key : FixedFirstRound(TileApi::Current().PlayingLevelIndex())) {
            // An unknown key adds nothing, which leaves the round short. The size test below then
            // drops the whole round, so a partly filled set of slots is never laid.
            if (PuzzlePtr shape = PuzzleDataManager::GetPuzzle(key)) round.push_back(std::move(shape));
        }
        if (round.size() == PuzzlesRootData::PUZZLES_COUNT) game->PuzzlesRoot().SetPuzzlesRootData(round, false);
    }
    SetStatus("Drag a piece onto the board");
    // The task sign at every start, for its 2.5 s (a start during the last one begins it again).
    EndSignFlights();
    if (UITaskSign* sign = taskSign.Get()) {
        if (gameObject()->ActiveInHierarchy()) {
            sign->ShowTaskSign();
        } else {
            // An inactive page cannot play the sign, and a run left from an earlier start is
            // ended.
            sign->Stop();
        }
    }
    Refresh();
    TryShowGuide();
}

// --- Flights of the task sign ----------------------------------------------------------------------

engine::GameObject* GamePage::EraseCellsIcon() const {
    // Each link from the top bar to the icon may be missing, and a gap anywhere gives null.
    // FlightTarget answers null with the score line.
    UIEraseCells* view = topRoot.Get() ? topRoot->uiEraseCells.Get() : nullptr;
    return view && view->icon.Get() ? view->icon->gameObject() : nullptr;
}

engine::GameObject* GamePage::CollectItemIcon(int index) const {
    UICollectProp* view = topRoot.Get() ? topRoot->uiCollectProp.Get() : nullptr;
    // The index is zero-based; one outside the item list gives null like a missing view, so
    // callers need no range check.
    if (!view || index < 0 || static_cast<size_t>(index) >= view->CollectItems.size()) return nullptr;
    UICollectItem* item = view->CollectItems[static_cast<size_t>(index)].Get();
    return item && item->IconImage.Get() ? item->IconImage->gameObject() : nullptr;
}

engine::GameObject* GamePage::ScoreTarget() const {
    UIAchieveScore* view = topRoot.Get() ? topRoot->uiAchieveScore.Get() : nullptr;
    return view ? view->gameObject() : nullptr;
}

// Picks the place where flying pictures land by the type of the current mode. Without a mode both
// casts give null and the collect view is tried. The result is still null when the top bar has no
// score line either, and callers must test it.
engine::GameObject* GamePage::FlightTarget(int index) const {
    GameMode* mode = GameManager::Instance()->CurrentGameMode();
    engine::GameObject* found = nullptr;
    if (dynamic_cast<GameMode_Journey_EraseCellsCount*>(mode)) {
        found = EraseCellsIcon();
    } else if (dynamic_cast<GameMode_Journey_AchieveScore*>(mode)) {
        found = ScoreTarget();
    } else {
        found = CollectItemIcon(index);
    }
    // Without the mode's view, the top bar's score line.
    if (!found && topRoot.Get() && topRoot->currentScoreText.Get()) found = topRoot->currentScoreText->gameObject();
    return found;
}

// Brings the page back to the state without flights: routines stopped, copies destroyed, targets
// visible, lights off. The routines stop first, so that none goes on with a copy that is about to
// go. It can be called with nothing running, as a first start does.
void GamePage::EndSignFlights() {
    for (engine::RoutineHandle& flight : mSignFlights) {
        if (flight.IsRunning()) StopRoutine(flight);
    }
    mSignFlights.clear();
    // Walks from the end, so the indexes still to visit hold even if a child leaves the list at
    // once. The copies are known by the name FlySignItem gives them.
    for (size_t i = gameObject()->ChildCount(); i-- > 0;) {
        engine::GameObject* child = gameObject()->GetChild(i);
        if (child->IsAlive() && child->Name() == "SignFlight") engine::Destroy(child);
    }
    // The targets a stopped flight left hidden show again, without a shine.
    for (auto& [target, shine] : mShines) {
        if (shine.IsRunning()) StopRoutine(shine);
    }
    // The map is keyed by plain pointers, so entries of targets that have since gone are dropped
    // along with the stopped ones.
    mShines.clear();
    std::vector<engine::GameObject*> targets{EraseCellsIcon(), ScoreTarget()};
    for (int i = 0; i < GameMode_Journey_CollectProp::kGemKinds; ++i) targets.push_back(CollectItemIcon(i));
    for (engine::GameObject* target : targets) {
        if (!target) continue;
        // The score bar is never hidden by a flight, so its visibility is left as the top bar set
        // it.
        if (target != ScoreTarget()) target->SetActive(true);
        if (engine::GameObject* light = target->FindChild("Shine")) light->SetActive(false);
    }
}

// Called by the task sign for each item it sends off. The copy takes the item's picture and place,
// so it seems to lift off the sign. Without an icon or a target nothing flies and nothing is
// hidden.
void GamePage::FlySignItem(UIItem* item, int index) {
    engine::Image* icon = item ? item->IconImage.Get() : nullptr;
    engine::GameObject* target = FlightTarget(index);
    if (!icon || !target) return;
    engine::Image* flyer = MakeSquare("SignFlight", gameObject(), {0, 0}, kSignIconSize, kGem, false);
    flyer->LoadSprite(icon->spriteName());
    flyer->gameObject()->SetPosition(icon->gameObject()->Position());
    // An icon target waits hidden for its copy; the score bar stays.
    const bool hide = target != ScoreTarget() && target->GetComponent<engine::Image>() != nullptr;
    if (hide) target->SetActive(false);
    // The handle is kept so that EndSignFlights can stop the flight. The added random part gives
    // each copy its own curve, with a factor between 1 and 2.
    mSignFlights.push_back(StartRoutine(SignFlightRoutine(flyer->gameObject(), target, hide, 1 + engine::Random::Value(mFlightRandom))));
}

engine::Routine GamePage::SignFlightRoutine(engine::Handle<engine::GameObject> flyer, engine::Handle<engine::GameObject> target, bool hideTarget,
                                            float r) {
    engine::GameObject* node = flyer.Get();
    engine::GameObject* goal = target.Get();
    if (!node || !goal) co_return;
    const engine::Vec3 start = node->Position(), end = goal->Position();
    // The copy ends at the target's drawn size (a bar ends at its height).
    const engine::Rect rect = goal->GetComponent<engine::RectTransform>() ? goal->GetComponent<engine::RectTransform>()->GetRect() : engine::Rect{};
    // The shorter side decides: a bar of 300 by 60 gives 60 / kSignIconSize. A target without a
    // measured height gives 1, since a scale of 0 would make the copy vanish on its way.
    const float targetScale = rect.height > 0 ? std::min(rect.height, rect.width) / kSignIconSize : 1.0f;
    bool sparkled = false;
    for (float t = 0; t < TaskSignTimeline::kFlightSeconds; t += engine::Time::DeltaTime()) {
        if (!(node = flyer.Get())) co_return;
        // Compared with >= and a flag, because a frame seldom falls on the exact moment of arrival
        // and the sparkle must appear once.
        if (!sparkled && t >= TaskSignTimeline::kArrive) {
            sparkled = true;
            Sparkle(node);
        }
        // Progress along the path: 0 during the opening wait, then rising to 1 over kFlySeconds.
        // The clamp holds the copy at the goal for the time left after its arrival.
        const float u = std::clamp((t - TaskSignTimeline::kFlyWait) / TaskSignTimeline::kFlySeconds, 0.0f, 1.0f);
        const engine::Vec2 at = t < TaskSignTimeline::kFlyWait ? engine::Vec2{start.x, start.y}
                                                               : GemFlight::PathAt(u, {start.x, start.y}, {end.x, end.y}, TaskSignTimeline::kFlyPath, r);
        node->SetPosition({at.x, at.y, start.z});
        const float scale = TaskSignTimeline::FlightScaleAt(t, targetScale);
        node->SetLocalScale({scale, scale, 1});
        co_await engine::NextFrame{};
    }
    // The target is shown before the copy is destroyed, so the picture does not blink out between
    // them; the shine comes last, on a visible target.
    if (hideTarget) {
        if (engine::GameObject* shown = target.Get()) shown->SetActive(true);
    }
    if (engine::GameObject* done = flyer.Get()) engine::Destroy(done);
    if (engine::GameObject* landed = target.Get()) Shine(landed);
}

// --- Tutorials -------------------------------------------------------------------------------------

std::vector<GamePage::Guide> GamePage::GuidesDue(int curLevelIndex, int closeGuideLevelIndex) {
    std::vector<Guide> due;
    if (curLevelIndex > closeGuideLevelIndex) return due;
    // A mark that was never written reads as 1, meaning still to be shown; GuideRoutine writes 0.
    auto pending = [](const char* key) { return UPlayerPrefs::GetInt(key, 1) != 0; };
    if (pending(kGuideRulesAchieveScoreKey) && curLevelIndex == 1) due.push_back(Guide::AchieveScore);
    if (pending(kGuideRulesGemKey) && curLevelIndex == 2) due.push_back(Guide::Gem);
    if (pending(kGuidePropsKey) && 1 < curLevelIndex) due.push_back(Guide::Props);
    return due;
}

void GamePage::TryShowGuide() {
    TileApi& tile = TileApi::Current();
    if (!IsPlayMode(tile.PlayMode(), TilePlayMode::Block) || !gameObject()->ActiveInHierarchy()) return;
    // Every due tutorial gets its own routine at once, so two due together wait side by side and
    // not one after the other.
    for (Guide guide : GuidesDue(tile.CurLevelIndex(), tile.CloseGuideLevelIndex())) StartRoutine(GuideRoutine(guide));
}

engine::Routine GamePage::GuideRoutine(Guide guide) {
    // Each tutorial holds its own lock while the page settles.
    {
        // Held for the wait; given back also when the routine is stopped with its page.
        InputLockGuard lock;
        co_await engine::WaitSeconds{kGuideWaitSeconds};
    }
    const char* key = guide == Guide::AchieveScore ? kGuideRulesAchieveScoreKey : guide == Guide::Gem ? kGuideRulesGemKey : kGuidePropsKey;
    // Marked before the gift and the overlay, so a tutorial cut short from here on is not offered
    // at the next start, nor its gift given again then.
    UPlayerPrefs::SetInt(key, 0);
    if (guide == Guide::Props) {
        for (int id : {kShuffle, kRotate, kBomb}) TileApi::Current().AddProp(id, kGuidePropGift);
        // The gift changes the counts, and the overlay is about to point at these very buttons.
        RefreshProps();
    }
    const char* path = guide == Guide::AchieveScore ? kGuideAchieveScore : guide == Guide::Gem ? kGuideGem : kGuideProps;
    engine::GameObject* node = ResourcesManager::Instance()->Instantiate(path, gameObject());
    BlockGameGuide* overlay = node ? node->GetComponent<BlockGameGuide>() : nullptr;
    if (!overlay) {
        Log::Error(std::string("Block: the tutorial template ") + path + " is missing");
        co_return;
    }
    // The top bar's target view, where the rules tutorials point first.
    const engine::Vec2 target{0, -200};
    if (guide == Guide::Props) {
        overlay->AddFullScreenGuideStep(95032);
        const std::pair<engine::GameObject*, int> steps[] = {{shuffle.Get(), 95114}, {rotate.Get(), 95115}, {bomb.Get(), 95116}};
        for (auto [button, text] : steps) {
            engine::Vec2 at{};
            if (button) {
                const auto* rect = button->GetComponent<engine::RectTransform>();
                // Half the button's height below its anchored position, which is its centre when
                // the pivot lies on the top edge: for a height of 120, 60 units down. A missing
                // button leaves the circle at (0, 0), and its text still has a step.
                at = rect->AnchoredPosition() + engine::Vec2{0, -rect->GetRect().height * 0.5f};
            }
            overlay->AddCircleGuideStep(text, at, 200);
        }
        overlay->AddFullScreenGuideStep(95036);
        overlay->StartGuide();
        co_return;
    }
    const bool score = guide == Guide::AchieveScore;
    // The board cell for the top-left corner of the first piece: x 2, y 2 in the score tutorial, x
    // 0, y 3 in the gem tutorial. It belongs to the fixed first rounds, so the two have to be
    // changed together.
    const Vector2Int only = score ? Vector2Int{2, 2} : Vector2Int{0, 3};
    engine::Handle<engine::GameObject> hand = overlay->handAnim;
    // The limits belong to this step's action and are not set while the steps are being listed.
    // The hand is held by handle, since the action may outlive the overlay's node.
    overlay->AddGuideTopStep(score ? 95108 : 95111, target, 700, 200, [this, hand, only] {
        if (engine::GameObject* h = hand.Get()) h->SetActive(true);
        LimitPuzzleCanPlacePosition(0, only.x, only.y);
        // Position 10, 10 lies beyond the board, so the second and third piece get a limit with no
        // cell to mark while the first shows the way.
        LimitPuzzleCanPlacePosition(1, 10, 10);
        LimitPuzzleCanPlacePosition(2, 10, 10);
        Refresh();
    });
    // This step lets touches through to the board and waits; OnGuidePlaced calls MoveToNext for it
    // after the placement.
    overlay->AddDragGuideStep(score ? 95109 : 95112, {}, score ? 0 : -200);
    overlay->AddFullScreenGuideStep(score ? 95110 : 95113, score ? 0 : -200);
    mRulesGuide = node;
    // The flag keeps a second rules tutorial from adding the listener again, as one placement
    // removes it once.
    if (!mGuidePlacedListening) {
        mGuidePlacedListening = true;
        EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced, this, &GamePage::OnGuidePlaced);
    }
    overlay->StartGuide();
}

void GamePage::OnGuidePlaced(int32_t, const PuzzleData&, const EraseInfo&, bool) {
    // One placement moves the rules tutorial on and lifts the limits; the listener goes with it.
    if (mGuidePlacedListening) {
        mGuidePlacedListening = false;
        EventDispatcher::RemoveEventListener(EventKey::E_PuzzleItemPlaced, this, &GamePage::OnGuidePlaced);
    }
    if (engine::GameObject* node = mRulesGuide.Get()) {
        if (auto* overlay = node->GetComponent<BlockGameGuide>()) {
            if (engine::GameObject* h = overlay->handAnim.Get()) h->SetActive(false);
            overlay->MoveToNext();
        }
    }
    mRulesGuide = {};
    // Lifts the limit of every slot and not just of the piece placed, because the step above
    // limited all three.
    for (int i = 0; i < PuzzlesRootData::PUZZLES_COUNT; ++i) ResetLimit(i);
}

// Ties a piece to one board position and marks the cells it would cover there. The limit is stored
// first, so the early return for a far position or an empty slot skips the marking alone.
void GamePage::LimitPuzzleCanPlacePosition(int puzzleIndex, int x, int y) {
    GameManager* game = GameManager::Instance();
    PuzzleItemData* item = game->PuzzlesRoot().GetPuzzleItemData(puzzleIndex);
    if (!item) return;
    item->LimitPosition = {x, y};
    if (x > ChessboardData::CHESSBOARD_SIZE || y > ChessboardData::CHESSBOARD_SIZE || item->IsEmpty()) return;
    for (int cy = 0; cy < item->Height(); ++cy) {
        for (int cx = 0; cx < item->Width(); ++cx) {
            // Holes in the shape stay unmarked. A full 2 by 2 piece limited to (2, 2) marks the
            // cells from (2, 2) to (3, 3), which Refresh draws in kOnlyToPlace while they are
            // empty.
            if (!item->IsCellFilled(cx, cy)) continue;
            if (CellData* cell = game->Board().GetCellData(x + cx, y + cy)) cell->SetState(CellState::OnlyToPlace);
        }
    }
}

void GamePage::ResetLimit(int puzzleIndex) {
    if (PuzzleItemData* item = GameManager::Instance()->PuzzlesRoot().GetPuzzleItemData(puzzleIndex)) item->LimitPosition = PuzzleItemData::UnlimitPosition;
}

// The answer to a finished placement. The first placement in rotate mode ends the mode, and it
// costs a prop only if the piece was turned: turning a piece without placing it, or placing one
// unturned, is free.
void GamePage::OnPuzzleItemPlaced(int32_t, const PuzzleData&, const EraseInfo& eraseInfo, bool rotated) {
    if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::PuzzlePlaced);
    GameManager* game = GameManager::Instance();
    if (game->RotateMode()) {
        if (rotated) SpendProp(kRotate);
        game->SetRotateMode(false);
    }
    PlayPlacementEffects(eraseInfo);
    Refresh();
}

// --- Placement effects -----------------------------------------------------------------------------

void GamePage::StartEffect(engine::Routine routine) {
    if (!gameObject()->ActiveInHierarchy()) return;
    // Finished handles are cleared out here, so the list stays as short as the number of effects
    // still running. StopEffects needs the running ones.
    std::erase_if(mEffectRoutines, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    mEffectRoutines.push_back(StartRoutine(std::move(routine)));
}

void GamePage::StopEffectsAtEnd() {
    // The placement that ended the game still shows its beams (its effects start after this): only the
    // score effects and the banner of earlier placements stop; the cells are drawn as they are.
    StopSweeps();
    for (const auto& root : {comboRoot, addScoreRoot, encourageRoot, emptyAllRoot}) {
        if (engine::GameObject* node = root.Get()) node->SetActive(false);
    }
}

void GamePage::StopEffects() {
    StopSweeps();
    for (engine::RoutineHandle& handle : mEffectRoutines) StopRoutine(handle);
    mEffectRoutines.clear();
    // A stopped beam routine never reaches the lines that hide its beams. Hidden here, they count
    // as free for TakeBeam again.
    for (const auto& beam : mBeams) {
        if (UIEraseEffect* effect = beam.Get()) effect->gameObject()->SetActive(false);
    }
    for (const auto& root : {comboRoot, addScoreRoot, encourageRoot, emptyAllRoot}) {
        if (engine::GameObject* node = root.Get()) node->SetActive(false);
    }
}

// Beams depend on the erased lines alone; beside them at most one score effect runs, chosen by
// PlanScore. The numbers come from the manager's data as it stands after the placement, and are
// passed by value so a later move does not change a popup that is waiting.
void GamePage::PlayPlacementEffects(const EraseInfo& erase) {
    if (PlacementEffects::ShowsBeams(erase)) StartEffect(BeamsRoutine(erase.eraseLinesHorizontal, erase.eraseLinesVertical));
    GameManager* game = GameManager::Instance();
    const GameBaseData& data = game->BaseData();
    const PlacementEffects::ScorePlan plan =
        PlacementEffects::PlanScore(game->CurrentGameModeType() == GameModeType::Normal, game->GameStart(), erase.eraseCellsCount(),
                                    data.AddScoreWhenErase, data.AddScoreWhenEraseAll, data.StreakTimes, data.ComboTimes);
    if (plan.effect == PlacementEffects::ScoreEffect::None) return;
    // A cleared board has its own banner and a fixed popup place, so no anchor cell is looked for.
    if (plan.effect == PlacementEffects::ScoreEffect::BoardClear) {
        StartEffect(EmptyAllRoutine(plan.score));
        return;
    }
    std::vector<Vector2Int> covered;
    // The cells the piece came to lie on, which PopupAnchorCell weighs together with the erased
    // lines to place the popup.
    for (const CellData* cell : game->Board().FinallyPlaceCellData()) {
        if (cell) covered.push_back({cell->PositionX(), cell->PositionY()});
    }
    const engine::Vec2 anchor = CellAnchor(PlacementEffects::PopupAnchorCell(erase, covered));
    if (plan.effect == PlacementEffects::ScoreEffect::StreakBadge) {
        if (plan.shake) StartEffect(ShakeRoutine());
        StartEffect(StreakRoutine(plan.score, plan.badgeNumber, anchor));
    } else {
        StartEffect(ScorePopupRoutine(plan.score, plan.combo, anchor, plan.popupWait));
    }
}

// The centre of a cell in the board's drawn units, measured from its top-left corner. With 8 cells
// in a row, index 19 is x 3, y 2 and gives (3.5, -2.5) times kCellStep.
engine::Vec2 GamePage::CellAnchor(int cell) const {
    const int x = cell % ChessboardData::CHESSBOARD_SIZE, y = cell / ChessboardData::CHESSBOARD_SIZE;
    return {x * kCellStep + kCellStep * 0.5f, -(y * kCellStep + kCellStep * 0.5f)};
}

// Beams are reused: an inactive one is free, and being active marks it as taken. A new copy is
// made when none is free, so the pool grows to the largest number shown at once. Null means the
// layer or the template is missing.
UIEraseEffect* GamePage::TakeBeam() {
    for (const auto& beam : mBeams) {
        if (UIEraseEffect* effect = beam.Get(); effect && !effect->gameObject()->ActiveSelf()) {
            effect->gameObject()->SetActive(true);
            return effect;
        }
    }
    engine::GameObject* layer = eraseEffectShowRoot.Get();
    UIEraseEffect* templ = eraseEffect.Get();
    if (!layer || !templ) return nullptr;
    engine::GameObject* copy = engine::Instantiate(templ->gameObject(), layer);
    copy->SetName("Beam");
    copy->SetActive(true);
    auto* effect = copy->GetComponent<UIEraseEffect>();
    mBeams.emplace_back(effect);
    return effect;
}

// Takes the line lists by value, because the routine lives on after the placement's EraseInfo may
// be gone.
engine::Routine GamePage::BeamsRoutine(std::vector<int> rows, std::vector<int> columns) {
    if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::BlockBreak);
    std::vector<engine::Handle<UIEraseEffect>> shown;
    const float side = kCellStep * ChessboardData::CHESSBOARD_SIZE;
    // A beam takes the colour of the piece that completed the line.
    auto place = [&](engine::Vec2 position, engine::Vec2 size) {
        if (UIEraseEffect* beam = TakeBeam()) {
            beam->gameObject()->GetComponent<engine::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, position, size);
            beam->SetColor(ChessboardData::ColorsId);
            shown.emplace_back(beam);
        }
    };
    // A row's beam spans the board's width, a column's its height. Row 2 starts 2 * kCellStep
    // below the top edge and is one step high.
    for (int row : rows) place({0, -row * kCellStep}, {side, kCellStep});
    for (int column : columns) place({column * kCellStep, 0}, {kCellStep, side});
    co_await engine::WaitSeconds{kBeamSeconds};
    for (const auto& beam : shown) {
        if (UIEraseEffect* effect = beam.Get()) effect->gameObject()->SetActive(false);
    }
}

engine::Routine GamePage::EmptyAllRoutine(int bonus) {
    if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::BlockBreak);
    if (engine::GameObject* banner = emptyAllRoot.Get()) banner->SetActive(true);
    // The popup stands four steps to the right and two down, and its routine is awaited to the
    // end; the banner then stays for another kBeamSeconds before it goes.
    co_await ScorePopupRoutine(bonus, 7, {kCellStep * 4, -kCellStep * 2}, 0);
    co_await engine::WaitSeconds{kBeamSeconds};
    if (engine::GameObject* banner = emptyAllRoot.Get()) banner->SetActive(false);
}

engine::Routine GamePage::StreakRoutine(int score, int streak, engine::Vec2 anchor) {
    co_await engine::NextFrame{};
    if (engine::GameObject* badge = comboRoot.Get()) {
        badge->GetComponent<engine::RectTransform>()->SetAnchoredPosition(anchor);
        if (engine::Text* number = comboTimesText.Get()) {
            // A streak of 0 shows the badge without a number.
            number->gameObject()->SetActive(streak > 0);
            number->SetText(std::to_string(streak));
        }
        badge->SetActive(true);
    }
    co_await engine::WaitSeconds{kBadgeSeconds};
    if (engine::GameObject* badge = comboRoot.Get()) badge->SetActive(false);
    // The popup follows once the badge has gone, so the two do not cover each other at the same
    // anchor. The combo for its word is read from the manager at this moment.
    co_await ScorePopupRoutine(score, GameManager::Instance()->ComboTimes(), anchor, 0);
}

// Shows the score, then a tenth of a second later the encouragement word 100 units below it, and
// hides both together. It is used alone and as the tail of the streak and board clear effects,
// which pass a wait of 0.
engine::Routine GamePage::ScorePopupRoutine(int score, int combo, engine::Vec2 anchor, float wait) {
    if (wait > 0) co_await engine::WaitSeconds{wait};
    if (engine::GameObject* popup = addScoreRoot.Get()) {
        if (engine::Text* text = addScoreText.Get()) text->SetText("+" + std::to_string(score));
        popup->GetComponent<engine::RectTransform>()->SetAnchoredPosition(anchor);
        popup->SetActive(true);
    }
    co_await engine::WaitSeconds{0.1f};
    if (engine::GameObject* word = encourageRoot.Get()) {
        const std::string encourage = PlacementEffects::EncourageWord(combo);
        // EncourageWord may give an empty word for a combo; the layer is then switched off, so a
        // word from an earlier popup does not stay under this score.
        word->SetActive(!encourage.empty());
        if (!encourage.empty()) {
            if (engine::Text* text = encourageText.Get()) text->SetText(encourage + "!");
            word->GetComponent<engine::RectTransform>()->SetAnchoredPosition({anchor.x, anchor.y - 100});
            // One encouragement sound at a time: the next may play once a popup has ended.
            const std::optional<AudioName> sound = PlacementEffects::EncourageSound(encourage);
            if (sound && !mIsPlayingEncourageSound) {
                if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(*sound);
                mIsPlayingEncourageSound = true;
            }
        }
    }
    co_await engine::WaitSeconds{kPopupSeconds};
    mIsPlayingEncourageSound = false;
    for (const auto& root : {addScoreRoot, encourageRoot}) {
        if (engine::GameObject* node = root.Get()) node->SetActive(false);
    }
}

engine::Routine GamePage::ShakeRoutine() {
    // Half a second of fading shakes of the page's own position.
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) co_return;
    const engine::Vec2 rest = rect->AnchoredPosition();
    constexpr int kVibrations = 8;
    for (int i = 0; i < kVibrations; ++i) {
        // The swing shrinks in steps while its sign alternates: 20 units at first, 10 at the fifth
        // shake, 2.5 at the eighth. Eight waits of 0.0625 s make up the half second.
        const float fade = 1.f - static_cast<float>(i) / kVibrations;
        const float sign = i % 2 == 0 ? 1.f : -1.f;
        rect->SetAnchoredPosition({rest.x + sign * 20 * fade, rest.y - sign * 20 * fade});
        co_await engine::WaitSeconds{0.5f / kVibrations};
    }
    // The last swing is still 2.5 units off, so the page is put back to its exact place.
    rect->SetAnchoredPosition(rest);
}

void GamePage::OnGameOver(GameModeType mode, bool success) {
    Log::Error(std::string("Block game over: ") + GameModeTypeName(mode) + (success ? " won" : " lost") + " with " +
               std::to_string(GameManager::Instance()->CurrentScore()) + " points");
    SetStatus(success ? "Level complete!" : "No piece fits: game over");
    Refresh();
    StopEffectsAtEnd();
    // Outside the tile activity there is no result page: the status text and the final board are
    // the end of the game.
    if (!IsPlayMode(TileApi::Current().PlayMode(), TilePlayMode::Block)) return;
    if (success) {
        // The win goes through a routine, because the result page follows after a wait; a loss is
        // settled at once below.
        if (gameObject()->ActiveInHierarchy()) StartRoutine(SuccessRoutine());
        return;
    }
    TileApi& tile = TileApi::Current();
    if (tile.NeedRollBack()) tile.LevelFail();
    // The time so far goes to the pop-up; the archive starts again, and a revive keeps counting from
    // this opening's beginning.
    const double t = SavePlayTime();
    tile.SetArchivedPlayTime(0);
    Log::Info("Level " + std::to_string(tile.PlayingLevelIndex()) + " Failed! Cost:" + std::to_string(static_cast<int>(t)));
    UPlayerPrefs::SetInt("TileGameInterCount", UPlayerPrefs::GetInt("TileGameInterCount", 0) + 1);
    OpenPage(kFailedPage, nlohmann::json{{"mode", kBlockFailedMode}, {"replayCount", tile.PlayonTimes()}, {"playTime", t}});
}

// Adds this opening's span to the archived time, stores the sum and returns it: 40 s archived and
// 25 s on the page give 65. mPlayBeginTime stays as it is, so a second call in the same opening
// would count the span twice unless the archive is cleared in between, as OnGameOver does.
double GamePage::SavePlayTime() {
    TileApi& tile = TileApi::Current();
    const double t = tile.ArchivedPlayTime() + (TimeUtils::ServerTime() - mPlayBeginTime).TotalSeconds();
    tile.SetArchivedPlayTime(t);
    return t;
}

std::vector<std::pair<int, int>> GamePage::GetLevelReward(int levelIndex) {
    // A first clear (the level at or beyond the furthest reached) earns the level's total reward; a
    // replay earns nothing.
    TileApi& tile = TileApi::Current();
    // With level 5 the furthest reached, level 4 gives an empty list and level 5 its reward. This
    // must be asked before the win is settled, which can move the furthest level on.
    if (levelIndex < tile.MaxReachLevelIndex()) return {};
    return tile.LevelTotalReward(levelIndex);
}

engine::Routine GamePage::SuccessRoutine() {
    {
        // Held for the wait; given back also when the routine is stopped with its page.
        InputLockGuard lock;
        co_await engine::WaitSeconds{kSuccessWaitSeconds};
    }
    TileApi& tile = TileApi::Current();
    // The rewards of the level played, looked up before the win advances the week: a replayed level
    // (below the furthest reached) shows none.
    const int playing = tile.PlayingLevelIndex();
    const std::vector<std::pair<int, int>> rewards = GetLevelReward(playing);
    // The owed heart cleared, the interstitial count and its advert when due, the level finished.
    tile.SettleLevelWin();
    // Every opening of the page until the level ends adds up.
    const double playTime = tile.ArchivedPlayTime() + (TimeUtils::ServerTime() - mPlayBeginTime).TotalSeconds();
    Log::Info("Level " + std::to_string(playing) + " cost:" + std::to_string(static_cast<int>(playTime)) + " second");
    AnalyticsApi::Current().PutTileLevelPass(0, static_cast<int>(playTime), tile.PlayonTimes(), 0, -1, -1);
    // Cleared after the report above has read the count, so the next level starts at zero.
    tile.ClearPlayonTimes();
    tile.SetArchivedPlayTime(0);
    nlohmann::json list = nlohmann::json::array();
    // Each reward is added as a pair of numbers in an array of its own: id 3 with count 10 becomes
    // [3, 10].
    for (auto [id, count] : rewards) list.push_back({id, count});
    OpenPage(kSuccessPage, nlohmann::json{{"level", playing}, {"rewards", list}});
}

// True when the page was really opened. A page the factory does not know is a normal case that
// gives false, and the return button uses this to fall back to the home page.
bool GamePage::OpenPage(const std::string& page, PageParam param) {
    if (!PageFactory::HasPage(page)) {
        engine::Debug::Log("Block: " + page + " is not part of the game; the result stays on the page");
        return false;
    }
    return PageManager::Instance()->OpenUI(page, std::move(param)) != nullptr;
}

// --- Drag input ------------------------------------------------------------------------------------

PuzzleItemData* GamePage::DraggableItem(int slot) const {
    GameManager* game = GameManager::CurrentInstance();
    if (!game || !game->GameStart()) return nullptr;
    PuzzleItemData* item = game->PuzzlesRoot().GetPuzzleItemData(slot);
    return item && !item->IsEmpty() ? item : nullptr;
}

// Finds the board cell for the shape's top-left corner under the present finger position. A failed
// conversion gives the outside position, the same answer as a finger away from the board.
Vector2Int GamePage::BoardPositionOf(const engine::PointerEventData& pointer, const PuzzleData& shape) const {
    engine::GameObject* root = board.Get();
    auto* rect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vec2 local;
    if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, pointer.position, pointer.pressEventCamera(), &local)) {
        return ChessboardData::OUTSIDE_POSITION;
    }
    // From the board's pivot to its top-left corner, and from drawn units to board units.
    const engine::Rect r = rect->GetRect();
    const float toBoard = DragGeometry::CELL_INTERVAL / kCellStep;
    // The rectangle's left edge and top edge are subtracted, so x grows to the right from 0 and y
    // is negative below the top. The factor then makes one drawn step 100 units: with a step of 80
    // it would be 1.25, and 160 drawn units become 200.
    const engine::Vec2 p{(local.x - r.x) * toBoard, (local.y - (r.y + r.height)) * toBoard};
    return DragGeometry::PositionInChessboard(p, shape.Width, shape.Height);
}

void GamePage::OnPieceBeginDrag(int slot, engine::PointerEventData* pointer) {
    PuzzleItemData* item = DraggableItem(slot);
    // One piece at a time: while a slot is being dragged, a second finger on another card starts
    // nothing.
    if (!item || mDragged >= 0) return;
    mDragged = slot;
    mSelected = -1;
    EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemBeginDrag>(item);
    // Clears the place left from an earlier drag, so a release without a move cannot use it.
    item->DragInfo.SetChessboardPosition(ChessboardData::OUTSIDE_POSITION);
    // The lift: a glide back still running stops; the cells shrink a little and the piece grows to the
    // board's size in the pick-up time.
    if (engine::GameObject* cells = mPieceRoots[static_cast<size_t>(slot)].Get()) {
        // The glide home runs as two tweens, the scale on the node and the position on its
        // rectangle, so both have to be stopped before the finger takes over.
        engine::Tweens::Kill(cells);
        engine::Tweens::Kill(cells->GetComponent<engine::RectTransform>());
        engine::Tweens::Scale(cells, kCellStep / kPieceCellStep, kPickUpSeconds);
    }
    ScalePieceCells(slot, kLiftedCellScale, kPickUpSeconds);
    // The piece jumps to the finger; where it would go is found at the first move (a press released
    // without moving places nothing).
    if (pointer) MoveByPointer(slot, *item, *pointer);
}

// Scales the 25 single cells of a slot, while the root's own scale is handled by the callers. An
// earlier tween is stopped first, or it would go on overwriting the new value. With 0 seconds the
// scale is set at once.
void GamePage::ScalePieceCells(int slot, float scale, float seconds) {
    for (int i = 0; i < PuzzleData::MAX_SIZE * PuzzleData::MAX_SIZE; ++i) {
        engine::Image* image = mPieceCells[static_cast<size_t>(slot * 25 + i)].Get();
        if (!image) continue;
        engine::GameObject* cell = image->gameObject();
        engine::Tweens::Kill(cell);
        if (seconds > 0) {
            engine::Tweens::Scale(cell, scale, seconds);
        } else {
            cell->SetLocalScale({scale, scale, 1});
        }
    }
}

void GamePage::OnPieceDrag(int slot, engine::PointerEventData* pointer) {
    PuzzleItemData* item = DraggableItem(slot);
    if (!item || mDragged != slot || !pointer) return;
    MoveByPointer(slot, *item, *pointer);
    // Stored before the event, so that listeners find the new place in the item's DragInfo; the
    // redraw after the event then shows the preview they have set in the model.
    item->DragInfo.SetChessboardPosition(BoardPositionOf(*pointer, *item->GetPuzzleData()));
    EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemDrag>(pointer, item);
    // The board shows where the piece would go and what it would erase.
    Refresh();
}

void GamePage::MoveByPointer(int slot, const PuzzleItemData& piece, const engine::PointerEventData& pointerData) {
    const PuzzleItemData* item = &piece;
    const engine::PointerEventData* pointer = &pointerData;
    // The piece follows the finger, centred on it sideways and lifted above it, at the board's size.
    engine::GameObject* cells = mPieceRoots[static_cast<size_t>(slot)].Get();
    engine::GameObject* back = mPieceBacks[static_cast<size_t>(slot)].Get() ? mPieceBacks[static_cast<size_t>(slot)].Get()->gameObject() : nullptr;
    engine::Vec2 q;
    if (cells && back &&
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(back->GetComponent<engine::RectTransform>(), pointer->position,
                                                                         pointer->pressEventCamera(), &q)) {
        // The reverse of the factor in BoardPositionOf: it turns the fixed lift above the finger
        // from board units into drawn ones.
        const float toDrawn = kCellStep / DragGeometry::CELL_INTERVAL;
        const float w = static_cast<float>(item->Width()), h = static_cast<float>(item->Height());
        const engine::Rect r = back->GetComponent<engine::RectTransform>()->GetRect();
        const engine::Vec2 fromTopLeft{q.x - r.x, q.y - (r.y + r.height)};
        // The cells lie centred in the root (PieceOffset), which the lift scales to the board's size.
        const engine::Vec2 offset = PieceOffset(item);
        // Moves the root so that the shape's middle lies over the finger and its bottom edge lies
        // the lift distance above it. For a piece 3 wide the x shift is 1.5 steps for half the
        // shape and 1 for its offset, 2.5 in all. The rule must agree with
        // DragGeometry::PositionInChessboard, or the piece would land beside the place where it is
        // seen.
        cells->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {fromTopLeft.x - ((w - 1) * 0.5f + 0.5f) * kCellStep - offset.x * kCellStep,
             fromTopLeft.y + (DragGeometry::PUZZLE_MOVE_OFFSET * toDrawn) + (h - 0.5f) * kCellStep + 0.5f * kCellStep + offset.y * kCellStep});
    }
}

// Brings a slot's view back from the drag. The single cells regain their size at once; the root
// either glides home or jumps there. Tweens of the lift are stopped first, as a quick release can
// come while the piece is still growing.
void GamePage::ResetDraggedCells(int slot, bool glide) {
    ScalePieceCells(slot, 1, 0);
    engine::GameObject* cells = mPieceRoots[static_cast<size_t>(slot)].Get();
    if (!cells) return;
    engine::RectTransform* rect = cells->GetComponent<engine::RectTransform>();
    engine::Tweens::Kill(cells);
    engine::Tweens::Kill(rect);
    if (glide) {
        // A piece that went nowhere glides back to its slot at its rest size.
        engine::Tweens::AnchorPos(rect, kPieceRest, kPickUpSeconds);
        engine::Tweens::Scale(cells, 1.0f, kPickUpSeconds);
    } else {
        cells->SetLocalScale({1, 1, 1});
        rect->SetAnchoredPosition(kPieceRest);
    }
}

void GamePage::OnPieceEndDrag(int slot, engine::PointerEventData* pointer) {
    if (mDragged != slot) return;
    // Cleared before the event below: that event may begin a new round, and the pop-in leaves out
    // the slot that is still marked as dragged.
    mDragged = -1;
    PuzzleItemData* item = DraggableItem(slot);
    // The game ended or the slot was emptied during the drag: the view goes back to rest and no
    // end event is raised, as there is no piece to report.
    if (!item) {
        ResetDraggedCells(slot, false);
        Refresh();
        return;
    }
    // Both answers are copied before the event goes out, since its listeners place or hold the
    // piece and can change the item. The copies are also what the selection below is decided by.
    const bool canPlace = item->DragInfo.CanPlace;
    const bool holded = item->DragInfo.IsDraggedIntoHolder;
    // Placed or held, the slot's view is at rest at once (the model empties or refills it right after).
    ResetDraggedCells(slot, !canPlace && !holded);
    if (holded) {
        if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::PuzzleHolder);
    }
    EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemEndDrag>(pointer, item, canPlace, holded);
    if (canPlace || holded) mSelected = -2;  // the release placed the piece: its tap selects nothing
    Refresh();
}

void GamePage::OnPieceClick(int slot) {
    GameManager* game = GameManager::CurrentInstance();
    // The tap that belongs to the release of a placed piece ends here. The mark is used up by it,
    // so the next tap works as usual.
    if (mSelected == -2) {
        mSelected = -1;
        return;
    }
    // In rotate mode a tap turns the piece or, when it cannot turn, does nothing; it never
    // selects. Outside the mode it selects the piece for a later tap on a board cell.
    if (game && game->RotateMode()) {
        if (PuzzleItemData* item = DraggableItem(slot); item && item->CanRotate()) {
            item->Rotate();
            if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::PuzzleRotate);
            EventDispatcher::TriggerEvent<EventKey::E_PuzzleItemRotate>();
            Refresh();
        }
        return;
    }
    SelectPiece(slot);
}

// --- Props -----------------------------------------------------------------------------------------

void GamePage::OnclickReturnButton() {
    GameManager* game = GameManager::CurrentInstance();
    // A running game is archived before the page asks anything, so leaving by either way below
    // keeps it. A game that is over is not archived.
    if (game && game->GameStart() && game->CurrentGameMode()) game->CurrentGameMode()->Archive();
    if (OpenPage(kFailedPage, nlohmann::json{{"mode", kGoBackMode}})) return;
    PageManager::Instance()->BackToHomeUI();
}

void GamePage::SpendProp(int propId) {
    // When the tile activity refuses the use, nothing is reported and the count stays as drawn.
    if (!TileApi::Current().UseProp(propId, 1)) return;
    AnalyticsApi::Current().PutTileHintConsume(propId);
    RefreshProps();
}

void GamePage::OnClickShuffle() {
    GameManager* game = GameManager::CurrentInstance();
    if (!game || !game->GameStart() || TileApi::Current().PropCount(kShuffle) < 1) return;
    // The new round is dealt first and the prop spent after it; the count was tested above, so
    // there is one to spend.
    game->ForceStartNewRound();
    SpendProp(kShuffle);
    Refresh();
}

void GamePage::OnClickRotate() {
    GameManager* game = GameManager::CurrentInstance();
    if (!game || !game->GameStart() || TileApi::Current().PropCount(kRotate) < 1) return;
    // Nothing is spent here: a placement of a turned piece spends one.
    game->ChangeRotateMode();
    RefreshProps();
    Refresh();
}

void GamePage::OnClickBomb() {
    GameManager* game = GameManager::CurrentInstance();
    if (!game || !game->GameStart() || TileApi::Current().PropCount(kBomb) < 1) return;
    if (game->Board().IsAllCellsEmpty()) return;  // nothing to erase: nothing spent
    SpendProp(kBomb);
    ExecuteBomb();
    // The emptied board changes which pieces fit, so this is worked out again before the redraw.
    game->PuzzlesRoot().CheckPuzzleCanPlace();
    Refresh();
}

// Continues a lost game with a bomb. It needs a game that is over and still has its mode, and
// returns false otherwise. The prop is used before anything else changes, so a refused use leaves
// the ended game as it was.
bool GamePage::ReviveWithBomb() {
    GameManager* game = GameManager::CurrentInstance();
    if (!game || game->GameStart() || !game->CurrentGameMode()) return false;
    if (!TileApi::Current().UseProp(kBomb, 1)) return false;
    AnalyticsApi::Current().PutTileHintConsume(kBomb);
    // The game has to count as running again before the board is cleared and dealt, because drags,
    // taps and props are refused while it does not.
    game->SetGameStart(true);
    ExecuteBomb();
    // The pieces that no longer fitted are replaced as well, so play goes on with a fresh round on
    // an empty board.
    game->ForceStartNewRound();
    SetStatus("Drag a piece onto the board");
    RefreshProps();
    Refresh();
    return true;
}

// Looks the page up among the active ones and never creates it. Callers get null when there is no
// page manager or the block page is not open.
GamePage* GamePage::Current() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (page && page->PageName() == kPageName) return dynamic_cast<GamePage*>(page.Get());
    }
    return nullptr;
}

// Empties the model at once and leaves the rest to BombRoutine, which shows the banner and then
// checks the target. An inactive page gets the empty board without that routine.
void GamePage::ExecuteBomb() {
    GameManager::Instance()->Board().EraseAll();
    if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(AudioName::BlockBreak);
    Refresh();
    if (gameObject()->ActiveInHierarchy()) StartRoutine(BombRoutine());
}

engine::Routine GamePage::BombRoutine() {
    if (engine::GameObject* banner = emptyAllRoot.Get()) banner->SetActive(true);
    {
        // Held for the wait; given back also when the routine is stopped with its page.
        InputLockGuard lock;
        co_await engine::WaitSeconds{kBombSeconds};
    }
    if (engine::GameObject* banner = emptyAllRoot.Get()) banner->SetActive(false);
    // An emptied board can complete a target.
    GameManager::Instance()->TryFinishGame();
    Refresh();
}

void GamePage::RefreshProps() {
    const std::pair<engine::GameObject*, int> props[] = {{shuffle.Get(), kShuffle}, {rotate.Get(), kRotate}, {bomb.Get(), kBomb}};
    for (auto [button, id] : props) {
        if (!button) continue;
        const int count = TileApi::Current().PropCount(id);
        // A count below 1 shows as "+", any other as its number: 0 gives "+", 3 gives "3".
        if (auto* text = button->GetComponentInChildren<engine::Text>()) text->SetText(count < 1 ? "+" : std::to_string(count));
    }
}

// The first half of placing by taps; DropOnCell is the second. Choosing an empty slot, or choosing
// while no game runs, clears the selection.
void GamePage::SelectPiece(int index) {
    GameManager* game = GameManager::Instance();
    PuzzleItemData* item = game->PuzzlesRoot().GetPuzzleItemData(index);
    mSelected = game->GameStart() && item && !item->IsEmpty() ? index : -1;
    Refresh();
}

bool GamePage::DropOnCell(Vector2Int cell) {
    GameManager* game = GameManager::Instance();
    PuzzleItemData* item = mSelected >= 0 ? game->PuzzlesRoot().GetPuzzleItemData(mSelected) : nullptr;
    // Any tap on a cell uses the selection up, also one where the piece does not fit, so the
    // player chooses again after a miss.
    mSelected = -1;
    if (!item || item->IsEmpty() || !game->GameStart()) {
        Refresh();
        return false;
    }
    const bool fits = DropPuzzle(*item, cell);
    // The game state is asked again after the drop, so that this message does not replace the
    // result text of a game that has ended.
    if (!fits && game->GameStart()) SetStatus("It does not fit there");
    Refresh();
    return fits;
}

void GamePage::SetStatus(const std::string& text) {
    if (engine::Text* status = statusText.Get()) status->SetText(text);
}

// Redraws board and pieces from the model and can be called at any time after OnAwake, as often as
// needed. It sets pictures, colours, gems and the cells' places within a card, but not the scale
// or place of a piece's root: those belong to the drag, the glide and the pop-in, which it must
// not disturb.
void GamePage::Refresh() {
    GameManager* game = GameManager::Instance();
    const ChessboardData& data = game->Board();
    for (int y = 0; y < ChessboardData::CHESSBOARD_SIZE; ++y) {
        for (int x = 0; x < ChessboardData::CHESSBOARD_SIZE; ++x) {
            const auto i = static_cast<size_t>(x + ChessboardData::CHESSBOARD_SIZE * y);
            if (i >= mCells.size()) break;
            const CellData* cell = data.GetCellData(x, y);
            // A cell with a gem draws the gem in place of its block, in every look.
            const bool gemShown = cell->HasAnnexe() && mSweeps[i].until <= 0;
            if (engine::Image* image = mCells[i].Get()) {
                const Sweep& sweep = mSweeps[i];
                // A block (placed, previewed or being swept away) or the empty cell.
                const bool block = sweep.until > 0 || (!gemShown && (cell->HasState(CellState::ErasePreview) || cell->IsFilled(false) ||
                                                                      cell->HasState(CellState::PlacePreview)));
                // The tutorial's target place is not counted as a block, so it keeps the empty
                // cell's picture and is only tinted.
                const std::string& picture = block ? blockPicture : cellPicture;
                if (image->spriteName() != picture) image->LoadSprite(picture);
                // The first matching line wins, so the order is the rule: a running sweep keeps
                // the old colour whatever the model says, a line about to go shows the preview
                // colour even over filled cells, and a filled cell hides the tutorial's mark. A
                // marked cell stays marked while a piece is held over it.
                image->SetColor(sweep.until > 0                                     ? sweep.color
                                : gemShown                                          ? kEmptyCell
                                : cell->HasState(CellState::ErasePreview)           ? CellData::GetCellColor(cell->PreviewColorID())
                                : cell->IsFilled(false)                             ? CellData::GetCellColor(cell->OriginalColorID())
                                : cell->HasState(CellState::OnlyToPlace)            ? kOnlyToPlace
                                : cell->HasState(CellState::PlacePreview)           ? WithAlpha(CellData::GetCellColor(cell->PreviewColorID()), 0.5f)
                                                                                    : kEmptyCell);
            }
            // A null cell hides the gem. During a sweep it is hidden too, as the old block is
            // drawn until the sweep is over.
            DrawGem(mGems[i].Get(), mGemCounts[i].Get(), gemShown ? cell : nullptr);
        }
    }
    for (int slot = 0; slot < static_cast<int>(mPieceBacks.size()); ++slot) {
        PuzzleItemData* item = game->PuzzlesRoot().GetPuzzleItemData(slot);
        if (engine::Image* back = mPieceBacks[static_cast<size_t>(slot)].Get()) back->SetColor(slot == mSelected ? kSelectedBack : kPieceBack);
        for (int y = 0; y < PuzzleData::MAX_SIZE; ++y) {
            for (int x = 0; x < PuzzleData::MAX_SIZE; ++x) {
                engine::Image* image = mPieceCells[static_cast<size_t>(slot * 25 + x + PuzzleData::MAX_SIZE * y)].Get();
                if (!image) continue;
                const size_t k = static_cast<size_t>(slot * 25 + x + PuzzleData::MAX_SIZE * y);
                const bool filled = item && item->IsCellFilled(x, y);
                // The piece sits in the middle of its card, whatever its size.
                const engine::Vec2 offset = PieceOffset(item);
                if (auto* rect = image->GetComponent<engine::RectTransform>()) {
                    rect->SetAnchoredPosition({(static_cast<float>(x) + offset.x) * kPieceCellStep, -(static_cast<float>(y) + offset.y) * kPieceCellStep});
                }
                const CellData* cell = filled ? item->GetCellData(x, y) : nullptr;
                const bool gem = cell && cell->HasAnnexe();
                // An unused cell is made transparent and stays active, because its gem is a child
                // node and would vanish with it. The same goes for the block behind a gem.
                image->SetColor(gem ? WithAlpha(kEmptyCell, 0) : filled ? CellData::GetCellColor(item->PuzzleColorId) : WithAlpha(kEmptyCell, 0));
                DrawGem(mPieceGems[k].Get(), nullptr, gem ? cell : nullptr);
            }
        }
    }
}

// Shows the gem of one cell, for the board and the pieces alike; a null cell hides it. Pieces pass
// no count label, so the number appears on the board alone.
void GamePage::DrawGem(engine::Image* gem, engine::Text* count, const CellData* cell) {
    if (!gem) return;
    gem->gameObject()->SetActive(cell != nullptr);
    if (!cell) return;
    const std::string picture = GemPicture(cell->GetAnnexeID());
    if (gem->spriteName() != picture) gem->LoadSprite(picture);
    // Half transparent while the gem is merely previewed under a dragged piece, as the blocks of
    // the preview are.
    gem->SetColor(cell->HasState(CellState::PlacePreview) ? engine::Color{1, 1, 1, 0.5f} : kGem);
    if (count) {
        count->gameObject()->SetActive(cell->AnnexeCount() > 1);
        if (cell->AnnexeCount() > 1) count->SetText("x " + std::to_string(cell->AnnexeCount()));
    }
}

}  // namespace lexora::block
