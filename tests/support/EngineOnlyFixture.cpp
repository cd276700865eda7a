/*
 * Gives each test an engine over its own temporary folder, and a recorder of log entries. The
 * fixture's destructor ends the engine before the folder member is removed.
 */
#include "support/EngineOnlyFixture.h"

#include <unistd.h>

#include <atomic>
#include <random>

namespace lexora::testing {

namespace {
std::atomic<int> gCounter{0};
}

TempDir::TempDir() {
    std::random_device rd;
    // Process id, counter and random number keep folders apart, both within one process and
    // between parallel ones.
    path_ = std::filesystem::temp_directory_path() /
            ("lexora-test-" + std::to_string(::getpid()) + "-" + std::to_string(gCounter++) + "-" +
             std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
    // The callback holds this, so the destructor must unsubscribe it.
    token_ = engine::Debug::Subscribe([this](const std::string& c, const std::string& t, engine::LogType type) {
        entries_.push_back({c, t, type});
    });
}

LogCapture::~LogCapture() { engine::Debug::Unsubscribe(token_); }

std::vector<std::string> LogCapture::Of(engine::LogType type) const {
    std::vector<std::string> out;
    for (auto& e : entries_) {
        if (e.type == type) out.push_back(e.condition);
    }
    return out;
}

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(const std::string& fragment) const {
    size_t n = 0;
    // Counts entries, not occurrences: a text holding the fragment twice adds 1.
    for (auto& e : entries_) n += e.condition.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

EngineOnlyTest::EngineOnlyTest() {
    options_.dataDir = (dir_.Path() / "data").string();
    options_.assetsDir = (dir_.Path() / "assets").string();
    engine_ = std::make_unique<engine::Engine>(options_);
}

EngineOnlyTest::~EngineOnlyTest() { engine_.reset(); }

void EngineOnlyTest::Restart() {
    // Without this reset the new engine would be built while the old one still had the data
    // folder.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(options_);
}

}  // namespace lexora::testing
