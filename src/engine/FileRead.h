// Reads of whole files that never throw. A path that holds nothing, a folder or another kind of entry,
// or a file that cannot be opened or read gives false and says why in words for a log line, so a
// reader of a settings, configuration or data file fails with a clear message instead of an exception.
#pragma once

#include <string>

namespace engine {

// What stands at the path when it is something other than a regular file or nothing: "a folder",
// "a link to nothing" or "not a regular file"; "" for a regular file (a link to one included) and for
// a path with nothing there.
std::string OddEntry(const std::string& path);

// The whole file into *bytes; false when there is no regular file or it cannot be read, with the reason
// in *problem ("it is missing", "it is a folder", "it cannot be opened (Permission denied)", ...).
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* problem = nullptr);

}  // namespace engine
