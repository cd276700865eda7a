// What an event has laid on a letter cell.
// layer: plain record
#pragma once

namespace lexora {

enum class CellCollectType { None = 0, Cocoon = 1, Acron = 2, Shell = 3 };

}  // namespace lexora
