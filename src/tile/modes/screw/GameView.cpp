/*
 * Draws the level, runs the board physics and plays the flights, while the rules decide what
 * happens. Init builds boards, bodies, tap data, boxes and slots with matching indices and then
 * subscribes to the bus. A press is resolved to a screw or a board and sent to the bus; the
 * answers come back as calls that start flights and slides. The ends of those animations are
 * reported on the bus, and the rules wait for them. BuildScrewScene makes the objects that Init
 * needs.
 */
#include "tile/modes/screw/GameView.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/assets/AssetStore.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tile/modes/screw/EventManager.h"
#include "tile/modes/screw/GameModel.h"
#include "tile/modes/screw/ShapeGraphic.h"

namespace lexora::screw {

namespace {

// Lengths are in units of the World object, which BuildScrewScene scales by kPixelsPerUnit.
constexpr float kScrewRadius = 0.2f;
constexpr float kSlotSpacing = 1.1f;
constexpr float kHoleSpacing = 0.5f;
constexpr float kBoxHeight = 0.8f;
// A flight takes 0.15 + 0.5 + 0.15 = 0.8 seconds. A screw that fills its box adds kBoxAnimation,
// so the rules hear of the full box after 1.3 seconds.
constexpr float kFlyUp = 0.15f, kFlyMove = 0.5f, kFlyDown = 0.15f, kBoxAnimation = 0.5f, kSlide = 0.5f;
const engine::Color kHoleColor{0.18f, 0.16f, 0.15f, 1};
const engine::Color kSlotColor{0.35f, 0.33f, 0.32f, 1};

// Moves each channel 45% of the way to 1, so 0.2 becomes 0.2 + 0.8 * 0.45 = 0.56; alpha stays.
engine::Color Lighter(engine::Color c) { return {c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, c.a}; }
engine::Color Darker(engine::Color c) { return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a}; }

ShapeGraphic* AddShape(engine::GameObject* go) {
    auto* g = go->AddComponent<ShapeGraphic>();
    // The shapes take no pointer events, so a press goes through them to the ScrewTapArea on the
    // background.
    g->SetRaycastTarget(false);
    return g;
}

void DrawScrew(ShapeGraphic* g, const std::shared_ptr<engine::Sprite>& picture, engine::Color c) {
    // Slot screws are redrawn on the same graphic with each new colour, so the old shapes have to
    // go first.
    g->Clear();
    g->SetPicture(picture);
    if (picture) {
        g->AddPicture({0, 0}, {kScrewRadius * 2.3f, kScrewRadius * 2.3f}, c);
        return;
    }
    // Without a picture the screw is three shapes, drawn from back to front: a darker rim, a face
    // of 78% of the radius and a lighter bar for the slit.
    g->AddCircle({0, 0}, kScrewRadius, Darker(c));
    g->AddCircle({0, 0}, kScrewRadius * 0.78f, c);
    g->AddRect({0, 0}, {kScrewRadius * 1.1f, kScrewRadius * 0.25f}, Lighter(c));
}

// A child showing the whole picture at a point of its parent (a hole of a board or a box).
void AddPictureChild(engine::GameObject* parent, const char* name, const std::shared_ptr<engine::Sprite>& picture, engine::Vec2 at,
                     float side, engine::Color fallback) {
    // As a child, the picture moves and turns with its parent, so the point is given in the
    // parent's coordinates.
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    ShapeGraphic* g = AddShape(go);
    g->SetPicture(picture);
    if (picture) {
        g->AddPicture(at, {side, side}, engine::Color::White());
    } else {
        g->AddCircle(at, side / 2, fallback);
    }
}

std::shared_ptr<engine::Sprite> LoadPicture(const std::string& name) {
    if (name.empty()) return nullptr;
    auto sprite = engine::AssetStore::Get().LoadDependency<engine::Sprite>(engine::AssetStore::BundlePath(name));
    // Null tells the drawing code to use plain shapes, so an absent picture costs a warning and
    // not the level.
    if (!sprite || !sprite->HasPixels()) {
        engine::Debug::LogWarning("Screw: no picture '" + name + "'");
        return nullptr;
    }
    return sprite;
}

// Three holes give 0.5 * 3 + 0.5 = 2 units. Counts are held to 1 to 4, so six holes give the
// four-hole width of 2.5.
float BoxWidth(int holes) { return kHoleSpacing * static_cast<float>(std::clamp(holes, 1, 4)) + 0.5f; }

// The box's nominal width and hole-row shift by its number of holes (other counts keep the 3-hole form).
float HoleRowShift(int holes) { return holes == 2 ? 0.25f : holes == 4 ? -0.25f : 0.f; }

}  // namespace

void GameView::Awake() {
    // Init calls this too if no physics exists yet; an existing one is kept. tap_ receives a plain
    // pointer, so physics_ must stay in place while taps are resolved.
    if (!physics_) physics_ = MakeBox2DPhysics();
    tap_.SetPhysics(physics_.get());
}

engine::Vec2 GameView::LocalOf(engine::GameObject* go) const {
    engine::GameObject* w = world.Get();
    // A missing object or World gives the origin. Otherwise the result is in World units, the
    // space in which flights start and end.
    if (!go || !w) return {};
    const engine::Vec3 p = w->InverseTransformPoint(go->Position());
    return {p.x, p.y};
}

void GameView::PlaySound(const std::string& name) { EventManager::Instance()->Trigger(&ScrewTriggerEvents::PlaySound, name); }

void GameView::Init(const LevelData& level, const std::array<HoleInfo, Constant::HOLE_SLOT_COUNT>& holeInfos, const GameConfig& config,
                    const ShapeAtlas& shapes) {
    // Covers a level that is started before Awake has run.
    if (!physics_) Awake();
    level_ = level;
    // An empty list in the settings leaves the colours already in screwColors.
    if (!config.screwColor.empty()) screwColors = config.screwColor;
    if (const ScrewPictures* p = pictures.Get()) {
        boardPicture_ = LoadPicture(p->board);
        holePicture_ = LoadPicture(p->hole);
        screwPicture_ = LoadPicture(p->screw);
        boxPicture_ = LoadPicture(p->box);
        slotPicture_ = LoadPicture(p->slot);
    }
    engine::GameObject* layersParent = layerRoot.Get();
    if (!layersParent) return;
    // The layer containers, lowest first, so higher layers draw over lower ones.
    for (const BoardData& b : level.boards) {
        if (layers_.count(b.layer)) continue;
        engine::GameObject* layer = engine::GameObject::Create("layer" + std::to_string(b.layer), layersParent);
        layer->SetLocalPosition({0, 0, -static_cast<float>(b.layer)});
        layers_[b.layer] = layer;
    }
    int order = 0;
    for (auto& [l, layer] : layers_) layer->SetSiblingIndex(order++);

    std::vector<TapBoard> tapBoards;
    std::vector<engine::Vec2> screwLocal;
    std::vector<int> screwBoard;
    for (size_t i = 0; i < level.boards.size(); ++i) {
        const BoardData& data = level.boards[i];
        const BoardShape& shape = shapes.at(data.boardName);
        engine::GameObject* go = engine::GameObject::Create(data.boardName, layers_[data.layer].Get());
        // The object and its body below get the same position and z angle; Update then copies the
        // body's pose onto the object each frame.
        go->SetLocalPosition({data.position.x, data.position.y, 0});
        go->SetLocalEulerAngles({0, 0, data.eulerAngle.z});
        const engine::Color tint = data.layer < static_cast<int>(config.boardColor.size()) ? config.boardColor[static_cast<size_t>(data.layer)]
                                                                                          : engine::Color{0.8f, 0.7f, 0.5f, 0.9f};
        ShapeGraphic* g = AddShape(go);
        g->SetPicture(boardPicture_);
        for (const auto& piece : shape.pieces) g->AddPolygon(piece, tint);
        engine::GameObject* holes = engine::GameObject::Create("Holes", go);
        for (int s : data.screwIndex) {
            // Screw positions are relative to their board. Holes and screws are both children of
            // the board, so the same numbers place both.
            const engine::Vec3 at = level.screws[static_cast<size_t>(s)].position;
            AddPictureChild(holes, "Hole", holePicture_, {at.x, at.y}, kScrewRadius * 2.4f, kHoleColor);
        }
        Board board;
        board.object = go;
        board.graphic = g;
        board.body = physics_->AddBoard(shape.pieces, {data.position.x, data.position.y}, data.eulerAngle.z, data.layer);
        // boards_, tapBoards and level.boards share one order, and the rules' board index is used
        // directly in all of them.
        boards_.push_back(board);
        TapBoard tb;
        tb.body = board.body;
        tb.layerIndex = data.screwIndex.empty() ? 0 : data.layer;
        tb.startIndex = data.screwIndex.empty() ? 0 : data.screwIndex.front();
        tb.length = static_cast<int>(data.screwIndex.size());
        tapBoards.push_back(tb);
        for (int s : data.screwIndex) {
            const ScrewData& sd = level.screws[static_cast<size_t>(s)];
            engine::GameObject* screw = engine::GameObject::Create("Screw" + std::to_string(s), go);
            screw->SetLocalPosition({sd.position.x, sd.position.y, 0});
            const int colour = sd.colorIndex;
            DrawScrew(AddShape(screw), screwPicture_, screwColors.at(static_cast<size_t>(colour)));
            // Screws are appended board by board but looked up by screw number, so the boards'
            // lists joined together must read 0, 1, 2 and so on. With {0, 1, 2} and {3, 4}, screw
            // 3 lands at position 3.
            screws_.push_back({screw, static_cast<int>(i), colour});
            screwLocal.push_back({sd.position.x, sd.position.y});
            screwBoard.push_back(static_cast<int>(i));
        }
    }
    tap_.Reset(std::move(tapBoards), std::move(screwLocal), std::move(screwBoard));
    // The rules announce only changes, so the starting state is set here: one screw hangs, none
    // falls at once. It has to follow tap_.Reset, because SetJointState looks for the anchor in
    // the tap data.
    for (size_t i = 0; i < level.boards.size(); ++i) {
        const size_t n = level.boards[i].screwIndex.size();
        if (n == 1) SetJointState(true, static_cast<int>(i));
        if (n == 0) {
            physics_->Drop(boards_[i].body);
            boards_[i].state = BoardState::Falling;
        }
    }
    // Only the first two boxes get objects now; RefreshBox creates the later ones as the queue
    // moves.
    if (!level.boxes.empty()) activeBox_ = CreateBox(level.boxes[0], {0, 0, 0});
    if (level.boxes.size() > 1) nextBox_ = CreateBox(level.boxes[1], nextBoxPosition);
    BuildHoleSlots(holeInfos);

    EventManager* bus = EventManager::Instance();
    bus->OnHoleSlotAddScrew.Add(this, [this](int screw, int slot, int colour) { HoleSlotAddScrew(screw, slot, colour); });
    bus->OnHoleSlotRemove.Add(this, [this](int slot) { RemoveSlot(slot); });
    bus->OnBoxAddScrew.Add(this, [this](SourceLocation source, int box, bool isExtra) { BoxAddScrew(source, box, isExtra); });
    bus->OnBoardJointEnabled.Add(this, [this](bool enabled, int board) { SetJointState(enabled, board); });
    bus->OnBoxRefresh.Add(this, [this](int cur, int next) { RefreshBox(cur, next); });
    bus->OnClickAddHoleSlot.Add(this, [this] { OnClickAddHoleSlot(); });
    bus->OnClickHammer.Add(this, [this] { OnClickHammer(); });
    bus->OnClickToolbox.Add(this, [this] { OnClickToolbox(); });
    // The model listens to the same event: here it blocks presses, there it pauses the rules'
    // Update.
    bus->OnChangeClickState.Add(this, [this](bool enabled) { enableRaycast = enabled; });
    bus->GetScrews.Add(this, [this] { return GetScrews(); });
    // The view hides the screw before the model sends it on.
    bus->EliminateScrewDirectly.AddFirst(this, [this](int screw) { EliminateScrewDirectly(screw); });
    // Opens Update and OnPress, which both do nothing until the whole scene is built.
    built_ = true;
}

void GameView::OnDestroy() {
    if (EventManager::HasInstance()) EventManager::Instance()->RemoveAll(this);
}

void GameView::Update() {
    if (!built_) return;
    stepTime_ += engine::Time::DeltaTime();
    // Physics runs in fixed steps whatever the frame rate. A frame lasting two and a half steps
    // runs two and carries the half over to the next frame.
    while (stepTime_ >= Physics2D::kStepSeconds) {
        stepTime_ -= Physics2D::kStepSeconds;
        physics_->Step();
    }
    for (Board& b : boards_) {
        if (b.state == BoardState::Gone) continue;
        engine::GameObject* go = b.object.Get();
        if (!go) continue;
        const BodyPose pose = physics_->Pose(b.body);
        go->SetLocalPosition({pose.position.x, pose.position.y, 0});
        go->SetLocalEulerAngles({0, 0, pose.angleDegrees});
        if (pose.position.y < kFallOutY) {
            engine::Debug::Log("Screw: " + go->Name() + " is out of range");
            physics_->Remove(b.body);
            // The place in boards_ is also the index in the tap data. Body, tap entry and state
            // are marked together, so that later frames skip the board and nobody asks for the
            // pose of a removed body.
            const size_t index = static_cast<size_t>(&b - boards_.data());
            tap_.Boards()[index].gone = true;
            b.state = BoardState::Gone;
            engine::Destroy(go);
        }
    }
}

BodyPose GameView::BoardPose(int board) const {
    const Board& b = boards_.at(static_cast<size_t>(board));
    // The body of a gone board has been removed from the physics, so a default pose is returned in
    // its place.
    return b.state == BoardState::Gone ? BodyPose{} : physics_->Pose(b.body);
}

engine::Vec2 GameView::ScreenToWorld(engine::Vec2 screenPoint) const {
    engine::Vec2 local;
    // Converting into the rectangle of World also undoes its scale, so the result can be compared
    // with board and screw positions.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(engine::RectTransform::Of(world.Get()), screenPoint, nullptr, &local);
    return local;
}

engine::Vec2 GameView::WorldToScreen(engine::Vec2 p) const {
    engine::GameObject* w = world.Get();
    if (!w) return p;
    const engine::Vec3 s = w->TransformPoint({p.x, p.y, 0});
    return {s.x, s.y};
}

void GameView::OnPress(engine::Vec2 screenPoint) {
    if (!enableRaycast || !built_) return;
    TapAt(ScreenToWorld(screenPoint));
}

void GameView::TapAt(engine::Vec2 p) {
    const TapResult hit = tap_.Resolve(p, usingHammer);
    if (hit.kind == TapResult::Kind::Break) {
        OnBreakBoard(hit.board);
        CreateBreakEffect(p);
        EventManager::Instance()->Trigger(&ScrewTriggerEvents::HammerComplete);
        // The hammer is used up only by a board that breaks; a tap that breaks nothing leaves it
        // in hand.
        usingHammer = false;
        return;
    }
    if (hit.kind == TapResult::Kind::Screw) EliminateScrew(hit.screw, hit.board);
}

bool GameView::ScrewUncovered(int i) const {
    // A screw on a broken board is checked with the top layer, LAYER_COUNT - 1, instead of its
    // board's own layer.
    const int board = tap_.ScrewBoard(i);
    return tap_.CheckScrewValid(i, tap_.Boards()[static_cast<size_t>(board)].broken ? Constant::LAYER_COUNT - 1
                                                                                      : tap_.Boards()[static_cast<size_t>(board)].layerIndex);
}

void GameView::SetShown(int screw, bool shown) {
    // Tap data and scene object change together, so a hidden screw can be neither hit nor chosen
    // as an anchor.
    tap_.SetShown(screw, shown);
    if (engine::GameObject* go = screws_[static_cast<size_t>(screw)].object.Get()) go->SetActive(shown);
}

void GameView::EliminateScrew(int screw, int board) {
    // Hidden before the rules are asked, because their SetJointState call arrives during the
    // request and picks the first screw still shown. On a board with screws 4 and 5, tapping 4
    // must leave 5 as the anchor. A refusal shows the screw again.
    SetShown(screw, false);
    if (!EventManager::Instance()->EliminateScrew(screw, board)) {
        SetShown(screw, true);
        return;
    }
    PlaySound("Screw_Clicked_Success");
}

void GameView::EliminateScrewDirectly(int screwIndex) {
    // Runs ahead of the model's handler for the same event. The index comes from outside and is
    // checked; the model then picks the box or slot.
    if (screwIndex >= 0 && screwIndex < ScrewCount()) SetShown(screwIndex, false);
}

void GameView::OnBreakBoard(int board) {
    Board& b = boards_.at(static_cast<size_t>(board));
    // Only the panel and its holes disappear. The board object stays active, since the remaining
    // screws are its children and are still to be collected.
    if (b.graphic) b.graphic->SetEnabled(false);
    if (engine::GameObject* o = b.object.Get()) {
        if (engine::GameObject* holes = o->FindChild("Holes")) holes->SetActive(false);
    }
    tap_.Break(board);
    if (b.state != BoardState::Gone) b.state = BoardState::Broken;
    PlaySound("Panel_Break2");
}

void GameView::SetJointState(bool isEnabled, int boardIndex) {
    if (boardIndex < 0 || boardIndex >= BoardCount()) return;
    Board& b = boards_[static_cast<size_t>(boardIndex)];
    // Broken and gone boards keep their state: the rules go on counting their screws and would
    // otherwise hang or drop them again.
    if (b.state == BoardState::Gone || b.state == BoardState::Broken) return;
    if (!isEnabled) {
        physics_->Drop(b.body);
        b.state = BoardState::Falling;
        return;
    }
    // Hanging needs a pivot, which is the first screw of the board still shown, in board
    // coordinates. If none is shown, the pivot stays at the board's origin.
    const TapBoard& tb = tap_.Boards()[static_cast<size_t>(boardIndex)];
    engine::Vec2 anchor{};
    for (int i = tb.startIndex; i <= tb.endIndex(); ++i) {
        if (tap_.Shown(i)) {
            const engine::Vec3 at = level_.screws[static_cast<size_t>(i)].position;
            anchor = {at.x, at.y};
            break;
        }
    }
    physics_->Hang(b.body, anchor);
    b.state = BoardState::Hanging;
}

// --- Flights ----------------------------------------------------------------------------------------

engine::GameObject* GameView::CreateFlyItem(engine::Color color, engine::Vec2 at) {
    // The flying screw belongs to World and not to the board, so it neither swings with the board
    // nor disappears with it.
    engine::GameObject* fly = engine::GameObject::Create("ScrewFlyItem", world.Get());
    fly->SetLocalPosition({at.x, at.y, 0});
    DrawScrew(AddShape(fly), screwPicture_, color);
    return fly;
}

void GameView::HoleSlotAddScrew(int screwIndex, int slotIndex, int colorIndex) {
    // The colour comes from the screw's own record; colorIndex is kept for the slot and used on
    // landing.
    const engine::Color colour = screwColors.at(static_cast<size_t>(screws_.at(static_cast<size_t>(screwIndex)).colorIndex));
    engine::GameObject* fly = CreateFlyItem(colour, ScrewWorld(screwIndex));
    PlaySound("Screw_Clicked_Success");
    const engine::Vec2 end = SlotPos(slotIndex);
    // The callbacks run later, when the object may be gone; the handle then yields null where a
    // plain pointer would dangle.
    engine::Handle<engine::GameObject> handle(fly);
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(fly, 1.3f, kFlyUp));
    seq.Append(engine::Tweens::LocalMove(fly, {end.x, end.y, 0}, kFlyMove));
    seq.Append(engine::Tweens::Scale(fly, 1.0f, kFlyDown));
    seq.AppendCallback([this, handle, slotIndex, colorIndex] {
        // The model's handler only sets a flag. UpdateSlot takes the screw out in a later Update,
        // and by then slotColors_ holds the colour that BoxAddScrew reads.
        EventManager::Instance()->HoleSlotAnimationDone(slotIndex);
        slotColors_[static_cast<size_t>(slotIndex)] = colorIndex;
        if (engine::GameObject* s = slotScrews_[static_cast<size_t>(slotIndex)].Get()) {
            DrawScrew(s->GetComponent<ShapeGraphic>(), screwPicture_, screwColors.at(static_cast<size_t>(colorIndex)));
            s->SetActive(true);
        }
    });
    // The fly item goes once the sequence has ended (its tweens are part of it).
    seq.OnComplete([handle] {
        if (engine::GameObject* f = handle.Get()) engine::Destroy(f);
    });
}

void GameView::RemoveSlot(int slotIndex) {
    // Only the picture is hidden. slotColors_ keeps its value, because the BoxAddScrew call that
    // follows needs it for the flying screw.
    if (engine::GameObject* s = slotScrews_[static_cast<size_t>(slotIndex)].Get()) s->SetActive(false);
}

void GameView::BoxAddScrew(SourceLocation source, int boxIndex, bool isExtra) {
    engine::GameObject* box = isExtra ? nextBox_.Get() : activeBox_.Get();
    // A screwIndex of -1 means the screw comes from a slot: its start and colour are then the
    // slot's, not those of a board screw.
    const bool fromSlot = source.screwIndex == -1;
    const engine::Vec2 start = fromSlot ? SlotPos(source.slotIndex) : ScrewWorld(source.screwIndex);
    const int colour = fromSlot ? slotColors_[static_cast<size_t>(source.slotIndex)] : screws_.at(static_cast<size_t>(source.screwIndex)).colorIndex;
    // The target hole is the one the rules reserved. Without a box the screw only rises and sinks
    // on the spot, but the sequence still runs to its end and sends its reports.
    const engine::Vec2 end = box ? BoxHolePos(box, source.boxHoleIndex) : start;
    engine::GameObject* fly = CreateFlyItem(screwColors.at(static_cast<size_t>(std::max(colour, 0))), start);
    PlaySound("Screw_Clicked_Success");
    // The current and the extra box can fill close together. The count goes to 2, the first
    // animation to end brings it to 1, and only the second, at 0, reports BoxAnimationDone, so the
    // queue does not move under a box still playing.
    if (source.isFull) ++boxPlayAnimationCount;
    engine::Handle<engine::GameObject> flyHandle(fly), boxHandle(box);
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(fly, 1.3f, kFlyUp));
    seq.Append(engine::Tweens::LocalMove(fly, {end.x, end.y, 0}, kFlyMove));
    seq.Append(engine::Tweens::Scale(fly, 1.0f, kFlyDown));
    seq.AppendCallback([this, flyHandle, boxHandle] {
        if (engine::GameObject* b = boxHandle.Get()) AddScrewToBox(b);
        // Hidden but not yet destroyed: the sequence that moved it may go on with the box
        // animation, and OnComplete removes it at the end.
        if (engine::GameObject* f = flyHandle.Get()) f->SetActive(false);
    });
    if (source.isFull) {
        seq.AppendCallback([this, boxHandle] {
            if (engine::GameObject* b = boxHandle.Get()) PlayBoxAnimation(b);
        });
        // The box animation plays in a sequence of its own, so this one waits out the same length
        // before reporting.
        seq.AppendInterval(kBoxAnimation);
        seq.AppendCallback([this] {
            boxPlayAnimationCount = std::max(0, boxPlayAnimationCount - 1);
            if (boxPlayAnimationCount == 0) EventManager::Instance()->BoxAnimationDone();
        });
    }
    seq.OnComplete([flyHandle] {
        if (engine::GameObject* f = flyHandle.Get()) engine::Destroy(f);
    });
}

// --- Boxes and slots --------------------------------------------------------------------------------

engine::GameObject* GameView::CreateBox(const BoxData& data, engine::Vec3 at) {
    // The object carries no data of its own, so colour, hole count and screws landed are kept in
    // maps under its pointer. BoxHolePos, AddScrewToBox and BoxSpans read them there.
    engine::GameObject* box = engine::GameObject::Create("Box", boxRoot.Get());
    box->SetLocalPosition(at);
    const engine::Color colour = screwColors.at(static_cast<size_t>(data.colorIndex));
    ShapeGraphic* g = AddShape(box);
    const float width = BoxWidth(data.count);
    g->SetPicture(boxPicture_);
    if (boxPicture_) {
        g->AddPicture({0, 0}, {width, kBoxHeight}, colour);
    } else {
        g->AddRect({0, 0}, {width, kBoxHeight}, Darker(colour));
        g->AddRect({0, -kBoxHeight * 0.28f}, {width, kBoxHeight * 0.44f}, colour);
    }
    // Centres the row: two holes lie at -0.25 and 0.25, three at -0.5, 0 and 0.5, four at -0.75,
    // -0.25, 0.25 and 0.75. BoxHolePos and AddScrewToBox repeat this formula and must change with
    // it.
    const float shift = HoleRowShift(data.count);
    for (int i = 0; i < data.count && i < 4; ++i) {
        AddPictureChild(box, "Hole", holePicture_, {-0.5f + kHoleSpacing * static_cast<float>(i) + shift, 0.05f}, kScrewRadius * 2.1f, kHoleColor);
    }
    boxColours_[box] = colour;
    boxScrews_[box] = 0;
    boxHoles_[box] = data.count;
    return box;
}

std::vector<std::pair<float, float>> GameView::BoxSpans() const {
    std::vector<std::pair<float, float>> spans;
    engine::GameObject* w = world.Get();
    // Gives the left and right edge of each box present, current box first, in World units. A
    // three-hole box at x = 0 gives -1 and 1; a box without a record is measured as if it had
    // three holes.
    for (engine::GameObject* box : {activeBox_.Get(), nextBox_.Get()}) {
        if (!box || !w) continue;
        const auto it = boxHoles_.find(box);
        const float half = BoxWidth(it == boxHoles_.end() ? 3 : it->second) / 2;
        const float x = w->InverseTransformPoint(box->Position()).x;
        spans.emplace_back(x - half, x + half);
    }
    return spans;
}

engine::Vec2 GameView::BoxHolePos(engine::GameObject* box, int hole) const {
    const auto it = boxHoles_.find(box);
    const float shift = HoleRowShift(it == boxHoles_.end() ? 3 : it->second);
    // Uses the box's position at the moment of the call, so the flight heads for where the hole is
    // then.
    const engine::Vec2 origin = LocalOf(box);
    return {origin.x - 0.5f + kHoleSpacing * static_cast<float>(hole) + shift, origin.y + 0.05f};
}

void GameView::AddScrewToBox(engine::GameObject* box) {
    // Counts the screws that have landed, unlike the rules' curNum, which counts at the start of
    // the flight: with two under way curNum is 2 and this is 0. Flights to boxes all last equally
    // long, so screws land in the order sent and fill their reserved holes.
    int& n = boxScrews_[box];
    const auto it = boxHoles_.find(box);
    const float shift = HoleRowShift(it == boxHoles_.end() ? 3 : it->second);
    engine::GameObject* screw = engine::GameObject::Create("Screw", box);
    screw->SetLocalPosition({-0.5f + kHoleSpacing * static_cast<float>(n) + shift, 0.05f, 0});
    const auto colour = boxColours_.find(box);
    DrawScrew(AddShape(screw), screwPicture_, colour != boxColours_.end() ? colour->second : engine::Color::White());
    ++n;
}

int GameView::ScrewsInBox(engine::GameObject* box) const {
    const auto it = boxScrews_.find(box);
    return it == boxScrews_.end() ? 0 : it->second;
}

void GameView::PlayBoxAnimation(engine::GameObject* box) {
    engine::Sequence seq = engine::Tweens::NewSequence();
    // The two halves add up to kBoxAnimation, the interval that BoxAddScrew waits before it
    // reports.
    seq.Append(engine::Tweens::Scale(box, 1.12f, kBoxAnimation / 2));
    seq.Append(engine::Tweens::Scale(box, 1.0f, kBoxAnimation / 2));
    PlaySound("Module_Close");
}

void GameView::RefreshBox(int curIndex, int nextIndex) {
    engine::Sequence seq = engine::Tweens::NewSequence();
    // Boxes that leave go when the whole slide has ended (a destroyed target would end the sequence).
    std::vector<engine::Handle<engine::GameObject>> leaving;
    auto leave = [&seq, &leaving](engine::GameObject* box) {
        leaving.emplace_back(box);
        // Join makes all the slides run side by side, so the whole change takes kSlide however
        // many boxes move.
        seq.Join(engine::Tweens::LocalMoveX(box, 6, kSlide));
    };
    if (engine::GameObject* old = activeBox_.Get()) leave(old);
    engine::GameObject* waiting = nextBox_.Get();
    engine::GameObject* active = nullptr;
    // New boxes start one unit left of the waiting place and slide in from there.
    const engine::Vec3 behind{nextBoxPosition.x - 1, nextBoxPosition.y, nextBoxPosition.z};
    if (waiting) {
        const engine::Vec3 at = waiting->LocalPosition();
        const float dx = at.x - nextBoxPosition.x, dy = at.y - nextBoxPosition.y;
        // Only OnClickToolbox moves the waiting box from its place, so a distance above 0.01 tells
        // that it served as the extra box. The rules have then advanced by two, and the new
        // current box has no object yet. Otherwise the waiting box is the one at curIndex.
        if (std::sqrt(dx * dx + dy * dy) > 0.01f) {
            // It served as the extra box: it leaves too, and the new current box comes from behind.
            leave(waiting);
            if (curIndex < static_cast<int>(level_.boxes.size())) active = CreateBox(level_.boxes[static_cast<size_t>(curIndex)], behind);
        } else {
            active = waiting;
        }
    } else if (curIndex < static_cast<int>(level_.boxes.size())) {
        active = CreateBox(level_.boxes[static_cast<size_t>(curIndex)], behind);
    }
    activeBox_ = active;
    if (active) seq.Join(engine::Tweens::LocalMoveX(active, 0, kSlide));
    // Without a box after the new current one nothing waits (an extra box then has nothing to bring).
    nextBox_ = nullptr;
    // The rules pass -1 when the queue has no further box, and the waiting place then stays empty.
    if (nextIndex >= 0 && nextIndex < static_cast<int>(level_.boxes.size())) {
        engine::GameObject* next = CreateBox(level_.boxes[static_cast<size_t>(nextIndex)], behind);
        nextBox_ = next;
        seq.Join(engine::Tweens::LocalMoveX(next, nextBoxPosition.x, kSlide));
    }
    // The rules cleared their entry flag before calling here. Until this report, slots are not
    // emptied and the current box takes no screw.
    seq.AppendCallback([] { EventManager::Instance()->BoxEntryAnimationDone(); });
    seq.OnComplete([leaving] {
        for (const auto& h : leaving) {
            if (engine::GameObject* b = h.Get()) engine::Destroy(b);
        }
    });
}

void GameView::OnClickToolbox() {
    engine::GameObject* next = nextBox_.Get();
    if (!next) return;
    if (engine::GameObject* cur = activeBox_.Get()) engine::Tweens::LocalMove(cur, currentBoxActivePosition, kSlide);
    engine::Tweens::LocalMove(next, nextBoxActivePosition, kSlide).OnComplete([] { EventManager::Instance()->BoxEntryAnimationDone(); });
    // The extra box is opened at once, while the entry report follows when the slide ends. A screw
    // of its colour can therefore go to it during the slide.
    EventManager::Instance()->AddBox();
}

void GameView::BuildHoleSlots(const std::array<HoleInfo, Constant::HOLE_SLOT_COUNT>& holeInfos) {
    engine::GameObject* row = holeSlot.Get();
    if (!row) return;
    for (int i = 0; i < Constant::HOLE_SLOT_COUNT; ++i) {
        engine::GameObject* marker = engine::GameObject::Create("Slot" + std::to_string(i), row);
        // Slot 3 is the middle: slot 0 lies at -3.3, slot 3 at 0 and slot 5 at 2.2. SlotPos uses
        // the same formula for the ends of flights.
        marker->SetLocalPosition({(static_cast<float>(i) - 3) * kSlotSpacing, 0, 0});
        ShapeGraphic* g = AddShape(marker);
        g->SetPicture(slotPicture_);
        if (slotPicture_) {
            g->AddPicture({0, 0}, {0.9f, 0.9f}, engine::Color::White());
        } else {
            g->AddCircle({0, 0}, 0.42f, kSlotColor);
            g->AddCircle({0, 0}, kScrewRadius * 1.1f, kHoleColor);
        }
        // Closed slots are built as well and merely hidden, so opening one later only needs its
        // marker switched on.
        marker->SetActive(holeInfos[static_cast<size_t>(i)].isEnabled);
        slots_[static_cast<size_t>(i)] = marker;
        engine::GameObject* screw = engine::GameObject::Create("SlotScrew" + std::to_string(i), row);
        screw->SetLocalPosition({(static_cast<float>(i) - 3) * kSlotSpacing, 0, 0});
        DrawScrew(AddShape(screw), screwPicture_, engine::Color::White());
        // One screw per slot is made in advance. It stays hidden until a flight lands, and is
        // painted in the right colour then.
        screw->SetActive(false);
        slotScrews_[static_cast<size_t>(i)] = screw;
        slotColors_[static_cast<size_t>(i)] = -1;
    }
}

engine::Vec2 GameView::SlotPos(int slot) const {
    engine::GameObject* row = holeSlot.Get();
    const engine::Vec2 origin = row ? LocalOf(row) : engine::Vec2{};
    return {origin.x + (static_cast<float>(slot) - 3) * kSlotSpacing, origin.y};
}

bool GameView::SlotShown(int slot) const {
    engine::GameObject* s = slotScrews_[static_cast<size_t>(slot)].Get();
    return s && s->ActiveSelf();
}

void GameView::OnClickAddHoleSlot() {
    // The highest-numbered hidden slot, as the model opens the highest closed slot.
    for (int i = Constant::HOLE_SLOT_COUNT - 1; i >= 0; --i) {
        engine::GameObject* marker = slots_[static_cast<size_t>(i)].Get();
        if (marker && !marker->ActiveSelf()) {
            // The marker appears before the model is told. Both sides search from the highest
            // index down, and must keep doing so, or a screw would fly to a slot that is not
            // drawn.
            marker->SetActive(true);
            break;
        }
    }
    EventManager::Instance()->AddHoleSlot();
}

std::map<int, engine::GameObject*> GameView::GetScrews() const {
    std::map<int, engine::GameObject*> first;
    // A level with fewer than three screws gives a shorter map.
    for (int i = 0; i < 3 && i < ScrewCount(); ++i) first[i] = Screw(i);
    return first;
}

void GameView::CreateBreakEffect(engine::Vec2 at) {
    engine::GameObject* glass = engine::GameObject::Create("Glass", layerRoot.Get());
    glass->SetLocalPosition({at.x, at.y, 0});
    ShapeGraphic* g = AddShape(glass);
    for (int i = 0; i < 5; ++i) {
        // Five splinters, 1.2566 radians (72 degrees) apart, fill the circle. Each spans only 0.5
        // radians, about 29 degrees, which leaves gaps between them.
        const float a = static_cast<float>(i) * 1.2566f;
        g->AddPolygon({{0, 0}, {0.6f * std::cos(a), 0.6f * std::sin(a)}, {0.45f * std::cos(a + 0.5f), 0.45f * std::sin(a + 0.5f)}},
                      {0.8f, 0.9f, 1.0f, 0.7f});
    }
    engine::Handle<engine::GameObject> h(glass);
    // The splinters grow to 1.6 times their size in 0.4 seconds and are then destroyed; nothing
    // else refers to them.
    engine::Tweens::Scale(glass, 1.6f, 0.4f).OnComplete([h] {
        if (engine::GameObject* o = h.Get()) engine::Destroy(o);
    });
}

// --- Scene ------------------------------------------------------------------------------------------

namespace {
constexpr const char* kBackgroundTemplate = "UI/Screw/ScrewBackground";
}  // namespace

void ScrewTapArea::OnPointerDown(engine::PointerEventData& eventData) {
    // Only pointer button 0 counts; other buttons are ignored.
    if (eventData.button != 0) return;
    if (GameView* v = view.Get()) v->OnPress(eventData.position);
}

void BuildScrewScene() {
    engine::GameObject* root = engine::GameObject::Create("ScrewScene");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Over the word game's canvases (-2, -1; activated later), under the pages (0).
    canvas->sortingOrder = -1;
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::RectTransform>();
    // The background and the scene's pictures come from their template.
    engine::GameObject* background = ResourcesManager::Instantiate(kBackgroundTemplate, root);
    // Without the template a plain image stretched over the whole root takes its place, so presses
    // still have a target. The view then finds no ScrewPictures unless one is added, and draws
    // plain shapes.
    if (!background) {
        engine::Debug::LogError(std::string("Screw: no template ") + kBackgroundTemplate);
        background = engine::CreateUINode("Background", root);
        background->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        background->AddComponent<engine::Image>();
    }
    auto* tapArea = background->AddComponent<ScrewTapArea>();
    engine::GameObject* worldObject = engine::GameObject::Create("World", root);
    auto* worldRect = worldObject->AddComponent<engine::RectTransform>();
    // Anchors and pivot in the middle put the origin of World at the centre of the screen.
    worldRect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    worldObject->SetLocalScale({GameView::kPixelsPerUnit, GameView::kPixelsPerUnit, 1});
    engine::GameObject* layers = engine::GameObject::Create("layerRoot", worldObject);
    layers->SetLocalPosition({0, 0, 0});
    engine::GameObject* boxes = engine::GameObject::Create("boxRoot", worldObject);
    boxes->SetLocalPosition({0, 5.2f, 0});
    engine::GameObject* slots = engine::GameObject::Create("HoleSlot", worldObject);
    slots->SetLocalPosition({0, 4.0f, 0});
    // Model and view sit on the same object because StartLevel finds the view with GetComponent.
    // Nothing is loaded here; the fields set below must be in place before StartLevel runs.
    root->AddComponent<GameModel>();
    auto* view = root->AddComponent<GameView>();
    view->world = worldObject;
    view->layerRoot = layers;
    view->boxRoot = boxes;
    view->holeSlot = slots;
    view->pictures = background->GetComponent<ScrewPictures>();
    // The waiting box stands whole at the screen's left edge: the widest box (four holes) keeps a
    // small margin to the edge and clears the current box in the middle.
    view->nextBoxPosition.x = -360.0f / GameView::kPixelsPerUnit + GameView::kWidestBox / 2 + 0.15f;
    tapArea->view = view;
}

}  // namespace lexora::screw
