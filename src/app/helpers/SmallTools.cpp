/*
 * Builds a name path by walking up an object's parents, and logs the call stack by cutting the C
 * library's text for each frame into file and function.
 */
#include "app/helpers/SmallTools.h"

#include <execinfo.h>

#include <cstdlib>

#include "engine/Debug.h"

namespace lexora {

std::string HierarchyPath::GetObjectHierarchyPath(const engine::GameObject* targetTransform) {
    if (!targetTransform) return "";
    std::string path = targetTransform->Name();
    // Each parent goes in front, so the root ends up first: "c" grows to "b/c", then "a/b/c".
    for (const engine::GameObject* p = targetTransform->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

void DebugTool::TraceBack() {
    void* frames[64];
    int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    for (int i = 1; i < count; ++i) {  // frame 0 is this function
        std::string line = symbols ? symbols[i] : "?";
        // "binary(mangled+0x1f) [0x...]"
        std::string file = line.substr(0, line.find('('));
        std::string function = "?";
        size_t open = line.find('('), plus = line.find('+', open);
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            function = engine::Demangle(line.substr(open + 1, plus - open - 1).c_str());
        }
        text += file + "____0_____" + function + "\n";
    }
    // backtrace_symbols returns one malloc block for the array and its strings, so a single free
    // releases it all; a null result is fine too.
    std::free(symbols);
    engine::Debug::Log(text);
}

}  // namespace lexora
