// Building the packaged databases from the readable sources.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

// Parses CSV text (quotes, doubled quotes, separators and line breaks inside quotes).
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

// Builds every database folder of contentDir/db (and of generatedDir/db, the level generator's tables,
// when given) into outDir, then SQLite3Version.json.
bool Build(const std::string& contentDir, const std::string& generatedDir, const std::string& outDir);

}  // namespace lexora::content
