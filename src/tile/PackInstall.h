// Downloaded packs of "<id>.json" files (the 2D tile boards, the 3D tile levels), installed the same
// way: checked against the published SHA-256 when the resource record carries one, unpacked (confined
// to its folder and bounded, engine::ZipArchive) into a temporary folder beside the pack in use, every
// file read and checked, and only then swapped in whole with one rename (two where the file system has
// no exchange), so a kill at any moment leaves either the previous pack or the new one. A refused pack
// is removed with a log line and the pack in use stays. Each kind keeps its packs under its own root:
// "current/" (in use, with a ".source" file naming the zip it came from), "unpack/" and "old/".
//
// One install runs at a time per kind; the background form unpacks and reads on a worker thread and
// makes the last check and the swap on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/ZipArchive.h"

namespace lexora {

class PackInstall {
public:
    struct Kind {
        // The folder of "current/", "unpack/" and "old/".
        std::function<std::string()> root;
        // In log lines: what the packs hold ("tile boards"), one pack ("tile board set") and a file
        // that may be in it ("a board layout \"<id>.json\"").
        std::string holds, one, file;
        engine::ZipLimits limits;
        // Starts a new install: forgets what take gathered.
        std::function<void()> reset;
        // Reads one unpacked file on the installing thread: "" when it is taken, else why the pack is
        // refused.
        std::function<std::string(int id, const std::string& text)> take;
        // The last check on the main thread, before the swap: "" to go on, else why the pack is refused.
        std::function<std::string()> beforeSwap;
        // On the main thread, once the pack is in use.
        std::function<void()> swapped;
        // Observes the steps: "unpacking", "unpacked" (read and checked, before the swap), "swapped".
        std::function<void(const std::string& step)>* installStep = nullptr;
        std::atomic<bool> installing{false};
    };

    // "<root>current/": the pack in use.
    static std::string Current(const Kind& kind) { return kind.root() + "current/"; }
    // Puts back a pack left aside by a kill between the two renames of a swap.
    static void Recover(const Kind& kind);
    // The file name of the zip the pack in use came from; "" when none is in use.
    static std::string SourceInUse(const Kind& kind);
    // Installs the zip at once, on this thread; false when it was refused (or another install runs).
    static bool Install(Kind& kind, const std::string& zipPath, const std::string& expectedDigest);
    // Installs the zip off the frame: unpacked and read on a worker thread, swapped on the main one.
    static void InstallInBackground(Kind& kind, const std::string& zipPath, const std::string& expectedDigest);

    // "<id>.json" with a decimal id of at most 9 digits (no leading zero); -1 for any other name.
    static int FileId(const std::string& name);
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

private:
    struct Prepared {
        std::string source;
        std::string refusal;
        int files = 0;
    };
    static Prepared Prepare(Kind& kind, const std::string& zipPath, const std::string& expectedDigest);
    static bool SwapIn(Kind& kind, const Prepared& prepared);
};

}  // namespace lexora
