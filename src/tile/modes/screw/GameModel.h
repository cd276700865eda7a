// The screw puzzle's model: the scene component (on the root of the scene "Screw", beside the view)
// that holds the level's rules and meets the view and the play page on the package's bus. It reads and
// checks the level when it starts it; the rules' decisions go out as bus calls and host callbacks.
#pragma once

#include <string>

#include "tile/modes/screw/GameRules.h"
#include "tile/modes/screw/LevelData.h"
#include "tile/modes/screw/ScrewSingleton.h"

namespace lexora::screw {

// A level's text, the package settings and the shape atlas, read and checked together; false with the
// reason when any is missing or the level breaks the rules' assumptions.
bool LoadLevel(int levelId, LevelData& level, GameConfig& config, ShapeAtlas& shapes, std::string& error);

class GameModel : public MonoSingleton<GameModel>, public RulesOutput {
public:
    // Reads and checks the level, builds the model and then the view; false (with the reason, nothing
    // built) when the level cannot be played.
    bool StartLevel(int levelId, std::string& error);
    bool Init(int levelId, std::string& error);

    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ScrewGameModel"; }

    GameRules& Rules() { return rules_; }
    const GameConfig& Config() const { return config_; }
    const ShapeAtlas& Shapes() const { return shapes_; }

    // RulesOutput: the bus and the host callbacks.
    void SetJointState(bool isEnabled, int boardIndex) override;
    void BoxAddScrew(const SourceLocation& source, int boxIndex, bool isExtra) override;
    void HoleSlotAddScrew(int screwIndex, int slotIndex, int colorIndex) override;
    void RemoveSlot(int slotIndex) override;
    void RefreshBox(int curIndex, int nextIndex) override;
    void ReadyToSuccess() override;
    void OnGameSuccess() override;
    void OnGameFailed() override;
    void ExtraSlotComplete() override;
    void ExtraBoxComplete() override;
    void Log(const std::string& line) override;

private:
    void AddHandlers();

    GameRules rules_{this};
    GameConfig config_;
    ShapeAtlas shapes_;
    bool handlers_ = false;
};

}  // namespace lexora::screw
