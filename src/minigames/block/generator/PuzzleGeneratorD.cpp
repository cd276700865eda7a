// The game's generator: the strategies on the bit-board simulator.
#include "minigames/block/generator/PuzzleGeneratorDImpl.h"

namespace lexora::block {

template class PuzzleGeneratorD<BitSim>;

}  // namespace lexora::block
