// The script host's string library: the pattern functions give the interpreter's own results, and their
// work, like the other library calls that loop or build, is bounded by the call's budget; the strings'
// methods are out of every script's reach.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ScriptFixture.h"

namespace lexora::testing {
namespace {

class ScriptStringsTest : public ScriptTest {};

// Every pattern function's results for one subject and pattern as one text (an error as its message).
constexpr const char* kProbe = R"(
local function show(ok, ...)
    if not ok then return "error " .. tostring((...)) end
    local out = {}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        out[#out + 1] = type(v) .. ":" .. tostring(v)
    end
    return table.concat(out, ",")
end
return function(s, p)
    local all = {
        show(pcall(string.find, s, p)),
        show(pcall(string.find, s, p, 3)),
        show(pcall(string.find, s, p, -2)),
        show(pcall(string.find, s, p, 1, true)),
        show(pcall(string.match, s, p)),
        show(pcall(string.match, s, p, 2)),
        show(pcall(function()
            local found = {}
            for a, b in string.gmatch(s, p) do found[#found + 1] = tostring(a) .. "/" .. tostring(b) end
            return table.concat(found, "|")
        end)),
        show(pcall(string.gsub, s, p, "<%0>")),
        show(pcall(string.gsub, s, p, "%1%%")),
        show(pcall(string.gsub, s, p, function(a, b) if b then return tostring(a) .. "=" .. tostring(b) end end, 3)),
        show(pcall(string.gsub, s, p, {a = "A", [1] = 1, b = false})),
        show(pcall(function() return s:find(p, 2) end)),
    }
    return table.concat(all, " ; ")
end
)";

// The text on top of the stack, zero bytes included (popped).
std::string PopText(lua_State* L) {
    size_t length = 0;
    const char* s = lua_tolstring(L, -1, &length);
    std::string text(s ? s : "", s ? length : 0);
    lua_pop(L, 1);
    return text;
}

// The probe in a plain interpreter state with the standard library.
class PlainLua {
public:
    PlainLua() : L_(luaL_newstate()) {
        luaL_openlibs(L_);
        // The chunk name the host gives its chunks, so error positions read alike.
        if (luaL_loadbufferx(L_, kProbe, std::strlen(kProbe), "@probe", "t") != LUA_OK || lua_pcall(L_, 0, 1, 0) != LUA_OK) {
            ADD_FAILURE() << lua_tostring(L_, -1);
        }
        probe_ = luaL_ref(L_, LUA_REGISTRYINDEX);
    }
    ~PlainLua() { lua_close(L_); }
    std::string Probe(const std::string& s, const std::string& p) {
        lua_rawgeti(L_, LUA_REGISTRYINDEX, probe_);
        lua_pushlstring(L_, s.data(), s.size());
        lua_pushlstring(L_, p.data(), p.size());
        if (lua_pcall(L_, 2, 1, 0) != LUA_OK) return std::string("probe failed: ") + lua_tostring(L_, -1);
        return PopText(L_);
    }

private:
    lua_State* L_;
    int probe_ = 0;
};

std::string HostProbe(LuaEnv& env, const LuaRef& probe, const std::string& s, const std::string& p) {
    std::vector<LuaRef> results;
    std::string error;
    const bool ok = env.Call(
        probe,
        [&](lua_State* L) {
            lua_pushlstring(L, s.data(), s.size());
            lua_pushlstring(L, p.data(), p.size());
            return 2;
        },
        &error, &results);
    if (!ok || results.empty()) return "probe failed: " + error;
    return PopText(results[0].Push());
}

// Hand-picked cases for each part of the syntax, then patterns drawn from its pieces.
TEST_F(ScriptStringsTest, PatternFunctionsGiveTheInterpretersOwnResults) {
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    std::vector<LuaRef> made;
    std::string error;
    ASSERT_TRUE(env.DoChunk(kProbe, "probe", {}, &made, &error)) << error;
    ASSERT_FALSE(made.empty());
    const LuaRef probe = made[0];
    PlainLua plain;

    std::vector<std::pair<std::string, std::string>> cases = {
        {"hello world from Lua", "%w+"},
        {"hello world", "o w"},
        {"key = value, other = 2", "(%w+)%s*=%s*(%w+)"},
        {"  trim me  ", "^%s*(.-)%s*$"},
        {"THE (quick) fox", "%((%a+)%)"},
        {"f(a(b)c)d", "%b()"},
        {"THE (quick) brown fox", "%f[%a]%a+"},
        {"aaa", "a-"},
        {"aaa", "a-$"},
        {"aaab", "a*b"},
        {"abc", "()b()"},
        {"abcabc", "(abc)%1"},
        {"x = 'a' .. \"b\"", "([\"'])(.-)%1"},
        {"a.b-c", "[%.%-]"},
        {"]x]", "[]x]+"},
        {"a-b", "[a-]"},
        {"a^b", "a^b"},
        {"$x$", "x$"},
        {"1.5e10 and -3", "[+-]?%d+%.?%d*"},
        {"", ""},
        {"abc", ""},
        {"abc", "^"},
        {"hello", "l*"},
        {"hello world", "%w*"},
        {std::string("a\0b", 3), std::string("\0", 1)},
        {std::string("a\0b", 3), std::string("%z?b", 4)},
        {"abc", "%"},
        {"abc", "[a"},
        {"abc", "[^"},
        {"abc", "(a"},
        {"abc", "a)"},
        {"abc", "%1"},
        {"abc", "(a)%2"},
        {"abc", "%b"},
        {"abc", "%f"},
        {"abc", "%fa"},
        {"abc", "(()"},
        {"abc", std::string(40, '(') + std::string(40, ')')},
        {"aaaa", std::string(250, 'a') + "?"},
        {"aaaa", "%w%W%d%D%s%S%l%L%u%U%p%P%c%C%x%X%g%G%a%A"},
        {"MiXeD 09 _!?", "[%u%d_]+"},
        {"MiXeD 09 _!?", "[^%l%s]"},
    };
    // Drawn patterns: every piece of the syntax, over subjects that give them something to match.
    const char* pieces[] = {"a", "b", ".", "%a", "%d", "%s", "[ab]", "[^a]", "[a-c]", "%b()", "%f[%w]", "(", ")", "()",
                            "%1", "*", "+", "-", "?", "^", "$", "x", "%%", "[%a%d]", "%W"};
    const char* letters = "ab()1 x%c";
    std::mt19937 draw(20240611);
    for (int i = 0; i < 1500; ++i) {
        std::string subject;
        for (int n = static_cast<int>(draw() % 12); n > 0; --n) subject += letters[draw() % 9];
        std::string pattern;
        for (int n = 1 + static_cast<int>(draw() % 6); n > 0; --n) pattern += pieces[draw() % std::size(pieces)];
        cases.emplace_back(subject, pattern);
    }
    for (const auto& [s, p] : cases) {
        EXPECT_EQ(HostProbe(env, probe, s, p), plain.Probe(s, p)) << "subject '" << s << "' pattern '" << p << "'";
    }
}

// Calls that would run for minutes end with the budget's error, caught or not, and the environment
// goes on with a fresh budget at the next call.
TEST_F(ScriptStringsTest, LibraryCallsThatRunAwayEndWithTheBudgetsError) {
    UseSettings({{LuaEnv::InstructionBudgetSetting, 1000000}});
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    const char* calls[] = {
        // backtracking over every start position
        "string.rep('ab', 1 << 20):find(string.rep('a?', 300) .. string.rep('a', 300))",
        "string.rep('a', 1 << 18):gsub('.-b', '')",
        "string.rep('a', 1 << 18):match(string.rep('a*', 20) .. 'b')",
        "for _ in string.rep('a', 1 << 18):gmatch('a-b') do end",
        "local s = string.rep('(', 1 << 18) string.find(s, '%b()')",
        "string.rep('x', 1 << 16):find(string.rep('x', 1 << 15) .. 'y', 1, true)",
        // library loops the instructions do not count
        "table.move({}, 1, 1 << 40, 1)",
        "table.insert(setmetatable({}, {__len = function() return 1 << 40 end}), 1, 'x')",
        // building: each call is bounded by the memory limit, the calls together by the budget
        "local s for i = 1, 1000 do s = string.rep('x', 1 << 20) end",
        "local s = string.rep('x', 1 << 20) for i = 1, 1000 do local t = s .. i end",
    };
    for (const char* call : calls) {
        for (const std::string& code : {std::string(call), "while true do pcall(function() " + std::string(call) + " end) end"}) {
            std::string error;
            EXPECT_FALSE(Run(env, code, {}, &error)) << code;
            EXPECT_NE(error.find("script instruction budget exceeded"), std::string::npos) << code << ": " << error;
        }
    }
    EXPECT_EQ(Eval(env, "select(2, string.rep('ab', 1000):gsub('a', 'c'))"), "1000");
    EXPECT_EQ(Eval(env, "#table.concat(table.move({1, 2, 3}, 1, 3, 2), ',')"), "7");
}

// One script's changes reach no other script's string methods: the strings' metatable cannot be had,
// and the methods are not the `string` table a script can write.
TEST_F(ScriptStringsTest, NoScriptCanChangeTheMethodsOfStrings) {
    NewXLuaManager* host = StartHost();
    LuaEnv& env = *host->GetLuaEnv();
    const LuaRef first = env.NewEnvironmentTable();
    const LuaRef second = env.NewEnvironmentTable();
    const char* attempts[] = {
        "getmetatable('').__index = {upper = function() return 'broken' end}",
        "getmetatable('').__index.upper = function() return 'broken' end",
        "rawset(getmetatable(''), '__index', {})",
        "setmetatable('', {})",
    };
    for (const char* code : attempts) {
        std::string error;
        EXPECT_FALSE(Run(env, code, first, &error)) << code;
    }
    EXPECT_EQ(Eval(env, "getmetatable('')", first), "false");
    ASSERT_TRUE(Run(env, "string.upper = function() return 'broken' end; string.gsub = nil", first));
    EXPECT_EQ(Eval(env, "('abc'):upper() .. ('abc'):gsub('b', 'x')", second), "ABCaxc");
    EXPECT_EQ(Eval(env, "('%d-%s'):format(7, 'x') .. ('10' + 1)", second), "7-x11");
}

}  // namespace
}  // namespace lexora::testing
