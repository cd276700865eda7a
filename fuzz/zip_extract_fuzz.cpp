// Fuzzes the confined zip extractor with small caps (50 entries, 256 KiB). The first byte picks the
// input's form: "Z" (or "P" with the password "pw") an archive as bytes, anything else a readable entry
// list packed into one (support/ZipPack.h). Whatever the archive, nothing lands outside the target
// folder, no link is made, and no more than the caps is written.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/ZipArchive.h"
#include "support/FuzzEngine.h"
#include "support/ZipPack.h"

namespace fs = std::filesystem;

namespace {

using lexora::fuzz::Check;

constexpr size_t kMaxEntries = 50;
constexpr uint64_t kMaxBytes = 256 * 1024;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lexora::fuzz::StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const lexora::fuzz::Input in = lexora::fuzz::Input::Of(data, size);
    const fs::path work = fs::path(lexora::fuzz::DataDir()) / "zip-fuzz";
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work / "out");
    const std::string archive = (work / "in.zip").string();
    if (in.selector == 'Z' || in.selector == 'P') {
        lexora::fuzz::WriteFile(archive, in.rest);
    } else if (!lexora::fuzz::PackZip(archive, in.rest)) {
        return 0;
    }

    engine::ZipLimits limits;
    limits.maxEntries = kMaxEntries;
    limits.maxTotalBytes = kMaxBytes;
    try {
        engine::ZipArchive::ExtractToDirectory(archive, (work / "out" / "target").string(), in.selector == 'P' ? "pw" : "",
                                               limits);
    } catch (const engine::ZipException&) {
    }

    // Only the archive and the target folder are in the work folder.
    for (const auto& e : fs::directory_iterator(work)) {
        Check(e.path().filename() == "in.zip" || e.path().filename() == "out", "the extraction wrote beside its folder");
    }
    for (const auto& e : fs::directory_iterator(work / "out")) {
        Check(e.path().filename() == "target", "the extraction wrote beside its target");
    }
    size_t files = 0;
    uint64_t bytes = 0;
    if (fs::exists(work / "out" / "target")) {
        for (auto it = fs::recursive_directory_iterator(work / "out" / "target"); it != fs::recursive_directory_iterator(); ++it) {
            Check(!it->is_symlink(), "the extraction made a link");
            if (it->is_regular_file()) {
                ++files;
                bytes += it->file_size();
            }
        }
    }
    Check(files <= kMaxEntries, "the extraction wrote more entries than its cap");
    Check(bytes <= kMaxBytes, "the extraction wrote more bytes than its cap");
    return 0;
}
