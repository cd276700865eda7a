// The runtime that applies code patch files. Compiled code cannot be patched at run time here, so the
// back end of this platform accepts a verified patch file and changes nothing; the loader's rules
// (which files, when, the integrity checks, the restart) do not depend on it.
#pragma once

#include <string>

#include "app/core/Port.h"

namespace lexora {

class PatchRuntime : public Port<PatchRuntime> {
public:
    virtual ~PatchRuntime() = default;
    // Applies the patch file; false with the reason when it cannot be applied.
    virtual bool Load(const std::string& path, std::string* error) { return true; }
};

}  // namespace lexora
