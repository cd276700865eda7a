// The screw puzzle's view: builds the level in the scene "Screw" (boards as tinted wooden shapes on
// their layers with their holes, screws tinted by colour, the box queue and the seven hole slots, drawn
// with the pictures the scene's background template names), runs the boards on the 2D
// physics (a board hangs on its last screw and falls once that goes), turns taps into screw indices for
// the model (TapResolver), and plays out the model's decisions as flights and slides.
//
// Coordinates are world units of the scene's "World" object (80 pixels each, the origin at the screen's
// centre, y up).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/Asset.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "tile/modes/screw/GameRules.h"
#include "tile/modes/screw/LevelData.h"
#include "tile/modes/screw/Physics2D.h"
#include "tile/modes/screw/TapResolver.h"
#include "engine/assets/BoundFields.h"

namespace lexora::screw {

class ShapeGraphic;

// The pictures of the screw scene, named by its background template ("UI/Screw/ScrewBackground").
class ScrewPictures : public engine::Component {
public:
    std::string board, hole, screw, box, slot;
    std::string TypeName() const override { return "ScrewPictures"; }

    LEXORA_FIELDS(ScrewPictures, board, hole, screw, box, slot);
};

class GameView : public engine::Component {
public:
    static constexpr float kPixelsPerUnit = 80;
    static constexpr float kFallOutY = -10;

    // Scene anchors, set by the scene builder.
    engine::Handle<engine::GameObject> world, layerRoot, boxRoot, holeSlot;
    engine::Handle<ScrewPictures> pictures;

    std::vector<engine::Color> screwColors = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1}};
    engine::Vec3 nextBoxPosition{-4, 0, 0};
    // The width of a box of four holes, the widest (world units).
    static constexpr float kWidestBox = 2.5f;
    engine::Vec3 nextBoxActivePosition{-1.4f, 0, 0};
    engine::Vec3 currentBoxActivePosition{1.4f, 0, 0};
    bool usingHammer = false;
    bool enableRaycast = true;
    int boxPlayAnimationCount = 0;

    void Init(const LevelData& level, const std::array<HoleInfo, Constant::HOLE_SLOT_COUNT>& holeInfos, const GameConfig& config,
              const ShapeAtlas& shapes);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ScrewGameView"; }

    // A press of the primary pointer at the screen point (from the scene's tap area).
    void OnPress(engine::Vec2 screenPoint);
    // The tap's logic at a world point.
    void TapAt(engine::Vec2 p);
    engine::Vec2 ScreenToWorld(engine::Vec2 screenPoint) const;
    engine::Vec2 WorldToScreen(engine::Vec2 p) const;

    void EliminateScrew(int screw, int board);
    void OnBreakBoard(int board);
    void SetJointState(bool isEnabled, int boardIndex);
    void HoleSlotAddScrew(int screwIndex, int slotIndex, int colorIndex);
    void RemoveSlot(int slotIndex);
    void BoxAddScrew(SourceLocation source, int boxIndex, bool isExtra);
    void RefreshBox(int curIndex, int nextIndex);
    void OnClickAddHoleSlot();
    void OnClickHammer() { usingHammer = !usingHammer; }
    void OnClickToolbox();
    std::map<int, engine::GameObject*> GetScrews() const;
    void EliminateScrewDirectly(int screwIndex);

    // What the driver and the tests read.
    enum class BoardState { Fixed, Hanging, Falling, Broken, Gone };
    BoardState StateOf(int board) const { return boards_.at(static_cast<size_t>(board)).state; }
    int BoardCount() const { return static_cast<int>(boards_.size()); }
    engine::GameObject* Screw(int i) const { return screws_.at(static_cast<size_t>(i)).object.Get(); }
    int ScrewCount() const { return static_cast<int>(screws_.size()); }
    bool ScrewShown(int i) const { return tap_.Shown(i); }
    bool ScrewUncovered(int i) const;
    engine::Vec2 ScrewWorld(int i) const { return tap_.ScrewWorld(i); }
    BodyPose BoardPose(int board) const;
    TapResolver& Tap() { return tap_; }
    Physics2D& Physics() { return *physics_; }
    engine::GameObject* ActiveBox() const { return activeBox_.Get(); }
    engine::GameObject* NextBox() const { return nextBox_.Get(); }
    int SlotScrewColor(int slot) const { return slotColors_[static_cast<size_t>(slot)]; }
    bool SlotShown(int slot) const;
    int ScrewsInBox(engine::GameObject* box) const;
    // The left and right edges of the current and the waiting box, in world units of "World" (the
    // screen spans -4.5 to 4.5).
    std::vector<std::pair<float, float>> BoxSpans() const;

private:
    struct Board {
        engine::Handle<engine::GameObject> object;
        ShapeGraphic* graphic = nullptr;
        int body = -1;
        BoardState state = BoardState::Fixed;
    };
    struct ScrewObject {
        engine::Handle<engine::GameObject> object;
        int board = -1;
        int colorIndex = 0;
    };
    engine::GameObject* CreateBox(const BoxData& box, engine::Vec3 at);
    engine::GameObject* CreateFlyItem(engine::Color color, engine::Vec2 at);
    void CreateBreakEffect(engine::Vec2 at);
    void BuildHoleSlots(const std::array<HoleInfo, Constant::HOLE_SLOT_COUNT>& holeInfos);
    engine::Vec2 SlotPos(int slot) const;
    engine::Vec2 BoxHolePos(engine::GameObject* box, int hole) const;
    void AddScrewToBox(engine::GameObject* box);
    void PlayBoxAnimation(engine::GameObject* box);
    engine::Vec2 LocalOf(engine::GameObject* go) const;
    void PlaySound(const std::string& name);
    void SetShown(int screw, bool shown);

    std::unique_ptr<Physics2D> physics_;
    TapResolver tap_;
    LevelData level_;
    std::vector<Board> boards_;
    std::vector<ScrewObject> screws_;
    std::map<int, engine::Handle<engine::GameObject>> layers_;
    std::shared_ptr<engine::Sprite> boardPicture_, holePicture_, screwPicture_, boxPicture_, slotPicture_;
    engine::Handle<engine::GameObject> activeBox_, nextBox_;
    std::array<engine::Handle<engine::GameObject>, Constant::HOLE_SLOT_COUNT> slots_, slotScrews_;
    std::array<int, Constant::HOLE_SLOT_COUNT> slotColors_{};
    std::map<const engine::GameObject*, int> boxScrews_;
    std::map<const engine::GameObject*, int> boxHoles_;
    std::map<const engine::GameObject*, engine::Color> boxColours_;
    float stepTime_ = 0;
    bool built_ = false;
};

// The scene's full-screen tap area: hands presses of the primary pointer to the view.
class ScrewTapArea : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Handle<GameView> view;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    std::string TypeName() const override { return "ScrewTapArea"; }
};

// Builds the scene "Screw": its canvas under the pages, the tap area, the world with the layer root, the
// box row and the hole slots, and the model and view on the root.
void BuildScrewScene();

}  // namespace lexora::screw
