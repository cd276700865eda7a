// Reading zip archives (minizip). Extraction is confined to its target folder: before anything is written,
// every entry name is checked, and an archive holding an absolute name, a drive letter, a ".." part or a
// symbolic link is refused whole. Entry names are read as UTF-8; backslashes count as folder separators.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class ZipException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZipArchive {
public:
    // Extracts every entry into the folder (created when missing), replacing existing files. A password
    // decrypts traditionally encrypted entries. Throws ZipException on a refused or unreadable archive
    // (before anything is written) and on a failure while writing (entries already written stay).
    static void ExtractToDirectory(const std::string& zipPath, const std::string& directory,
                                   const std::string& password = {});
    // The entry names as stored, in archive order. Throws ZipException when the archive cannot be read.
    static std::vector<std::string> EntryNames(const std::string& zipPath);
    // The entry name as a safe relative path ("a/b.txt"), or "" when the name must be refused.
    static std::string SafeRelativePath(const std::string& entryName);
};

}  // namespace engine
