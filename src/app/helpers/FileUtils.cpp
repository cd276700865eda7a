#include "app/helpers/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Debug.h"

namespace lexora {

namespace fs = std::filesystem;

bool FileUtils::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::string> FileUtils::LoadWholeTextFile(const std::string& path) {
    if (!Exists(path)) {
        engine::Debug::Log("path dont exists ! : " + path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string FileUtils::LoadTextFileByPath(const std::string& path) {
    auto whole = LoadWholeTextFile(path);
    if (!whole) return "";
    std::string out;
    std::istringstream in(*whole);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

std::optional<std::vector<uint8_t>> FileUtils::LoadByteFileByPath(const std::string& path) {
    auto whole = LoadWholeTextFile(path);
    if (!whole) return std::nullopt;
    return std::vector<uint8_t>(whole->begin(), whole->end());
}

bool FileUtils::CreateFile(const std::string& path, const std::vector<uint8_t>& data) {
    if (path.empty()) return false;
    auto fail = [&](const std::string& why) {
        engine::Debug::LogError("File written fail: " + path + "  ---:" + why);
        return false;
    };
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return fail(why);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return fail(why);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return fail(why);
    }
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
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
    if (ec) {
        engine::Debug::LogError("Directory create fail: " + path + "  ---:" + ec.message());
        return false;
    }
    return true;
}

bool FileUtils::DeleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        engine::Debug::LogError("File delete fail: " + path + "  ---:" + ec.message());
        return false;
    }
    engine::Debug::Log("File Delete: " + path);
    return true;
}

}  // namespace lexora
