// The string library's pattern functions (find, match, gmatch, gsub) for the script host, with Lua's
// pattern syntax and results, whose matching work counts against the running call's instruction budget:
// a pattern that backtracks without end stops with the budget's error like an endless loop does.
#pragma once

struct lua_State;

namespace lexora::lua_patterns {

// Sets find, match, gmatch and gsub in the table at the index (the string library).
void Install(lua_State* L, int table);

}  // namespace lexora::lua_patterns
