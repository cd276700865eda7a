// Fuzzes the previous version's preferences file as the game takes it over at start. Whatever the file
// holds, the store opens; what it kept must survive its own save unchanged (a save and a restart never
// lose or alter a value).
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/PlayerPrefs.h"
#include "support/FuzzEngine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lexora::fuzz::StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    using lexora::fuzz::Check;
    const std::string folder = lexora::fuzz::DataDir() + "/prefs-fuzz";
    std::error_code ec;
    fs::remove_all(folder, ec);
    const std::string path = folder + "/" + engine::kPrefsFileName;
    lexora::fuzz::WriteFile(folder + "/" + engine::kLegacyPrefsFileName, std::string_view(reinterpret_cast<const char*>(data), size));

    engine::PlayerPrefsStore store(path, folder + "/" + engine::kLegacyPrefsFileName);
    const std::string kept = store.ToJson();
    // A key that was read is written back: mark the store changed so that it saves.
    store.SetString("\x01fuzz", "x");
    store.DeleteKey("\x01fuzz");
    Check(store.Save(), "the store could not save what it read");
    engine::PlayerPrefsStore again(path);
    Check(again.ToJson() == kept, "saved preferences read back differently");
    return 0;
}
