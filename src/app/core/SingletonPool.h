// The registry of plain singletons, in registration order (oldest first). It owns them.
#pragma once

#include <memory>
#include <vector>

namespace lexora {

class PooledSingleton;

class SingletonPool {
public:
    static void Add(std::unique_ptr<PooledSingleton> obj);
    // Calls Update(delta) on every entry, oldest first. A singleton registered during the pass is
    // updated in the same pass. An exception ends the pass and reaches the caller.
    static void Update(float delta);
    // Disposes every registered singleton, newest first, then deletes them. Singletons registered by a
    // Dispose() while clearing stay registered for the next Clear().
    static void Clear();
    static size_t Count();
    // The registered singletons, oldest first (for inspection).
    static std::vector<PooledSingleton*> TempList();
};

}  // namespace lexora
