/*
 * Wraps std::filesystem and the engine's file helpers for the game. The text, line and byte
 * loaders all go through LoadWholeTextFile, so they share its handling of missing and unreadable
 * files, and text writes go through CreateFile. Most calls use an error code and turn it into a
 * log line and a result, while the copying helpers use the throwing forms. Nothing is cached or
 * locked here, so each call sees the disk as it is at that moment.
 */
#include "app/helpers/FileUtils.h"

#include <filesystem>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/PathUtils.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/DateTimeFormat.h"
#include "engine/Debug.h"
#include "engine/FileRead.h"
#include "engine/Md5.h"
#include "engine/ZipArchive.h"

namespace lexora {

namespace fs = std::filesystem;

// Follows symbolic links and accepts regular files only: a folder, or a link whose target is gone,
// gives false. The error code keeps a failed query from throwing.
bool FileUtils::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::string> FileUtils::LoadWholeTextFile(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to nothing is not reported as missing but
    // goes on to the read, whose failure is logged as an error.
    if (path.empty() || fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
        engine::Debug::Log("path dont exists ! : " + path);
        return std::nullopt;
    }
    std::string text, problem;
    if (!engine::ReadWholeFile(path, &text, &problem)) {
        engine::Debug::LogError("File read fail: " + engine::Debug::Escape(path) + " (" + problem + ")");
        return std::nullopt;
    }
    return text;
}

namespace {

// The lines of a text without their ends; "\r\n", "\n" and a lone "\r" each end a line, and a final
// line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    // For example "a\r\n\nb" gives "a", "" and "b": empty lines in the middle are kept.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text, start, i - start);
        // Steps over the second half of "\r\n"; otherwise that pair would count as two line ends
        // and add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Takes a last line that has no line end; after "a\n" start equals the size and nothing is
    // added.
    if (start < text.size()) lines.emplace_back(text, start, std::string::npos);
    return lines;
}

}  // namespace

// Line ends are unified on the way, so "a\r\nb" comes back as "a\nb\n". An empty file and a failed
// read both give ""; use LoadWholeTextFile to tell them apart.
std::string FileUtils::LoadTextFileByPath(const std::string& path) {
    auto whole = LoadWholeTextFile(path);
    if (!whole) return "";
    std::string out;
    for (const std::string& line : SplitLines(*whole)) {
        out += line;
        out += '\n';
    }
    return out;
}

std::optional<std::vector<uint8_t>> FileUtils::LoadByteFileByPath(const std::string& path) {
    auto whole = LoadWholeTextFile(path);
    if (!whole) return std::nullopt;
    // Going through a std::string loses nothing, as it keeps its length and may hold zero bytes.
    return std::vector<uint8_t>(whole->begin(), whole->end());
}

bool FileUtils::CreateFile(const std::string& path, const std::vector<uint8_t>& data, bool flush) {
    if (path.empty()) return false;
    std::string why;
    if (!engine::AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), &why, 0644,
                                   flush)) {
        engine::Debug::LogError("File written fail: " + path + "  ---:" + why);
        return false;
    }
    engine::Debug::Log("File written: " + path);
    return true;
}

bool FileUtils::CreateTextFile(const std::string& path, const std::string& text) {
    return CreateFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool FileUtils::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The error code decides, not the return value: create_directories also returns false when the
    // folder already existed.
    if (ec) {
        engine::Debug::LogError("Directory create fail: " + path + "  ---:" + ec.message());
        return false;
    }
    return true;
}

bool FileUtils::DeleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // Likewise, remove returns false without an error when there was nothing to delete, which
    // counts as success here.
    if (ec) {
        engine::Debug::LogError("File delete fail: " + path + "  ---:" + ec.message());
        return false;
    }
    engine::Debug::Log("File Delete: " + path);
    return true;
}

bool FileUtils::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        engine::Debug::LogError("Directory delete fail: " + path + "  ---:" + ec.message());
        return false;
    }
    return true;
}

// Only picks a free name; nothing is created or moved, so the caller should use it promptly.
std::string FileUtils::DamagedName(const std::string& path) {
    const std::string stamp = engine::DateTimeFormat::Format(engine::Clock::UtcNow(), "yyyyMMdd-HHmmss");
    std::string aside = path + ".damaged-" + stamp;
    std::error_code ec;
    // A link to nothing also counts as taken. The first clash gives the ending "-2", and a status
    // that cannot be read ends the search.
    for (int i = 2; fs::exists(fs::symlink_status(aside, ec)); ++i) aside = path + ".damaged-" + stamp + "-" + std::to_string(i);
    return aside;
}

std::optional<std::vector<std::string>> FileUtils::LoadTextFileLineByPath(const std::string& path) {
    auto whole = LoadWholeTextFile(path);
    if (!whole) return std::nullopt;
    return SplitLines(*whole);
}

namespace {

void CopyOne(const fs::path& from, const fs::path& to, bool overwrite) {
    // A bare file name has no parent folder, and there is then nothing to create.
    if (to.has_parent_path()) fs::create_directories(to.parent_path());
    // Without overwrite an existing target makes copy_file throw.
    fs::copy_file(from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
}

}  // namespace

void FileUtils::MoveFile(const std::string& oldFilePath, const std::string& newFilePath, bool overwrite) {
    if (!Exists(oldFilePath) || oldFilePath == newFilePath) return;
    // A failed copy throws before the delete is reached, so the source survives. A failed delete
    // is only logged and leaves both files.
    CopyOne(oldFilePath, newFilePath, overwrite);
    DeleteFile(oldFilePath);
}

void FileUtils::CopyDirectory(const std::string& oldDirectory, const std::string& newDirectory, bool overwrite) {
    // With "a/x" and "b/y", the file "a/x/m/f" goes to "b/y/m/f". The first failure ends the loop
    // by exception, and files copied before it stay.
    for (const std::string& file : PathUtils::GetDirectoryFilePath(oldDirectory, {}, true)) {
        // Every occurrence of the old folder text is replaced, as the path is built by text.
        CopyOne(file, CommonMethod::ReplaceAll(file, oldDirectory, newDirectory), overwrite);
    }
}

void FileUtils::UnzipToDirectory(const std::string& file, const std::string& path, const std::string& password) {
    engine::ZipArchive::ExtractToDirectory(file, path, password);
}

std::string FileUtils::GetFileMD5(const std::string& filePath) {
    if (!Exists(filePath)) return "";
    std::optional<engine::Md5::Digest> digest = engine::Md5::OfFile(filePath);
    if (!digest) {
        engine::Debug::Log("GetFileMD5 failed: " + filePath);
        return "";
    }
    return engine::Md5::ToHex(*digest);
}

// The parameters are taken by value because the routine outlives the call: after the first
// co_await a reference to the caller's string could dangle.
engine::Routine FileUtils::LoadTxtFileIEnumerator(std::string path, std::function<void(const std::string&)> callback) {
    co_await engine::NextFrame();
    std::string local = path.rfind("file://", 0) == 0 ? path.substr(7) : path;
    std::string text;
    if (Exists(local)) {
        text = LoadWholeTextFile(local).value_or("");
    } else {
        engine::Debug::LogError("LoadTxtFileIEnumerator cannot read: " + path);
    }
    // Called after a failure too, so a caller waiting for the text can carry on.
    if (callback) callback(text);
    co_await engine::EndOfFrame();
}

}  // namespace lexora
