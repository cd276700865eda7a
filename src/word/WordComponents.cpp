#include "word/WordComponents.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "word/Cell.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/UIEndlessLevelBegin.h"
#include "word/UILevelText.h"

namespace lexora {

void UnregisterWordComponents() {
}

void RegisterWordComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<Cell>("Cell")
        .Field("root", &Cell::root)
        .Field("anim", &Cell::anim)
        .Field("charText", &Cell::charText)
        .Field("charTextHover", &Cell::charTextHover)
        .Field("cellImg", &Cell::cellImg)
        .Field("cellHoverImg", &Cell::cellHoverImg)
        .Field("cocoonImg", &Cell::cocoonImg)
        .Field("acronImg", &Cell::acronImg)
        .Field("shellImg", &Cell::shellImg)
        .Field("charColor", &Cell::charColor)
        .Field("selectCharColor", &Cell::selectCharColor)
        .Field("cellColor", &Cell::cellColor)
        .Field("cellHoverColor", &Cell::cellHoverColor);
    registry.Register<GameController>("GameController")
        .Field("animator", &GameController::animator)
        .Field("cellRoot", &GameController::cellRoot)
        .Field("CellShadows", &GameController::CellShadows)
        .Method("Button_Success", &GameController::Button_Success);
    registry.Register<GameSceneController>("GameSceneController")
        .Field("GameController", &GameSceneController::mGameController)
        .Field("CellShuffleAnimCurve", &GameSceneController::CellShuffleAnimCurve);
    registry.Register<UIEndlessLevelBegin>("UIEndlessLevelBegin")
        .Base<PageBase>()
        .Method("ShowStep", &UIEndlessLevelBegin::ShowStep)
        .Method("BackToHomePage", &UIEndlessLevelBegin::BackToHomePage);
    registry.Register<UILevelText>("UILevelText").Field("levelText", &UILevelText::levelText);
    registry.Register<UILevelButton>("UILevelButton").Field("levelText", &UILevelButton::levelText);
}

}  // namespace lexora
