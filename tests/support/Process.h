// Runs a child process for end-to-end tests and collects its output.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lexora::testing {

struct ProcessResult {
    int exitCode = -1;  // -1: killed by a signal or could not start
    std::string out;
    std::string err;
};

// Runs program with args, optional standard input and extra environment; waits at most timeoutSeconds.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {}, const std::map<std::string, std::string>& env = {},
                         int timeoutSeconds = 120);

// Whether an executable of that name is on PATH.
bool OnPath(const std::string& name);

// A virtual X display (Xvfb) on a free display number, stopped when the object goes.
class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    bool Running() const { return pid_ > 0; }
    // ":N", for the DISPLAY variable.
    std::string Display() const { return ":" + std::to_string(display_); }

private:
    int pid_ = -1;
    int display_ = 0;
};

}  // namespace lexora::testing
