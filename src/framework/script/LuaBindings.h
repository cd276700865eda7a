// The one registration point of the script binding: installers that put native tables and objects
// into a new environment (the script socket registers here), run in registration order when the host
// starts its environment.
#pragma once

#include <functional>

namespace lexora {

class LuaEnv;

class LuaBindings {
public:
    using Installer = std::function<void(LuaEnv& env)>;
    static void Add(Installer installer);
    static void InstallAll(LuaEnv& env);
    static void Clear();
};

}  // namespace lexora
