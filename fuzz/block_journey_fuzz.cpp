// Fuzzes the block puzzle's journey modes on their outside input: the saved game of a journey level
// kept in the preferences (board, offered pieces, hold slot, score, the level's row id and the mode's
// progress text) as a continued level reads it, and a mode's target parameters and progress text as a
// downloaded level row and the saved record hand them over. The first byte picks the mode (its value
// modulo 3: collect gems, reach a score, erase cells) and, by its value divided by 3, whether the text
// is a whole saved game or the mode's own two texts ("params\nprogress"). Whatever the text, nothing
// crashes; a loaded game saves itself again to a record that loads and saves to the same text.
#include <cstdint>
#include <memory>
#include <string>

#include "data/archive/UPlayerPrefs.h"
#include "minigames/block/GameManager.h"
#include "minigames/block/GameMode.h"
#include "support/FuzzEngine.h"

namespace {

using namespace lexora;
using namespace lexora::block;
using fuzz::Check;

constexpr GameModeType kModes[] = {GameModeType::Journey_CollectProp, GameModeType::Journey_AchieveScore,
                                   GameModeType::Journey_EraseCellsCount};

GameManager& Game() {
    static GameManager* game = [] {
        auto* made = new GameManager();
        made->Init();
        return made;
    }();
    return *game;
}

// A whole saved game, loaded as a continued level loads it, then saved and loaded once more.
void SavedGame(GameMode_Journey& mode, const std::string& text) {
    UPlayerPrefs::SetString(mode.ARCHIVE_KEY(), text);
    mode.LoadArchive();
    Check(Game().Board().FilledCellsCount() == Game().Board().CountFilledCells(), "the board's count differs from its cells");
    if (!mode.Config()) return;  // nothing was loaded: the record named no level
    mode.IsPlace = true;
    mode.Archive();
    const std::string saved = UPlayerPrefs::GetString(mode.ARCHIVE_KEY(), "");
    mode.LoadArchive();
    mode.Archive();
    Check(UPlayerPrefs::GetString(mode.ARCHIVE_KEY(), "") == saved, "a saved journey game reads back differently");
}

// The mode's target parameters, then its progress text; the progress it writes reads back to itself.
void ModeTexts(GameMode_Journey& mode, const std::string& text) {
    const size_t cut = text.find('\n');
    mode.ParseTargetParams(std::string_view(text).substr(0, cut));
    mode.DeserializeProgress(cut == std::string::npos ? std::string_view() : std::string_view(text).substr(cut + 1));
    const std::string written = mode.SerializeProgress();
    mode.DeserializeProgress(written);
    Check(mode.SerializeProgress() == written, "a journey mode's progress reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    Game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    const std::string text(in.rest);
    auto* mode = static_cast<GameMode_Journey*>(Game().Modes().GetGameMode(kModes[in.selector % 3]));
    if (in.selector / 3 % 2 == 0) {
        SavedGame(*mode, text);
    } else {
        ModeTexts(*mode, text);
    }
    mode->Reset();
    return 0;
}
