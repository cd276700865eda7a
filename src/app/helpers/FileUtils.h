// File reads and writes of the game (logged failures, results instead of exceptions).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lexora {

class FileUtils {
public:
    static bool Exists(const std::string& path);
    // The file's lines, each followed by a line feed; "" (logged) when the file is missing.
    static std::string LoadTextFileByPath(const std::string& path);
    // The whole file as it is; none (logged) when missing.
    static std::optional<std::string> LoadWholeTextFile(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadByteFileByPath(const std::string& path);
    // Writes the bytes to a temporary file in the same folder, flushes it to disk and renames it over
    // the target, so a crash leaves either the old file or the new one. Creates the folder when missing.
    static bool CreateFile(const std::string& path, const std::vector<uint8_t>& data);
    static bool CreateTextFile(const std::string& path, const std::string& text);
    // Creates the folder and its parents when missing; false (logged) on failure.
    static bool CreateDirectory(const std::string& path);
    // True also when there was no file.
    static bool DeleteFile(const std::string& path);
};

}  // namespace lexora
