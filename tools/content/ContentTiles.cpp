#include "ContentTiles.h"

#include <cstdio>

#include "ContentTileLayouts.h"

namespace lexora::content {

namespace {

std::string Option(const std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) return args[i + 1];
    }
    return "";
}

}  // namespace

int TilesCommand(const std::vector<std::string>& args) {
    const std::string content = Option(args, "--content");
    const std::string generated = Option(args, "--out");
    const std::string assets = Option(args, "--assets");
    if (content.empty() || generated.empty() || assets.empty()) {
        std::fputs("usage: lexora-content tiles --content DIR --out GENERATED --assets DIR\n", stderr);
        return 2;
    }
    // The level tables come first (the layouts read the boards they name).
    return TileLayoutsStep(content, generated, assets);
}

}  // namespace lexora::content
