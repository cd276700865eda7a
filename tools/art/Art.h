// lexora-art: builds the packaged pictures and sounds from their readable sources and checks that
// everything the templates and the audio manager name is packaged.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace art {

namespace fs = std::filesystem;

// Renders every content/art/**/*.svg (and its variants) into <assets>/Bundles/Art/**.png; a picture
// whose root element carries data-border="l b r t" (pixels) gets a .sprite.json beside it so that
// images can nine-slice it. Returns the number of failures.
int RenderPictures(const fs::path& artDir, const fs::path& assetsDir);

// Writes <assets>/Bundles/Audio/<name>.ogg for every line of the sound list: copied from a Debian sound
// theme file or synthesized. Returns the number of failures.
int BuildSounds(const fs::path& soundList, const fs::path& assetsDir);

// Lists template pictures without a texture (an image's sprite, or a picture a component names in its
// fields), page images that stand on a flat colour (unless their template is on the allow-list, whose
// lines name templates under Bundles), fonts without a file, labels under the smallest size, and clip
// names without a sound; returns the number of problems found.
int CheckMedia(const fs::path& assetsDir, const fs::path& audioNamesSource, int minLabelPixels, const fs::path& flatAllowList);

// The whole file, or false.
bool ReadText(const fs::path& file, std::string* out);
bool WriteText(const fs::path& file, const std::string& text);
// Key=value words after the first ones of a line ("freq=440 wave=sine").
std::map<std::string, std::string> ParseKeys(const std::vector<std::string>& words, size_t from);
std::vector<std::string> SplitWords(const std::string& line);
// The words of every line of a list that is neither blank nor a comment ("# ...").
std::vector<std::vector<std::string>> ListLines(const std::string& text);

}  // namespace art
