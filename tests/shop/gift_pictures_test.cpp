// Every gift icon and gift background the packaged catalogue names has a template under UI/Shop whose
// image shows a packaged picture, so no shop row or gift pop-up falls back to a placeholder.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Reads the packaged database directly and read-only, without the game's data layer. Icons and
// backgrounds go into one set, so a picture shared by several rows is checked once. A failed open
// or query is reported here but does not stop the function.
std::set<std::string> NamedPictures() {
    std::set<std::string> names;
    sqlite3* db = nullptr;
    const std::string path = std::string(LEXORA_BUILD_ASSETS) + "/Static.db";
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT GiftIcon, GiftBg FROM ShopConfig", -1, &st, nullptr), SQLITE_OK);
    // The statement stays null when the query could not be prepared, and the loop is then skipped.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 2; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            // A NULL column and an empty text both mean that the row names no picture. The set
            // stores its own copy, which it must, as SQLite's pointer does not outlive the next
            // step.
            if (text && *text) names.insert(text);
        }
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return names;
}

TEST(ShopGiftPicturesTest, EveryNamedGiftPictureHasATemplateWithAPackagedSprite) {
    const std::set<std::string> names = NamedPictures();
    // Without this check an empty result would let the loop below pass with nothing tested.
    ASSERT_FALSE(names.empty());
    const std::filesystem::path bundles = std::filesystem::path(LEXORA_BUILD_ASSETS) / "Bundles";
    for (const auto& name : names) {
        std::ifstream in(bundles / "UI/Shop" / (name + ".prefab.json"));
        ASSERT_TRUE(in) << "no template UI/Shop/" << name;
        const auto prefab = nlohmann::json::parse(in);
        std::string sprite;
        for (const auto& component : prefab.value("components", nlohmann::json::array())) {
            // If a template has several Image components, the last one decides which sprite is
            // checked.
            if (component.value("type", "") == "Image") sprite = component.value("sprite", "");
        }
        ASSERT_FALSE(sprite.empty()) << name;
        // The sprite is a path below Bundles without its extension. A missing picture lets the
        // loop go on, so one run lists them all, while a missing template ends the test.
        EXPECT_TRUE(std::filesystem::exists(bundles / (sprite + ".png"))) << name << " shows " << sprite;
    }
}

}  // namespace
