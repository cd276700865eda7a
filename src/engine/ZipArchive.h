// Reading zip archives (minizip). Extraction is confined to its target folder: before anything is written,
// every entry name is checked, and an archive holding an absolute name, a drive letter, a ".." part or a
// symbolic link is refused whole. Entry names are read as UTF-8; backslashes count as folder separators.
// Extraction is also bounded: an archive with more entries than the limit, or whose entries declare more
// unpacked bytes in all than the limit, is refused whole; entries that unpack to more than they declared
// stop the extraction when the total passes the limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class ZipException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What one extraction may write.
struct ZipLimits {
    size_t maxEntries = 20000;
    uint64_t maxTotalBytes = uint64_t(512) << 20;  // 512 MiB
};

class ZipArchive {
public:
    // Extracts every entry into the folder (created when missing), replacing existing files. A password
    // decrypts traditionally encrypted entries. Throws ZipException on a refused or unreadable archive
    // (before anything is written) and on a failure while writing (entries already written stay).
    static void ExtractToDirectory(const std::string& zipPath, const std::string& directory,
                                   const std::string& password = {}, const ZipLimits& limits = {});
    // The entry names as stored, in archive order. Throws ZipException when the archive cannot be read.
    static std::vector<std::string> EntryNames(const std::string& zipPath);
    // The entry name as a safe relative path ("a/b.txt"), or "" when the name must be refused.
    static std::string SafeRelativePath(const std::string& entryName);
};

}  // namespace engine
