/*
 * Looks up the layout string of a word level in the packaged merged texts and holds the choice of
 * layout set. InitLevelMapABParam and SetAsLevelMapBritish overwrite the same three static
 * settings, so the later call wins. LoadLevelMapDataNew reads these settings, so the set must be
 * chosen before a level is loaded; it passes the text from LoadMergedText to TryGetLevel and may
 * then try the English text. A registered reset function puts the settings, and those of
 * LevelConfigLoadUtility, back to their defaults.
 */
#include "data/remote/LevelMapLoadUtility.h"

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "app/helpers/FileUtils.h"
#include "data/records/ConfigRecords.h"
#include "engine/Application.h"
#include "platform/NativeBridge.h"
#include "app/core/ClassState.h"
#include "data/remote/ConfigDBLoadUtility.h"

namespace lexora {

namespace {
// These equal ResourceID::LevelMapBritish and ResourceID::LevelMapB; RESOURCE_ID is compared with
// them to decide whether the English fallback applies.
constexpr int kLevelMapBritish = 12;
constexpr int kLevelMapB = 24;
}  // namespace

void LevelMapLoadUtility::InitLevelMapABParam() {
    const bool groupB = platform::NativeBridge::GetUserIDGroup() == 2;
    RESOURCE_ID = groupB ? kLevelMapB : 11;
    DOWNLOAD_TO_PATH = groupB ? "levelmap/B/" : "levelmap/";
    // The path must end in "/", because the merge folder is appended straight after it.
    LOCAL_RESOURCE_PATH = groupB ? "LevelMapData_English_B/" : kEnglishFolder;
}

void LevelMapLoadUtility::SetAsLevelMapBritish() {
    RESOURCE_ID = kLevelMapBritish;
    DOWNLOAD_TO_PATH = ConfigData::LevelMapBritishDirName;
    LOCAL_RESOURCE_PATH = kBritishFolder;
}

std::optional<std::string> LevelMapLoadUtility::LoadMergedText(const std::string& assetPath) {
    const std::string path = engine::Application::AssetsPath() + "/Bundles/" + assetPath + ".json";
    if (!FileUtils::Exists(path)) return std::nullopt;
    return FileUtils::LoadWholeTextFile(path);
}

std::optional<std::string> LevelMapLoadUtility::TryGetLevel(const std::optional<std::string>& mergedText, int level) {
    // A missing text gives an empty string, not none; LoadLevelMapDataNew treats both as not
    // found.
    if (!mergedText) return std::string();
    try {
        auto j = nlohmann::json::parse(*mergedText);
        // On JSON that is not an object find gives end(), so an array ends as none without a log
        // line, while malformed text throws.
        auto it = j.find(std::to_string(level));
        if (it == j.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    } catch (const std::exception& e) {
        Log::Error("LevelMapLoadUtility: a merged layout text is not a JSON object: " + std::string(e.what()));
        return std::nullopt;
    }
}

std::string LevelMapLoadUtility::LoadLevelMapDataNew(const LevelConfig& level) {
    // Level 100 gives 99 / 100 = 0 and level 101 gives 100 / 100 = 1, so text 0 covers levels 1 to
    // 100.
    const int n = (level.LevelId - 1) / 100;
    // An endless level ignores the chosen set. The test takes Id, while the text number and the
    // key take LevelId.
    const std::string folder = CommonMethod::IsEndlessLevel(level.Id) ? kEndlessFolder : LOCAL_RESOURCE_PATH;
    auto layout = TryGetLevel(LoadMergedText(folder + kMergeFolder + std::to_string(n)), level.LevelId);
    if ((!layout || layout->empty()) && (RESOURCE_ID == kLevelMapBritish || RESOURCE_ID == kLevelMapB)) {
        layout = TryGetLevel(LoadMergedText(kFallbackFolder + std::to_string(n)), level.LevelId);
    }
    return layout.value_or("");
}

namespace {
// The chosen level map set (group B, British) goes back to the English one with the one reset.
void ResetLevelMapChoice() {
    LevelMapLoadUtility::RESOURCE_ID = 11;
    LevelMapLoadUtility::DOWNLOAD_TO_PATH = "levelmap/";
    LevelMapLoadUtility::LOCAL_RESOURCE_PATH = LevelMapLoadUtility::kEnglishFolder;
    LevelConfigLoadUtility::LOCAL_RESOURCE_PATH = "LevelConfig.db";
    LevelConfigLoadUtility::DOWNLOAD_TO_PATH = "levelfile/";
    LevelConfigLoadUtility::RESOURCE_ID = ResourceID::LevelConfig;
}
// The comma expression runs the registrations while statics are initialised. The defaults listed
// here repeat those of ResetLevelMapChoice, so the two must change together.
const bool kLevelMapListed = (Registrations::AddReset(&ResetLevelMapChoice), WatchState("LevelMapLoadUtility::RESOURCE_ID", LevelMapLoadUtility::RESOURCE_ID, 11),
                              WatchState("LevelMapLoadUtility::DOWNLOAD_TO_PATH", LevelMapLoadUtility::DOWNLOAD_TO_PATH, "levelmap/"),
                              WatchState("LevelMapLoadUtility::LOCAL_RESOURCE_PATH", LevelMapLoadUtility::LOCAL_RESOURCE_PATH, LevelMapLoadUtility::kEnglishFolder),
                              WatchState("LevelConfigLoadUtility::LOCAL_RESOURCE_PATH", LevelConfigLoadUtility::LOCAL_RESOURCE_PATH, "LevelConfig.db"),
                              WatchState("LevelConfigLoadUtility::DOWNLOAD_TO_PATH", LevelConfigLoadUtility::DOWNLOAD_TO_PATH, "levelfile/"),
                              WatchState("LevelConfigLoadUtility::RESOURCE_ID", LevelConfigLoadUtility::RESOURCE_ID, ResourceID::LevelConfig), true);
}  // namespace

}  // namespace lexora
