/*
 * Lists and unpacks zip archives with minizip, refusing bad ones with a ZipException. Extraction
 * walks the archive twice: the first pass checks and collects the entries, the second writes them
 * in the same order, moving minizip's cursor in step with the collected list. One Budget, passed
 * down by reference, counts the bytes really unpacked, whatever sizes the archive declares.
 * Entries encrypted under a given password are decrypted in memory and the others streamed, and
 * both reach the disk through WriteFileAtomically.
 */
#include "engine/ZipArchive.h"

#include <sys/stat.h>
#include <unzip.h>
#include <zlib.h>

// crypt.h is written for C: it declares locals "register", which C++17 dropped.
#define register
#include <crypt.h>
#undef register

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string name;
    // Stays empty until the first pass of ExtractToDirectory fills it; CurrentEntry does not set
    // it.
    std::string relative;  // safe relative path
    bool directory = false;
    bool symlink = false;
    uint64_t declaredSize = 0;
};

// The bytes an extraction may still write.
struct Budget {
    uint64_t left = 0;
    // Compares before subtracting, so left cannot wrap below zero. With 10 left, taking 4 leaves
    // 6, and taking 7 then throws and still leaves 6.
    void Take(uint64_t n, const std::string& entry) {
        if (n > left) throw ZipException("Zip archive unpacks to more than its size limit at entry: " + Debug::Escape(entry));
        left -= n;
    }
};

// Closes the archive on every way out of a function, exceptions included.
struct Closer {
    void operator()(void* handle) const {
        if (handle) unzClose(handle);
    }
};
using Archive = std::unique_ptr<void, Closer>;

Archive Open(const std::string& zipPath) {
    Archive archive(unzOpen64(zipPath.c_str()));
    if (!archive) throw ZipException("Cannot open zip archive: " + zipPath);
    return archive;
}

// Reads the name and kind of the current entry.
Entry CurrentEntry(void* archive) {
    unz_file_info64 info{};
    char name[4096];
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
        throw ZipException("Corrupt zip entry");
    }
    Entry e;
    // Copies by length rather than up to a terminator, so a zero byte inside the name survives for
    // SafeRelativePath to refuse. A name that does not fit the buffer is cut to 4095 bytes.
    e.name.assign(name, info.size_filename < sizeof name ? info.size_filename : sizeof name - 1);
    e.directory = !e.name.empty() && (e.name.back() == '/' || e.name.back() == '\\');
    // The high byte of the version tells the system that made the entry, and only for Unix (3) are
    // the upper 16 attribute bits read as a file mode. Version 0x0314 with attributes 0xA1FF0000
    // gives mode 0xA1FF, a symbolic link.
    const unsigned long hostSystem = info.version >> 8;
    const unsigned long mode = info.external_fa >> 16;
    e.symlink = hostSystem == 3 && S_ISLNK(mode);  // made on Unix
    e.declaredSize = info.uncompressed_size;
    return e;
}

// Calls f with the archive's cursor on the entry described. Reaching the end of the list is the
// one normal finish; any other code means damage.
template <class F>
void ForEachEntry(void* archive, F&& f) {
    int rc = unzGoToFirstFile(archive);
    while (rc == UNZ_OK) {
        f(CurrentEntry(archive));
        rc = unzGoToNextFile(archive);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) throw ZipException("Corrupt zip archive");
}

// Compares whole path parts, not characters: "/a/bc" is not under "/a/b", though its text begins
// the same. Both paths must already be resolved, as no links or ".." are followed here.
bool Under(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Traditional (PKWARE) decryption with the key schedule of minizip's crypt.h, which the system library
// is built without; the cipher's table is zlib's CRC-32 table.
struct Keys {
    unsigned long k[3];
};

// The cipher's macros are given a table of unsigned long, which can be wider than zlib's z_crc_t,
// so the entries are copied one by one instead of casting the pointer.
const unsigned long* CrcTable() {
    static unsigned long table[256];
    static bool ready = false;
    if (!ready) {
        const z_crc_t* zt = get_crc_table();
        for (int i = 0; i < 256; ++i) table[i] = zt[i];
        ready = true;
    }
    return table;
}

// Holds the whole entry in memory: reads it as stored, decrypts it, checks the password, inflates
// it if needed and checks the CRC. The budget is charged once, at the end, with the unpacked size.
std::string ReadEncrypted(void* archive, const Entry& entry, const unz_file_info64& info, const std::string& password,
                          Budget& budget) {
    int method = 0, level = 0;
    // The last argument asks for raw bytes, because decryption has to come before inflation.
    if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) throw ZipException("Cannot read zip entry: " + Debug::Escape(entry.name));
    std::string raw;
    char buffer[64 * 1024];
    int got = 0;
    while ((got = unzReadCurrentFile(archive, buffer, sizeof buffer)) > 0) {
        // The 12 bytes of encryption header are not output, so they are allowed on top: with 100
        // bytes left, up to 112 raw bytes pass. Past that, Take is sure to throw, which is why the
        // entry is closed first.
        if (raw.size() + static_cast<size_t>(got) > budget.left + 12) {
            unzCloseCurrentFile(archive);
            budget.Take(raw.size() + static_cast<size_t>(got), entry.name);
        }
        raw.append(buffer, static_cast<size_t>(got));
    }
    unzCloseCurrentFile(archive);
    if (got < 0 || raw.size() < 12) throw ZipException("Cannot read zip entry: " + Debug::Escape(entry.name));
    const unsigned long* table = CrcTable();
    unsigned long keys[3];
    init_keys(password.c_str(), keys, table);
    // Each decoded byte also advances the keys, so decoding must start at the header's first byte
    // and run in order.
    for (char& ch : raw) {
        int c = static_cast<unsigned char>(ch);
        zdecode(keys, table, c);
        ch = static_cast<char>(c);
    }
    // The header's last byte repeats the top byte of the CRC or, when flag bit 3 says the CRC
    // follows the data, the high byte of the DOS time. One wrong password in 256 matches by
    // chance; the later checks on the data are there for those.
    const int check = (info.flag & 8) ? static_cast<int>((info.dosDate >> 8) & 0xff) : static_cast<int>((info.crc >> 24) & 0xff);
    if (static_cast<unsigned char>(raw[11]) != check) throw ZipException("Wrong password for zip entry: " + Debug::Escape(entry.name));
    std::string data;
    if (method == 0) {
        data = raw.substr(12);
    } else if (method == Z_DEFLATED) {
        // Negative window bits select bare deflate data, as zip entries have no zlib header.
        z_stream zs{};
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) throw ZipException("Cannot read zip entry: " + Debug::Escape(entry.name));
        zs.next_in = reinterpret_cast<Bytef*>(raw.data() + 12);
        zs.avail_in = static_cast<uInt>(raw.size() - 12);
        int rc = Z_OK;
        while (rc == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef*>(buffer);
            zs.avail_out = sizeof buffer;
            rc = inflate(&zs, Z_NO_FLUSH);
            data.append(buffer, sizeof buffer - zs.avail_out);
            // Checked after each buffer, so a small entry that inflates enormously is stopped at
            // most 64 KB past the budget.
            if (data.size() > budget.left) {
                inflateEnd(&zs);
                budget.Take(data.size(), entry.name);
            }
            if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;
        }
        inflateEnd(&zs);
        if (rc != Z_STREAM_END) throw ZipException("Cannot read zip entry: " + Debug::Escape(entry.name));
    } else {
        throw ZipException("Unsupported compression in zip entry: " + Debug::Escape(entry.name));
    }
    // Raw reading bypasses minizip's own CRC check, so it is made here over the unpacked bytes.
    if (crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())) != info.crc) {
        throw ZipException("Zip entry failed its check: " + Debug::Escape(entry.name));
    }
    budget.Take(data.size(), entry.name);
    return data;
}

// Writes through a temporary file beside the target, then renames it over the target.
template <class F>
void WriteFileAtomically(const fs::path& target, F&& produce) {
    const fs::path temp = AtomicFile::TempPathFor(target.string());
    // The stream lives inside this block, so it is closed before the rename, and before the
    // removal when something throws. A failure up to here leaves an existing target as it was.
    try {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw ZipException("Cannot write file: " + target.string());
        produce(out);
        // Flushing brings out late write errors, such as a full disk, while the target is still
        // untouched.
        out.flush();
        if (!out) throw ZipException("Cannot write file: " + target.string());
    } catch (...) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw ZipException("Cannot write file: " + target.string());
    }
}

void WriteCurrent(void* archive, const Entry& entry, const fs::path& target, const std::string& password, Budget& budget) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        throw ZipException("Corrupt zip entry");
    }
    // Flag bit 0 marks an encrypted entry. A password given for an entry that is not encrypted is
    // simply ignored.
    if ((info.flag & 1) && !password.empty()) {
        std::string data = ReadEncrypted(archive, entry, info, password, budget);
        WriteFileAtomically(target, [&](std::ofstream& out) { out.write(data.data(), static_cast<std::streamsize>(data.size())); });
        return;
    }
    if (unzOpenCurrentFile(archive) != UNZ_OK) throw ZipException("Cannot read zip entry: " + Debug::Escape(entry.name));
    WriteFileAtomically(target, [&](std::ofstream& out) {
        char buffer[64 * 1024];
        while (true) {
            int got = unzReadCurrentFile(archive, buffer, sizeof buffer);
            if (got < 0) {
                unzCloseCurrentFile(archive);
                throw ZipException("Cannot read zip entry: " + Debug::Escape(entry.name));
            }
            if (got == 0) break;
            try {
                // Charged before the write, so bytes over the limit do not reach even the
                // temporary file.
                budget.Take(static_cast<uint64_t>(got), entry.name);
            } catch (...) {
                unzCloseCurrentFile(archive);
                throw;
            }
            out.write(buffer, got);
        }
        // minizip compares the CRC when a fully read entry is closed. Closing inside the callback
        // lets a mismatch discard the temporary file before it replaces the target.
        if (unzCloseCurrentFile(archive) != UNZ_OK) throw ZipException("Zip entry failed its check: " + Debug::Escape(entry.name));
    });
}

}  // namespace

// Returns the name with forward slashes and without empty or "." parts, or an empty string to
// refuse it: "a\b/./c//" gives "a/b/c". Any ".." is refused, even in "a/../b", which would stay
// inside.
std::string ZipArchive::SafeRelativePath(const std::string& entryName) {
    std::string name = entryName;
    for (char& c : name) {
        if (c == '\\') c = '/';
        // File calls stop at a zero byte, so the name checked and the file written would differ.
        if (c == '\0') return {};
    }
    if (name.empty() || name[0] == '/') return {};
    if (name.size() >= 2 && name[1] == ':') return {};  // drive letter
    std::string out;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        std::string part = name.substr(start, slash - start);
        if (part == "..") return {};
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = slash + 1;
    }
    return out;
}

std::vector<std::string> ZipArchive::EntryNames(const std::string& zipPath) {
    Archive archive = Open(zipPath);
    std::vector<std::string> names;
    // Names are listed as stored, without passing through SafeRelativePath.
    ForEachEntry(archive.get(), [&](const Entry& e) { names.push_back(e.name); });
    return names;
}

// A failure in the second pass leaves the entries already written in place.
void ZipArchive::ExtractToDirectory(const std::string& zipPath, const std::string& directory,
                                    const std::string& password, const ZipLimits& limits) {
    Archive archive = Open(zipPath);
    // First pass: refuse the whole archive before anything is written.
    std::vector<Entry> entries;
    uint64_t declared = 0;
    ForEachEntry(archive.get(), [&](Entry e) {
        if (entries.size() >= limits.maxEntries) {
            throw ZipException("Zip archive has more than " + std::to_string(limits.maxEntries) + " entries: " + zipPath);
        }
        // Capping each size at one over the limit keeps a huge declared size from wrapping the
        // sum: with a limit of 100, sizes 60 and 2^64-1 count as 161 and are refused.
        declared += std::min<uint64_t>(e.declaredSize, limits.maxTotalBytes + 1);
        if (declared > limits.maxTotalBytes) {
            throw ZipException("Zip archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes: " + zipPath);
        }
        if (e.symlink) throw ZipException("Zip entry is a symbolic link: " + Debug::Escape(e.name));
        e.relative = SafeRelativePath(e.name);
        // An entry for the archive's own root, "./", also has an empty relative path; it is let
        // through, and the second pass writes nothing for it.
        if (e.relative.empty() && !(e.directory && (e.name == "./" || e.name == "."))) {
            throw ZipException("Zip entry leaves the target folder: " + Debug::Escape(e.name));
        }
        entries.push_back(std::move(e));
    });

    // A name the file system cannot take (a part over its length limit) refuses the archive like any
    // other unwritable entry, as a ZipException.
    try {
        std::error_code ec;
        fs::create_directories(directory, ec);
        if (ec) throw ZipException("Cannot create folder: " + directory + ": " + ec.message());
        // Resolved once the folder exists, so that links in its own path are followed just as they
        // are in the parents compared with it.
        const fs::path root = fs::weakly_canonical(fs::absolute(directory));

        Budget budget{limits.maxTotalBytes};
        int rc = unzGoToFirstFile(archive.get());
        for (const Entry& e : entries) {
            if (rc != UNZ_OK) throw ZipException("Corrupt zip archive");
            if (!e.relative.empty()) {
                fs::path target = root / fs::path(e.relative);
                // A folder inside the target that is a link to elsewhere must not carry files out.
                fs::path resolvedParent = fs::weakly_canonical(e.directory ? target : target.parent_path());
                // Comes before any folder is created, so a refused entry leaves no trace outside
                // the root.
                if (!Under(resolvedParent, root)) {
                    throw ZipException("Zip entry leaves the target folder: " + Debug::Escape(e.name));
                }
                if (e.directory) {
                    fs::create_directories(target, ec);
                    if (ec) throw ZipException("Cannot create folder: " + target.string() + ": " + ec.message());
                } else {
                    fs::create_directories(target.parent_path(), ec);
                    if (ec) throw ZipException("Cannot create folder: " + target.parent_path().string() + ": " + ec.message());
                    // Removes the link itself, not the file it points to.
                    if (fs::is_symlink(fs::symlink_status(target))) fs::remove(target);
                    WriteCurrent(archive.get(), e, target, password, budget);
                }
            }
            // Must run for skipped entries too, or the next name would be written with the wrong
            // entry's data.
            rc = unzGoToNextFile(archive.get());
        }
    } catch (const fs::filesystem_error& e) {
        throw ZipException(std::string("Cannot write zip entry: ") + e.what());
    }
}

}  // namespace engine
