// Finds a word level's layout string. The layouts ship as merged texts of 100 levels each: the text
// asset "<folder>LevelDataMerge/<N>" (N = (LevelId - 1) / 100), a JSON object {"<LevelId>": "<layout>"},
// stored as assets/Bundles/<folder>LevelDataMerge/<N>.json. Downloaded layout bundles come with the
// online layer; until then the packaged texts are the only source. An absent layout ("") makes the
// board builder lay the level out at random.
#pragma once

#include <optional>
#include <string>

namespace lexora {

class LevelConfig;

class LevelMapLoadUtility {
public:
    static constexpr const char* kEnglishFolder = "LevelMapData_English/";
    // The layouts of the British level set whose answers are spelled differently; the others fall
    // back to the English ones.
    static constexpr const char* kBritishFolder = "LevelMapData_British/";
    static constexpr const char* kEndlessFolder = "LevelMapData_Endless/";
    static inline int RESOURCE_ID = 11;  // LevelMap; LevelMapB 24, LevelMapBritish 12
    static inline std::string DOWNLOAD_TO_PATH = "levelmap/";
    static inline std::string LOCAL_RESOURCE_PATH = kEnglishFolder;
    static constexpr const char* kMergeFolder = "LevelDataMerge/";
    static constexpr const char* kFallbackFolder = "LevelMapData_English/LevelDataMerge/";

    // Sets the three settings from the player group.
    static void InitLevelMapABParam();
    // Sets the three settings to the British level set's layouts.
    static void SetAsLevelMapBritish();
    // The layout string of the level; "" when no source has it.
    static std::string LoadLevelMapDataNew(const LevelConfig& level);
    // The layout stored under `level` in a merged text: "" without a text, none when the key is absent.
    static std::optional<std::string> TryGetLevel(const std::optional<std::string>& mergedText, int level);
    // The merged text at the asset path (without extension), or none.
    static std::optional<std::string> LoadMergedText(const std::string& assetPath);
};

}  // namespace lexora
