// The plain reference: the same strategies on the cell-board simulator.
#include "minigames/block/generator/PuzzleGeneratorDImpl.h"

namespace lexora::block {

template class PuzzleGeneratorD<CellSim>;

}  // namespace lexora::block
