// The packaged media check: every picture a template names has a texture, every font a file, every
// label at least the smallest size on the 720-pixel-wide screen, every clip name the audio manager can
// play a sound, and no page stands on a flat colour where a picture belongs.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Art.h"

namespace art {

namespace {

using Json = nlohmann::json;

constexpr float kScreenWidth = 720;
constexpr int kEngineDefaultFontSize = 14;

struct Checker {
    fs::path bundles;
    fs::path fonts;
    int minLabel = 22;
    int problems = 0;
    int pictures = 0, labels = 0, sounds = 0, missingPictures = 0, flatColours = 0;
    std::set<std::string> reported;
    // Page templates (paths under Bundles) still allowed to stand on flat colours, and those of them
    // that do.
    std::set<std::string> flatAllowed, flatSeen;
    std::string templatePath;

    void Problem(const std::string& text) {
        if (!reported.insert(text).second) return;
        std::fprintf(stderr, "lexora-art check: %s\n", text.c_str());
        ++problems;
    }

    bool AnyFile(const fs::path& stem, std::initializer_list<const char*> extensions) const {
        std::error_code ec;
        for (const char* ext : extensions) {
            fs::path p = stem;
            p += ext;
            if (fs::is_regular_file(p, ec)) return true;
        }
        return false;
    }

    // The store's rules: a picture file or sprite description, or a sprite of an atlas (an .atlas.json
    // listing it, or a folder holding it).
    bool SpriteExists(std::string path) const {
        if (path.rfind("Assets/Bundles/", 0) == 0) path = path.substr(15);
        if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return false;
        if (AnyFile(bundles / path, {".png", ".jpg", ".jpeg"})) return true;
        // A lone .sprite.json has no pixels: it only counts as part of an atlas.
        size_t slash = path.rfind('/');
        if (slash == std::string::npos) return false;
        std::string atlas = path.substr(0, slash), name = path.substr(slash + 1);
        std::string text;
        fs::path atlasFile = bundles / (atlas + ".atlas.json");
        if (ReadText(atlasFile, &text)) {
            Json d = Json::parse(text, nullptr, false);
            if (d.is_object() && d.contains("texture")) {
                for (auto& s : d.value("sprites", Json::array())) {
                    if (s.is_object() && s.value("name", "") == name) return true;
                }
            }
        }
        return false;
    }

    void MissingPicture(const std::string& where, const std::string& sprite) {
        const int before = problems;
        Problem(where + ": no picture '" + sprite + "'");
        if (problems != before) ++missingPictures;
    }

    // Every string of a component's fields (in lists and records too) that names a picture.
    void NamedPictures(const Json& value, const std::string& where) {
        if (value.is_string()) {
            const std::string& s = value.get_ref<const std::string&>();
            if (s.rfind("Art/", 0) == 0 || s.rfind("Atlas/", 0) == 0) {
                ++pictures;
                if (!SpriteExists(s)) MissingPicture(where, s);
            }
        } else if (value.is_array() || value.is_object()) {
            for (const Json& v : value) NamedPictures(v, where);
        }
    }

    static bool HasComponent(const Json& node, const char* type) {
        for (const Json& c : node.value("components", Json::array())) {
            if (c.is_object() && c.value("type", "") == type) return true;
        }
        return false;
    }

    bool IsUiPage() const { return templatePath.rfind("UI/", 0) == 0; }

    // An image without a picture that a player sees as a plain coloured shape: not nearly transparent
    // (a touch area), not white (a holder whose picture the page sets), not a dark veil over what lies
    // behind (a dim, its colour darker than #404040 and see-through).
    static bool FlatColour(const std::string& color) {
        if (color.size() != 7 && color.size() != 9) return true;
        for (size_t i = 1; i < color.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(color[i]))) return true;
        }
        auto channel = [&](size_t at) { return static_cast<int>(std::strtol(color.substr(at, 2).c_str(), nullptr, 16)); };
        int r = channel(1), g = channel(3), b = channel(5), a = color.size() == 9 ? channel(7) : 255;
        if (a < 26) return false;
        if (r == 255 && g == 255 && b == 255) return false;
        if (a < 255 && std::max({r, g, b}) <= 0x40) return false;
        return true;
    }

    bool FontExists(const std::string& name) const {
        std::error_code ec;
        return fs::is_regular_file(fonts / (name + ".ttf"), ec) ||
               fs::is_regular_file(fs::path("/usr/share/fonts/truetype/dejavu") / (name + ".ttf"), ec);
    }

    void Node(const Json& node, const std::string& where, float scale) {
        if (!node.is_object()) return;
        std::string here = where + "/" + node.value("name", std::string("GameObject"));
        for (const Json& c : node.value("components", Json::array())) {
            if (!c.is_object()) continue;
            std::string type = c.value("type", "");
            if (type == "CanvasScaler" && c.contains("referenceResolution") && c["referenceResolution"].is_array() &&
                c["referenceResolution"].size() == 2 && c["referenceResolution"][0].is_number()) {
                float reference = c["referenceResolution"][0].get<float>();
                if (reference > 0) scale = kScreenWidth / reference;
            }
        }
        const bool masked = HasComponent(node, "Mask") || HasComponent(node, "RectMask2D");
        for (const Json& c : node.value("components", Json::array())) {
            if (!c.is_object()) continue;
            std::string type = c.value("type", "");
            if (type == "Image" && c.contains("sprite") && c["sprite"].is_string() && !c["sprite"].get<std::string>().empty()) {
                ++pictures;
                std::string sprite = c["sprite"].get<std::string>();
                if (!SpriteExists(sprite)) MissingPicture(here, sprite);
            } else if (type == "Image" && !masked && IsUiPage() && FlatColour(c.value("color", std::string("#FFFFFF")))) {
                flatSeen.insert(templatePath);
                if (!flatAllowed.count(templatePath)) {
                    ++flatColours;
                    Problem(here + ": a flat colour " + c.value("color", std::string("#FFFFFF")) + " where a picture belongs");
                }
            }
            // The pictures a component names in its other fields (the views that draw them in code).
            if (type != "Image") NamedPictures(c, here + " (" + type + ")");
            if (type == "Text") {
                ++labels;
                if (c.contains("font") && c["font"].is_string() && !FontExists(c["font"].get<std::string>())) {
                    Problem(here + ": no font '" + c["font"].get<std::string>() + "'");
                }
                int size = c.value("fontSize", kEngineDefaultFontSize);
                if (c.value("resizeTextForBestFit", false)) size = std::min(size, c.value("resizeTextMinSize", 10));
                float pixels = static_cast<float>(size) * scale;
                if (pixels + 0.01f < static_cast<float>(minLabel)) {
                    char text[64];
                    std::snprintf(text, sizeof(text), "%.1f", pixels);
                    Problem(here + ": a label of " + text + " px (at least " + std::to_string(minLabel) + ")");
                }
            }
        }
        for (const Json& child : node.value("children", Json::array())) Node(child, here, scale);
    }
};

// The quoted names of a C++ array "NAME[] = { ... };" in the source text.
std::vector<std::string> ArrayNames(const std::string& source, const std::string& array) {
    std::vector<std::string> names;
    size_t at = source.find(array + "[] = {");
    if (at == std::string::npos) return names;
    size_t end = source.find("};", at);
    std::string body = source.substr(at, end - at);
    // Every text between a pair of double quotes.
    for (size_t open = body.find('"'); open != std::string::npos;) {
        const size_t close = body.find('"', open + 1);
        if (close == std::string::npos) break;
        names.push_back(body.substr(open + 1, close - open - 1));
        open = body.find('"', close + 1);
    }
    return names;
}

}  // namespace

int CheckMedia(const fs::path& assetsDir, const fs::path& audioNamesSource, int minLabelPixels, const fs::path& flatAllowList) {
    Checker check;
    if (!flatAllowList.empty()) {
        std::string list;
        if (!ReadText(flatAllowList, &list)) {
            check.Problem("cannot read the flat-colour allow-list " + flatAllowList.string());
        }
        for (const auto& words : ListLines(list)) check.flatAllowed.insert(words[0]);
    }
    check.bundles = assetsDir / "Bundles";
    check.fonts = assetsDir / "Fonts";
    check.minLabel = minLabelPixels;
    std::vector<fs::path> templates;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(check.bundles, ec)) {
        std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.size() > 12 && name.compare(name.size() - 12, 12, ".prefab.json") == 0) {
            templates.push_back(e.path());
        }
    }
    std::sort(templates.begin(), templates.end());
    for (const fs::path& t : templates) {
        std::string text;
        ReadText(t, &text);
        Json d = Json::parse(text, nullptr, false);
        std::string rel = fs::relative(t, check.bundles).string();
        if (d.is_discarded()) {
            check.Problem(rel + ": not valid JSON");
            continue;
        }
        check.templatePath = rel;
        check.Node(d.contains("root") ? d["root"] : d, rel, 1.0f);
    }
    // The allow-list only shrinks: a template listed there that no longer stands on a flat colour (or
    // no longer exists) is named so that its line goes.
    for (const std::string& allowed : check.flatAllowed) {
        if (!check.flatSeen.count(allowed)) {
            check.Problem(allowed + ": allowed a flat colour in " + flatAllowList.filename().string() + " but draws none; remove its line");
        }
    }

    std::string source;
    if (!ReadText(audioNamesSource, &source)) {
        check.Problem("cannot read the clip names in " + audioNamesSource.string());
    } else {
        std::vector<std::string> names = ArrayNames(source, "kAudioNames");
        std::vector<std::string> music = ArrayNames(source, "kMusicNames");
        if (names.empty() || music.empty()) check.Problem("no clip names found in " + audioNamesSource.string());
        names.insert(names.end(), music.begin(), music.end());
        for (const std::string& name : names) {
            if (name == "Max") continue;  // the enumerations' end markers, never played
            ++check.sounds;
            if (!check.AnyFile(check.bundles / "Audio" / name, {".ogg", ".wav", ".mp3"})) {
                check.Problem("no sound for the clip name '" + name + "'");
            }
        }
    }
    std::printf("lexora-art check: %d template pictures, %d labels, %d clip names; %d pictures not drawn, %d flat colours "
                "(%zu templates allowed); %d problems\n",
                check.pictures, check.labels, check.sounds, check.missingPictures, check.flatColours, check.flatAllowed.size(),
                check.problems);
    return check.problems;
}

}  // namespace art
