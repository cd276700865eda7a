/*
 * Creates the archive afresh through minizip and deflates each item's bytes into an entry of its
 * own, in the order given.
 */
#include "support/ZipWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

namespace lexora::testing {

void WriteZip(const std::filesystem::path& path, const std::vector<ZipItem>& items) {
    zipFile zf = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
    // A fatal assertion leaves only this function; the calling test goes on unless it checks for
    // the failure.
    ASSERT_NE(zf, nullptr);
    for (const ZipItem& item : items) {
        zip_fileinfo info{};
        // Unix keeps the file mode in the upper 16 bits; the item's data is then the link's
        // target.
        if (item.symlink) info.external_fa = static_cast<uLong>(S_IFLNK | 0777) << 16;
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(item.data.data()), static_cast<uInt>(item.data.size()));
        // Version "made by" 3 (Unix) in the high byte so the link mode is honoured.
        int rc = zipOpenNewFileInZip4(zf, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                      crc, (3 << 8) | 20, 0);
        ASSERT_EQ(rc, ZIP_OK);
        zipWriteInFileInZip(zf, item.data.data(), static_cast<unsigned>(item.data.size()));
        zipCloseFileInZip(zf);
    }
    // Writes the central directory, without which readers find no entries.
    zipClose(zf, nullptr);
}

}  // namespace lexora::testing
