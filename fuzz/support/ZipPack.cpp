/*
 * Turns a text list into a zip archive, one entry per line, with the name before the first tab and
 * the data after it. A leading "@" on the name makes the entry a symbolic link whose data is the
 * target, and "#" with a number stands for that many filler bytes. Entries are written in list
 * order, and the archive counts as made only once it closes without error.
 */
#include "support/ZipPack.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <charconv>
#include <vector>

namespace lexora::fuzz {

namespace {

constexpr size_t kLargestEntry = 4u << 20;

}  // namespace

bool PackZip(const std::string& path, std::string_view list) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    while (!list.empty()) {
        const size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        const size_t tab = line.find('\t');
        std::string name(line.substr(0, tab));
        std::string data(tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1));
        const bool link = !name.empty() && name[0] == '@';
        if (link) name.erase(0, 1);
        // A lone "#" stays literal data. "#5" becomes "aaaaa", "#x" leaves n at 0 and gives an
        // empty entry, and larger counts stop at 4 MiB so that a short line cannot exhaust memory.
        if (data.size() > 1 && data[0] == '#') {
            size_t n = 0;
            std::from_chars(data.data() + 1, data.data() + data.size(), n);
            data.assign(std::min(n, kLargestEntry), 'a');
        }
        zip_fileinfo info{};
        if (link) info.external_fa = static_cast<uLong>(S_IFLNK | 0777) << 16;
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
        // "Made by" Unix (3) in the high byte, so that the link mode counts.
        if (zipOpenNewFileInZip4(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                                 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, crc, (3 << 8) | 20, 0) != ZIP_OK) {
            zipClose(zf, nullptr);
            return false;
        }
        zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    // Closing writes the central directory that readers need, so its result decides success.
    return zipClose(zf, nullptr) == ZIP_OK;
}

}  // namespace lexora::fuzz
