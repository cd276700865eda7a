// What the library calls of the script host cost: every function of the base library, string, utf8,
// table and coroutine is charged to the running call's instruction budget before it runs, by the work
// it is about to do (a base charge, its arguments, and the bytes, elements or repetitions it goes
// through), so a single call that would run for seconds is refused at once with the budget's error.
// One unit is about the time of one interpreter instruction.
#pragma once

#include <cstddef>

struct lua_State;

namespace lexora::lua_charges {

// The longest string a script can make (the allocator refuses a longer one; string.rep refuses it
// before building it): what one comparison, hash or copy of a string can cost.
constexpr size_t kMaxStringBytes = size_t{16} << 20;

// Every call of a library function: its base charge, and one unit per argument.
constexpr long long kCallCost = 8;
// A catcher (pcall, xpcall, coroutine.resume, coroutine.close) and a raised error on top of that:
// setting up and unwinding a protected call.
constexpr long long kCatchCost = 16;

// Replaces the library functions that are plain C functions in the globals' base library, string,
// table, utf8 and coroutine with their charged versions (the catchers and the other functions the
// host already wraps keep their wrappers, which charge for themselves).
void Install(lua_State* L);

}  // namespace lexora::lua_charges
