#include "app/core/SingletonPool.h"

#include "app/core/Registrations.h"
#include "app/core/Singleton.h"

namespace lexora {

namespace {
std::vector<std::unique_ptr<PooledSingleton>>& List() {
    static std::vector<std::unique_ptr<PooledSingleton>> list;
    return list;
}
// The one reset disposes every plain singleton, first of all (the managers go while the ports they may ask
// in their Dispose are still installed).
const bool kPoolListed = (Registrations::AddPlayReset(&SingletonPool::Clear), true);

}  // namespace

void SingletonPool::Add(std::unique_ptr<PooledSingleton> obj) { List().push_back(std::move(obj)); }

void SingletonPool::Update(float delta) {
    auto& list = List();
    for (size_t i = 0; i < list.size(); ++i) list[i]->Update(delta);
}

void SingletonPool::Clear() {
    std::vector<std::unique_ptr<PooledSingleton>> old = std::move(List());
    List().clear();
    for (size_t i = old.size(); i-- > 0;) {
        if (!old[i]->IsDisposed()) old[i]->Dispose();
    }
    old.clear();
}

size_t SingletonPool::Count() { return List().size(); }

std::vector<PooledSingleton*> SingletonPool::TempList() {
    std::vector<PooledSingleton*> out;
    for (auto& p : List()) out.push_back(p.get());
    return out;
}

}  // namespace lexora
