// What one erase did: the rows and columns erased after a placement, or the cells the bomb erased,
// and the gems collected by kind. The board keeps one and reuses it; events hand it out by reference.
#pragma once

#include <map>
#include <vector>

#include "minigames/block/CellData.h"

namespace lexora::block {

class EraseInfo {
public:
    int eraseHorizontalLinesCount = 0;
    int eraseVerticalLinesCount = 0;
    std::vector<int> eraseLinesHorizontal;  // erased rows (y)
    std::vector<int> eraseLinesVertical;    // erased columns (x)
    int eraseAllCount = 0;                  // cell erases done by the bomb
    std::map<CellAnnexe, int> eraseAnnexesCount;  // gems collected, by kind, summed over the cells' counts

    int eraseLinesCount() const { return eraseHorizontalLinesCount + eraseVerticalLinesCount; }
    // The distinct cells the erased lines cover, whether or not each became empty (a batten may stay).
    int eraseCellsCount() const {
        return 8 * (eraseHorizontalLinesCount + eraseVerticalLinesCount) - eraseHorizontalLinesCount * eraseVerticalLinesCount;
    }

    void Reset() {
        eraseHorizontalLinesCount = 0;
        eraseVerticalLinesCount = 0;
        eraseAllCount = 0;
        eraseLinesHorizontal.clear();
        eraseLinesVertical.clear();
        eraseAnnexesCount.clear();
    }
};

}  // namespace lexora::block
