// lexora-content tiles: the tile activity's build-time content, a dispatcher of parts (the level
// tables, then whatever reads them), one part per source folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lexora::content {

// The folders a part reads and writes: the content sources, the generated folder and the built assets.
struct TileStepPaths {
    std::string content;
    std::string generated;
    std::string assets;
};

// One part of the step: its name in messages and its run, false (logged) when it failed.
struct TilePart {
    const char* name;
    std::function<bool(const TileStepPaths&)> run;
};

// lexora-content tiles --content DIR --out GENERATED --assets DIR
int TilesCommand(const std::vector<std::string>& args);

}  // namespace lexora::content
