// lexora-content tiles: the tile activity's build-time content, one part per source file.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

// lexora-content tiles --content DIR --out GENERATED --assets DIR
int TilesCommand(const std::vector<std::string>& args);

}  // namespace lexora::content
