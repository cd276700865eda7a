/*
 * Maps a generation type to a fixed label, with no default case so that a compiler can warn when
 * an enumerator has no name here.
 */
#include "minigames/block/generator/GenerateBType.h"

namespace lexora::block {

const char* GenerateBTypeName(GenerateBType type) {
    switch (type) {
        case GenerateBType::Normal: return "Normal";
        case GenerateBType::Riddle: return "Riddle";
        case GenerateBType::MustDie: return "MustDie";
        case GenerateBType::RiddleDiff: return "RiddleDiff";
        case GenerateBType::CannotErase: return "CannotErase";
        case GenerateBType::Random: return "Random";
        case GenerateBType::HeapUp: return "HeapUp";
        case GenerateBType::FillUp: return "FillUp";
        case GenerateBType::ContinuousFillUp: return "ContinuousFillUp";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

}  // namespace lexora::block
