// The four ways to play the block puzzle. The value is stored in the journey level table's `target`
// column and travels with the start and end events of a game.
#pragma once

#include <cstdint>
#include <string>

namespace lexora::block {

enum class GameModeType : int32_t {
    Normal = 0,
    Journey_CollectProp = 1,
    Journey_AchieveScore = 2,
    Journey_EraseCellsCount = 3,
};

// The enumeration name ("Normal", "Journey_CollectProp", ...); the number in decimal for any other value.
inline std::string GameModeTypeName(GameModeType type) {
    switch (type) {
        case GameModeType::Normal: return "Normal";
        case GameModeType::Journey_CollectProp: return "Journey_CollectProp";
        case GameModeType::Journey_AchieveScore: return "Journey_AchieveScore";
        case GameModeType::Journey_EraseCellsCount: return "Journey_EraseCellsCount";
    }
    return std::to_string(static_cast<int32_t>(type));
}

// Normal for the endless mode, Journey for the three level modes.
enum class GameType : int32_t { Normal = 0, Journey = 1 };

}  // namespace lexora::block
