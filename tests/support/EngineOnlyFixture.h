// A fresh engine on virtual time in a temporary data folder, for the engine's own tests: nothing of the
// game is linked or wired.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace lexora::testing {

// A unique temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Records the log stream's entries while alive.
class LogCapture {
public:
    struct Entry {
        std::string condition;
        std::string trace;
        engine::LogType type;
    };
    LogCapture();
    ~LogCapture();
    const std::vector<Entry>& Entries() const { return entries_; }
    // Entries of one type.
    std::vector<std::string> Of(engine::LogType type) const;
    // Whether some entry's text contains the fragment.
    bool Contains(const std::string& fragment) const;
    size_t Count(const std::string& fragment) const;
    void Clear() { entries_.clear(); }

private:
    int token_;
    std::vector<Entry> entries_;
};

class EngineOnlyTest : public ::testing::Test {
protected:
    EngineOnlyTest();
    ~EngineOnlyTest() override;
    // Rebuilds the engine over the same data folder (a simulated restart).
    void Restart();
    void Frames(int n, float dt = 1.0f / 60.0f) { engine_->RunFrames(n, dt); }
    engine::Engine& Eng() { return *engine_; }

    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::EngineOptions options_;
};

}  // namespace lexora::testing
