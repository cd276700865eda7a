// Declares a class-wide variable (a mutable static member or a function's static) to the list of states
// of Registrations, with the value its reset puts back:
//
//     WatchState("GameController::correctNum", GameController::correctNum);        // default {}
//     WatchState("UITileGameStart::showingLevelId", UITileGameStart::showingLevelId, -1);
//
// The declaration does not reset anything: the owner's reset (a feature's Unregister function, or a
// reset added with Registrations::AddReset or AddPlayReset) does, and the list says whether it did.
//
// The name is the variable's own, "Class::member" (one at namespace scope: "File.cpp name"), maybe followed
// by more words: the ClassStateCheck test (tools/statecheck) refuses a mutable static member or
// namespace-scope variable under src/ that no declaration names and cmake/ClassStateExempt.txt does not
// exempt.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "app/core/Registrations.h"

namespace lexora {

namespace detail {
// Values compare with ==; callables and owning pointers that cannot be compared count as equal when
// both are empty or both are set.
template <class T>
bool SameState(const T& now, const T& fallback) {
    if constexpr (requires { now == fallback; }) {
        return now == fallback;
    } else {
        return static_cast<bool>(now) == static_cast<bool>(fallback);
    }
}
}  // namespace detail

template <class T>
void WatchState(const std::string& name, const T& variable, std::type_identity_t<T> fallback = T{}) {
    Registrations::AddState(name, [&variable, fallback = std::move(fallback)] { return detail::SameState(variable, fallback); });
}

// A state whose default is easier said by a test of its own (an empty list of listeners, say).
inline void WatchStateBy(const std::string& name, std::function<bool()> atDefault) { Registrations::AddState(name, std::move(atDefault)); }

}  // namespace lexora
