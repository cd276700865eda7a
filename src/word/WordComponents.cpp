/*
 * Ties the names used in templates to the word game's component classes, together with the methods
 * and fields bound by name, all in one shared registry.
 */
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
    registry.Register<Cell>("Cell");
    registry.Register<GameController>("GameController")
        .Method("Button_Success", &GameController::Button_Success);
    // The string is the key, not the member's name: GameController here fills mGameController.
    registry.Register<GameSceneController>("GameSceneController")
        .Field("GameController", &GameSceneController::mGameController)
        .Field("CellShuffleAnimCurve", &GameSceneController::CellShuffleAnimCurve);
    registry.Register<UIEndlessLevelBegin>("UIEndlessLevelBegin")
        .Base<PageBase>()
        .Method("ShowStep", &UIEndlessLevelBegin::ShowStep)
        .Method("BackToHomePage", &UIEndlessLevelBegin::BackToHomePage);
    // The levelText handles of this class and the next are listed by LEXORA_FIELDS in their
    // headers, so no Field call follows.
    registry.Register<UILevelText>("UILevelText");
    registry.Register<UILevelButton>("UILevelButton");
}

}  // namespace lexora
