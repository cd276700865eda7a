/*
 * Breaks long names into lines, checks that configured names stay inside their resource folder,
 * and turns levels and hatch counts into text ids and progress labels. The functions keep no
 * state; the path check applies the name check to each part.
 */
#include "events/butterfly/ButterflyNaming.h"

#include <algorithm>
#include <vector>

namespace lexora {

namespace {

// The text split into code points (UTF-8 sequences; a stray byte is a point of its own).
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> points;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte alone sets the length; the bytes after it are not checked. A sequence cut
        // short by the end of the text is taken byte by byte, so joining the points gives back the
        // same text.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + n > text.size()) n = 1;
        points.push_back(text.substr(i, n));
        i += n;
    }
    return points;
}

}  // namespace

std::string ButterflyNameLines(const std::string& text) {
    const std::vector<std::string> points = CodePoints(text);
    if (points.size() <= 10) return text;
    if (text.find(' ') != std::string::npos) {
        std::string out = text;
        std::replace(out.begin(), out.end(), ' ', '\n');
        return out;
    }
    std::string out;
    for (size_t i = 0; i < points.size(); ++i) {
        out += points[i];
        if (i == 9) out += '\n';
    }
    return out;
}

bool IsPlainResourceName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    // Single dots pass, so "v1.2" is accepted and "a..b" is not.
    return name.find("..") == std::string::npos;
}

bool IsPlainResourcePath(const std::string& path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t cut = path.find('/', start);
        // An empty part fails as well, which rules out a leading, trailing or doubled slash.
        if (!IsPlainResourceName(path.substr(start, cut == std::string::npos ? std::string::npos : cut - start))) return false;
        if (cut == std::string::npos) return true;
        start = cut + 1;
    }
}

int ButterflyLevelNameId(int level) { return level >= 1 && level <= 3 ? 80018 + level : 0; }

std::string ButterflySceneProgressText(int hatchCount, int total) {
    int percent = 0;
    if (total > 0) {
        // Multiplied as long long so a large count cannot overflow; 2 of 3 gives 66.
        percent = static_cast<int>(static_cast<long long>(hatchCount) * 100 / total);
    } else {
        percent = hatchCount > 0 ? 100 : 0;
    }
    return std::to_string(std::clamp(percent, 0, 100)) + " %";
}

}  // namespace lexora
