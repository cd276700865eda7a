#pragma once

#include "events/festival/BingoCell.h"

namespace lexora {

class BingoManager {
public:
    BingoCell Spin();
};

}  // namespace lexora
