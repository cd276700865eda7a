// What the championship's and seasons' driver tests share: the in-process driver run with the game's
// own commands read back, the last JSON line of a command, and the open pages by name.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/driver/ScriptDriver.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {

class PagesScript {
public:
    explicit PagesScript(engine::Engine& eng) : driver_(eng, out_, err_) {}

    // Runs the script; the game's commands print to the standard output, read here.
    std::string Run(const std::string& script) {
        out_.str("");
        err_.str("");
        std::istringstream in(script);
        std::streambuf* standard = std::cout.rdbuf(out_.rdbuf());
        const int status = driver_.Run(in);
        std::cout.rdbuf(standard);
        EXPECT_EQ(status, 0) << script << err_.str();
        return out_.str();
    }
    // The script, then "competition pages", read back.
    nlohmann::json Pages(const std::string& before = "") { return LastLine(Run(before + "competition pages\n"), "competition pages "); }

    static nlohmann::json LastLine(const std::string& out, const std::string& prefix) {
        nlohmann::json state;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(prefix, 0) == 0) state = nlohmann::json::parse(line.substr(prefix.size()), nullptr, false);
        }
        return state;
    }

private:
    std::ostringstream out_, err_;
    engine::ScriptDriver driver_;
};

inline PageBase* OpenPageNamed(const std::string& name) {
    for (const auto& page : PageManager::Instance()->ActivePages()) {
        if (page && page->isOpen && page->PageName() == name) return page.Get();
    }
    return nullptr;
}

inline void ClosePageNamed(const std::string& name) {
    if (PageBase* page = OpenPageNamed(name)) page->Close();
}

}  // namespace lexora::testing
