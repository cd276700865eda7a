#include "ContentTiles.h"

#include <cstdio>

#include "ContentTileLayouts.h"
#include "ContentTileLevels.h"

namespace lexora::content {

namespace {

std::string Option(const std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) return args[i + 1];
    }
    return "";
}

// The parts of the step, run in this order; the first that fails stops the step. The level tables come
// first: the board layouts read the boards they name.
const std::vector<TilePart>& Parts() {
    static const std::vector<TilePart> parts = {
        {"levels", [](const TileStepPaths& paths) { return TileLevelsStep(paths.content, paths.generated); }},
        {"layouts",
         [](const TileStepPaths& paths) {
             return TileLayoutsStep(paths.content, paths.generated, paths.assets) == 0;
         }},
    };
    return parts;
}

}  // namespace

int TilesCommand(const std::vector<std::string>& args) {
    TileStepPaths paths{Option(args, "--content"), Option(args, "--out"), Option(args, "--assets")};
    if (paths.content.empty() || paths.generated.empty() || paths.assets.empty()) {
        std::fputs("usage: lexora-content tiles --content DIR --out GENERATED --assets DIR\n", stderr);
        return 2;
    }
    for (const TilePart& part : Parts()) {
        if (!part.run(paths)) {
            std::fprintf(stderr, "lexora-content tiles: the %s part failed\n", part.name);
            return 1;
        }
    }
    return 0;
}

}  // namespace lexora::content
