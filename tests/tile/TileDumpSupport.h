// The tile play page through the automation driver: the tiles a dump shows under a node (centres, face
// letters, masks), one driver line at a time, and a game process fed line by line and killed.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/driver/ScriptDriver.h"
#include "support/Process.h"

namespace lexora::testing {

struct DumpedTile {
    std::string name;
    float x = 0, y = 0;  // centre, reference space
    std::string card;
    bool covered = false;
};

// The tiles directly under the root of a dump: their centres, face letters and masks.
inline std::vector<DumpedTile> Tiles(const std::string& dump, const std::string& root) {
    std::map<std::string, DumpedTile> tiles;
    std::vector<std::string> order;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        const std::string path = j.value("path", "");
        if (path.rfind(root + "/", 0) != 0) continue;
        const std::string rest = path.substr(root.size() + 1);
        const std::string name = rest.substr(0, rest.find('/'));
        if (!tiles.count(name)) order.push_back(name);
        DumpedTile& t = tiles[name];
        t.name = name;
        if (rest == name && j["rect"].is_array()) {
            t.x = j["rect"][0].get<float>() + j["rect"][2].get<float>() / 2;
            t.y = j["rect"][1].get<float>() + j["rect"][3].get<float>() / 2;
        }
        if (rest == name + "/Mask") t.covered = j.value("active", false);
        if (rest == name + "/Base/Face" && j["sprite"].is_string()) t.card = j["sprite"];
    }
    std::vector<DumpedTile> out;
    for (const std::string& name : order) out.push_back(tiles[name]);
    return out;
}

// Runs one line; the dump output it wrote.
inline std::string Line(engine::ScriptDriver& driver, std::ostringstream& out, const std::string& line) {
    out.str("");
    EXPECT_TRUE(driver.Execute(line, 1)) << line;
    return out.str();
}

inline void RunAll(engine::ScriptDriver& driver, const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) { EXPECT_TRUE(driver.Execute(line, 1)) << line; }
    }
}

// Writes the script and a closing "prefs" to the game and reads what it wrote up to the preferences.
inline std::string Ask(const ChildInput& game, const std::string& script) {
    const std::string text = script + "prefs\n";
    EXPECT_EQ(write(game.writeFd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    std::string out;
    for (std::string line; ReadLine(game.readFd, line, 120);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && !j.contains("path") && !j.contains("host")) break;
        out += line + "\n";
    }
    return out;
}

}  // namespace lexora::testing
