// Building the packaged databases from the readable sources.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

// Parses CSV text (quotes, doubled quotes, separators and line breaks inside quotes).
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

bool Build(const std::string& contentDir, const std::string& outDir);

}  // namespace lexora::content
