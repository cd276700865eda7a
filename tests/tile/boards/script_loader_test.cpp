// The scripted tile game's asset loader: paths the scripts ask for are checked before they name a file.
#include <gtest/gtest.h>

#include "../engine2d/TileBoardFixture.h"
#include "app/resources/AddressablesLoader.h"
#include "tile/TileResourceLoader.h"

namespace lexora::testing {
namespace {

TEST(TileResourceLoaderPathTest, PlainRelativePathsOnly) {
    const struct {
        const char* path;
        const char* relative;  // nullptr: refused
    } cases[] = {
        {"Pebblix/Level", "Pebblix/Level"},
        {"/Pebblix/Rules.lua.txt", "Pebblix/Rules.lua.txt"},  // what the facade leaves of "Assets/Art/..."
        {"Pebblix//Level", "Pebblix/Level"},
        {"Pebblix/../../secret", nullptr},
        {"..", nullptr},
        {"Pebblix/./Level", nullptr},
        {"//etc/passwd", nullptr},
        {"C:/Windows/win.ini", nullptr},
        {"Pebblix\\..\\x", nullptr},
        {"", nullptr},
        {"/", nullptr},
    };
    for (const auto& c : cases) {
        auto r = TileResourceLoader::BundleRelativePath(c.path);
        if (c.relative) {
            ASSERT_TRUE(r) << c.path;
            EXPECT_EQ(*r, c.relative) << c.path;
        } else {
            EXPECT_FALSE(r) << c.path << " -> " << r.value_or("");
        }
    }
    EXPECT_FALSE(TileResourceLoader::BundleRelativePath(std::string("Pebblix/a\0b", 11)));
}

class ScriptLoaderTest : public TileBoardTest {};

TEST_F(ScriptLoaderTest, TheFacadeLoadsThroughTheTileLoaderAndAPathWithDotDotLoadsNothing) {
    std::shared_ptr<engine::Asset> loaded;
    int calls = 0;
    auto keep = [&](std::shared_ptr<engine::Asset> a) {
        loaded = std::move(a);
        ++calls;
    };
    EXPECT_TRUE(AddressablesLoader::LoadAsset("Assets/Art/UI/TileGame/Components/NormalBlock.prefab", keep));
    EXPECT_TRUE(loaded);
    // The facade cuts LoadAsset's path at its first dot, so ".." never reaches a file there.
    EXPECT_TRUE(AddressablesLoader::LoadAsset("Assets/Art/UI/TileGame/../TileGame/Components/NormalBlock.prefab", keep));
    EXPECT_FALSE(loaded);
    LogCapture log;
    EXPECT_TRUE(AddressablesLoader::LoadAssetT("Assets/Art/../Settings.json", engine::AssetType::Text, "TextAsset", keep));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.Contains("which is refused"));
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace lexora::testing
