/*
 * Loads a level and joins its rules to the rest of the scene. StartLevel fills the settings, atlas
 * and rules first and builds the view from them afterwards. From then on EventManager carries the
 * traffic both ways: handlers added here pass requests into rules_, and the RulesOutput overrides
 * put the rules' decisions back on the bus, where the view's handlers receive them. Update drives
 * the rules each frame, and OnDestroy takes the handlers off again.
 */
#include "tile/modes/screw/GameModel.h"

#include "engine/Debug.h"
#include "tile/modes/screw/EventManager.h"
#include "tile/modes/screw/GameView.h"

namespace lexora::screw {

bool LoadLevel(int levelId, LevelData& level, GameConfig& config, ShapeAtlas& shapes, std::string& error) {
    std::string text;
    const std::string path = Constant::LEVELDATA_PATH + std::to_string(levelId);
    if (!ResourcesManager::LoadText(path, text)) {
        error = "its text " + path + " is missing";
        return false;
    }
    if (!ReadLevelData(text, level, error)) return false;
    std::string settings, atlas;
    // LoadText takes no error argument, so the fallback message covers an absent text; a reason
    // already in error is kept.
    if (!ResourcesManager::LoadText(Constant::CONFIG_PATH, settings) || !ReadGameConfig(settings, config, error)) {
        if (error.empty()) error = "the settings " + std::string(Constant::CONFIG_PATH) + " are missing";
        return false;
    }
    if (!ResourcesManager::LoadText(Constant::SHAPE_ATLAS, atlas) || !ReadShapeAtlas(atlas, shapes, error)) {
        if (error.empty()) error = "the shape atlas " + std::string(Constant::SHAPE_ATLAS) + " is missing";
        return false;
    }
    // Runs after both readers because it checks the level against the settings and the shapes. Two
    // problems "a" and "b" come back as "a; b".
    const std::vector<std::string> problems = CheckLevel(level, config, &shapes);
    if (!problems.empty()) {
        error = problems.front();
        for (size_t i = 1; i < problems.size(); ++i) error += "; " + problems[i];
        return false;
    }
    return true;
}

bool GameModel::StartLevel(int levelId, std::string& error) {
    if (!Init(levelId, error)) return false;
    // The view is optional: without one on the same object the level still starts and the rules
    // run alone.
    GameView* view = gameObject()->GetComponent<GameView>();
    if (view) view->Init(rules_.levelData, rules_.holeSlotInfos, config_, shapes_);
    return true;
}

bool GameModel::Init(int levelId, std::string& error) {
    // A local level keeps rules_ untouched until every check has passed; config_ and shapes_ are
    // filled in place.
    LevelData level;
    if (!LoadLevel(levelId, level, config_, shapes_, error)) return false;
    rules_.Init(level);
    AddHandlers();
    return true;
}

void GameModel::AddHandlers() {
    // Should Init run again, the flag keeps the handlers from being added a second time.
    if (handlers_) return;
    handlers_ = true;
    EventManager* bus = EventManager::Instance();
    // The returned bool travels back to the sender: GameView::EliminateScrew shows the screw again
    // when it is false.
    bus->OnEliminateScrew.Add(this, [this](int screw, int board) { return rules_.ElimiateScrew(screw, board); });
    bus->OnAddHoleSlot.Add(this, [this] { return rules_.AddHoleSlot(); });
    bus->OnAddBox.Add(this, [this] { rules_.AddBox(); });
    bus->OnBoxAnimationDone.Add(this, [this] { rules_.SetBoxAnimationDone(); });
    bus->OnHoleSlotAnimationDone.Add(this, [this](int slot) { rules_.SetHoleSlotAnimationDone(slot); });
    bus->OnBoxEntryAnimationDone.Add(this, [this] { rules_.BoxEntryAnimationDone(); });
    bus->OnClickToolbox.Add(this, [this] { rules_.OnClickToolbox(); });
    bus->OnTriggerReplay.Add(this, [this] { rules_.OnTriggerReplay(); });
    bus->CheckCanExtraSlotUse.Add(this, [this] { return rules_.CheckCanExtraSlotUse(); });
    bus->EliminateScrewDirectly.Add(this, [this](int screw) { rules_.EliminateScrewDirectly(screw); });
    bus->OnChangeClickState.Add(this, [this](bool enabled) { rules_.OnChangeClickState(enabled); });
}

void GameModel::Update() { rules_.Update(); }

void GameModel::OnDestroy() {
    // The handlers capture this, so they have to leave the bus before the object is gone.
    if (EventManager::HasInstance()) EventManager::Instance()->RemoveAll(this);
    handlers_ = false;
    MonoSingleton<GameModel>::OnDestroy();
}

void GameModel::SetJointState(bool isEnabled, int boardIndex) { EventManager::Instance()->SetJointState(isEnabled, boardIndex); }
void GameModel::BoxAddScrew(const SourceLocation& source, int boxIndex, bool isExtra) {
    EventManager::Instance()->BoxAddScrew(source, boxIndex, isExtra);
}
void GameModel::HoleSlotAddScrew(int screwIndex, int slotIndex, int colorIndex) {
    EventManager::Instance()->HoleSlotAddScrew(screwIndex, slotIndex, colorIndex);
}
void GameModel::RemoveSlot(int slotIndex) { EventManager::Instance()->RemoveSlot(slotIndex); }
void GameModel::RefreshBox(int curIndex, int nextIndex) { EventManager::Instance()->RefreshBox(curIndex, nextIndex); }
void GameModel::ReadyToSuccess() { EventManager::Instance()->Trigger(&ScrewTriggerEvents::ReadyToSuccess); }
void GameModel::OnGameSuccess() { EventManager::Instance()->Trigger(&ScrewTriggerEvents::OnGameSuccess); }
void GameModel::OnGameFailed() { EventManager::Instance()->Trigger(&ScrewTriggerEvents::OnGameFailed); }
void GameModel::ExtraSlotComplete() { EventManager::Instance()->Trigger(&ScrewTriggerEvents::ExtraSlotComplete); }
void GameModel::ExtraBoxComplete() { EventManager::Instance()->Trigger(&ScrewTriggerEvents::ExtraBoxComplete); }
void GameModel::Log(const std::string& line) { engine::Debug::Log("Screw: " + line); }

}  // namespace lexora::screw
