/*
 * Passes game starts and rounds on to a core that exists only after Init, and supplies the random
 * source and the running game's hardness row. That row is copied at game start, so a level set
 * during a game waits for the next start.
 */
#include "minigames/block/generator/PuzzleGenerator.h"

#include "app/core/EventDispatcher.h"
#include "engine/Debug.h"

namespace lexora::block {

void PuzzleGenerator::Init(const std::vector<PuzzlePtr>& catalogue, std::vector<PuzzlePtr> pool, BlockGenerateRules rules) {
    mCore = std::make_unique<PuzzleGeneratorD<BitSim>>(catalogue);
    mCore->SetPool(std::move(pool));
    mCore->SetRules(std::move(rules));
}

void PuzzleGenerator::RegisterEvents() {
    if (mRegistered) return;
    mRegistered = true;
    EventDispatcher::AddEventListener(EventKey::E_StartGame, this, &PuzzleGenerator::OnStartGame);
}

void PuzzleGenerator::OnStartGame(GameModeType, bool isNewGame, int32_t) {
    mGameLevel = mPlayingLevel;
    if (mCore) mCore->OnStartGame(isNewGame);
}

std::vector<PuzzlePtr> PuzzleGenerator::GetNextRoundPuzzles(GenerateRoundInput input) {
    if (!mCore) {
        engine::Debug::LogError("Generate: the generator was not initialised, no pieces dealt");
        return {};
    }
    // The input is a by-value copy, so these two lines override the caller's values without
    // touching the caller's object.
    input.random = &mRandom;
    input.hardness = mGameLevel;
    return mCore->GetNextRoundPuzzles(input);
}

}  // namespace lexora::block
