// Helpers fixture plus a packaged-assets folder written by the test (a bundle manifest and asset files).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/HelpersFixture.h"

namespace lexora::testing {

class AssetTest : public HelpersTest {
protected:
    AssetTest() { WriteAsset("Bundles/manifest.json", R"({"atlases": []})"); }
    // Writes a file under the assets folder ("Bundles/UI/Game/AnswerItem.prefab.json").
    void WriteAsset(const std::string& relative, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(options_.assetsDir) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void WriteTemplate(const std::string& bundlePath, const std::string& name) {
        WriteAsset("Bundles/" + bundlePath + ".prefab.json", R"({"name": ")" + name + R"("})");
    }
    void WriteClip(const std::string& bundlePath, float seconds) {
        WriteAsset("Bundles/" + bundlePath + ".clip.json", R"({"length": )" + std::to_string(seconds) + "}");
    }
};

}  // namespace lexora::testing
