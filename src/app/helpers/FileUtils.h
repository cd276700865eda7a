// File reads and writes of the game (logged failures, results instead of exceptions; only
// UnzipToDirectory, CopyDirectory and MoveFile let a file-system failure reach the caller).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"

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
    // Without the flush (a cache the game can fetch again) it waits for no disk; a power loss may cost it.
    static bool CreateFile(const std::string& path, const std::vector<uint8_t>& data, bool flush = true);
    static bool CreateTextFile(const std::string& path, const std::string& text);
    // Creates the folder and its parents when missing; false (logged) on failure.
    static bool CreateDirectory(const std::string& path);
    // True also when there was no file.
    static bool DeleteFile(const std::string& path);
    // Deletes the folder with everything in it; true also when there was none.
    static bool DeleteDirectory(const std::string& path);
    // The file's lines without their line ends; none (logged) when missing.
    static std::optional<std::vector<std::string>> LoadTextFileLineByPath(const std::string& path);
    // Copies the file (replacing an existing target only with overwrite) and deletes the source; nothing
    // when the source is missing or both paths are equal. Throws std::filesystem::filesystem_error.
    static void MoveFile(const std::string& oldFilePath, const std::string& newFilePath, bool overwrite = true);
    // Copies every file below the old folder to the same place below the new one. Throws as MoveFile.
    static void CopyDirectory(const std::string& oldDirectory, const std::string& newDirectory, bool overwrite = true);
    // Extracts the archive into the folder, refusing entries that would leave it (engine::ZipArchive).
    // Throws engine::ZipException.
    static void UnzipToDirectory(const std::string& file, const std::string& path, const std::string& password = "");
    // "<path>.damaged-<UTC time yyyyMMdd-HHmmss>", with "-2", "-3", ... when that name is taken: where a
    // damaged file, or whatever stands in its place, is kept for inspection.
    static std::string DamagedName(const std::string& path);
    // The file's MD5 as 32 lower-case hexadecimal digits; "" when the file does not exist or vanishes.
    static std::string GetFileMD5(const std::string& filePath);
    // A routine that reads a file path (or a "file://" address) on the next frame and hands its text to
    // the callback, or "" when it cannot be read; then waits for the end of that frame.
    static engine::Routine LoadTxtFileIEnumerator(std::string path, std::function<void(const std::string&)> callback);
};

}  // namespace lexora
