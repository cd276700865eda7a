// What the fuzz targets share: an engine on virtual time over the built assets in a temporary data
// folder (in /dev/shm when there is one; removed at exit), with the game's features registered, and
// small readers of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace lexora::fuzz {

// Starts the engine once per process (later calls return it); the console log is off, since the
// targets feed the readers input they must reject.
engine::Engine& StartEngine();
// The temporary data folder of the engine.
const std::string& DataDir();

// Writes the bytes to the file, replacing it.
void WriteFile(const std::string& path, std::string_view bytes);

// A failed property of a target: stops the run with the reason, so libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what);
inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// Splits fuzz input into a selector byte and the rest.
struct Input {
    uint8_t selector = 0;
    std::string_view rest;
    static Input Of(const uint8_t* data, size_t size) {
        Input in;
        if (size == 0) return in;
        in.selector = data[0];
        in.rest = std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
        return in;
    }
};

}  // namespace lexora::fuzz
