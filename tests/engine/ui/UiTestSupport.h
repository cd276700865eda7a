// Helpers of the UI tests: an engine with a packaged assets folder that tests can write into.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/driver/ScriptDriver.h"
#include "support/EngineOnlyFixture.h"

namespace lexora::testing {

class UiTest : public EngineOnlyTest {
protected:
    // Writes a packaged asset file ("Bundles/UI/X.prefab.json").
    void WriteAsset(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(options_.assetsDir) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Parses and instances a template given as text.
    engine::GameObject* Instance(const std::string& json, engine::GameObject* parent = nullptr) {
        std::string error;
        auto t = engine::Template::Parse(json, "test", &error);
        EXPECT_TRUE(t) << error;
        return t ? t->Instantiate(parent) : nullptr;
    }
    // Runs a driver command in process; false when it failed.
    bool Drive(const std::string& line) {
        std::ostringstream out, err;
        engine::ScriptDriver driver(Eng(), out, err);
        bool ok = driver.Execute(line, 1);
        driverOut_ = out.str();
        driverErr_ = err.str();
        return ok;
    }
    std::string driverOut_, driverErr_;
};

}  // namespace lexora::testing
