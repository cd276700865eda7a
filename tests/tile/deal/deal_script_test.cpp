// The deal generator's script entry: deals through the Lua table, and bad arguments of every kind end in
// a script error, never in a crash.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/script/LuaEnv.h"
#include "tile/deal/StrictGenerateNewForLua.h"

namespace lexora::deal {
namespace {

// Drives the deal generator from Lua chunks and checks both the deals it returns and the errors it
// raises. The binding is installed before a test body starts, and the chunks of one test share one
// environment. Run reduces a chunk to a string, empty on success and otherwise the error text, so
// script asserts and expected failures are checked alike. The curve test calls DoChunk itself
// because it needs the chunk's return value, to compare with a deal made directly in C++.
class DealScriptTest : public ::testing::Test {
protected:
    DealScriptTest() { StrictGenerateNewForLua::InstallBinding(env); }

    // Runs the chunk; "" when it ran, else the error text.
    std::string Run(const std::string& code) {
        std::string error;
        if (env.DoChunk(code, "deal", {}, nullptr, &error)) return "";
        // An empty string means success here, so a failure that comes without a text is turned
        // into "error" and cannot pass for a chunk that ran.
        return error.empty() ? "error" : error;
    }

    LuaEnv env;
};

// Three free tiles and three on them: cells 0, 4 and 8 on layer 0, cells 1, 5 and 9 (each overlapping
// one) on layer 1.
const char* kLayout = "local P = {{0,0,1},{4,0,1},{8,0,1},{x=1,y=1,z=1},{5,1,1},{9,1,1}}\n";

// Six positions make two triples, so with M 0 the faces are the triple numbers 1 and 2, three
// times each. The second generator is made by calling the table itself instead of new, and must
// repeat the first deal card for card.
TEST_F(DealScriptTest, DealsAndReDeals) {
    ASSERT_EQ(Run(std::string(kLayout) + R"(
        local g = StrictGenerateNewForLua.new(P, {{0, 0}, {1, 1}}, 42, 2)
        local cards = g:OnRandom()
        assert(#cards == 6, "one value per position")
        for i = 1, 6 do assert(cards[i] == 1 or cards[i] == 2, "faces 1 to M") end
        assert(g:GetSeed() == 42)
        local again = StrictGenerateNewForLua(P, {{0, 0}, {1, 1}}, 42, 2):OnRandom()
        for i = 1, 6 do assert(again[i] == cards[i], "the same arguments deal the same") end
        local raw = StrictGenerateNewForLua.new(P, nil, 7, 0):OnRandom()
        local seen = {}
        for i = 1, 6 do seen[raw[i]] = (seen[raw[i]] or 0) + 1 end
        assert(seen[1] == 3 and seen[2] == 3, "M 0: the triple numbers")
        local re = g:OnRefresh({5, 5, 5, 9, 9, 9})
        local count = {}
        for i = 1, 6 do count[re[i]] = (count[re[i]] or 0) + 1 end
        assert(count[5] == 3 and count[9] == 3, "the re-deal keeps the faces")
        assert(tostring(g) == "StrictGenerateNewForLua")
    )"), "");
}

// The curve a script hands over is read as the engine reads a curve of keys: the same deal as the
// generator given that curve directly.
TEST_F(DealScriptTest, TheCurveIsTheEnginesCurve) {
    std::vector<LuaRef> results;
    std::string error;
    const std::string code = std::string(kLayout) + R"(
        local keys = {{0, 0}, {0.5, 1}, {1, 0.2, -1, 0}}
        local g = StrictGenerateNewForLua.new(P, keys, 9, 0)
        local cards = g:OnRandom()
        return table.concat(cards, ",")
    )";
    ASSERT_TRUE(env.DoChunk(code, "deal", {}, &results, &error)) << error;
    lua_State* L = results.at(0).Push();
    // Lua owns this text and guarantees it while the value is on the stack, so it is copied before
    // the pop.
    const std::string fromScript = lua_tostring(L, -1);
    lua_pop(L, 1);

    engine::AnimationCurve curve;
    ASSERT_TRUE(engine::AnimationCurve::FromJson(nlohmann::ordered_json::parse("[[0, 0], [0.5, 1], [1, 0.2, -1, 0]]"), &curve, &error));
    // The curve goes in by address and is declared first, so it outlives the generator. Seed 9 and
    // M 0 below repeat the script's last two arguments, which leaves the curve as the thing
    // compared.
    StrictGenerateNew gen({{0, 0, 1}, {4, 0, 1}, {8, 0, 1}, {1, 1, 1}, {5, 1, 1}, {9, 1, 1}}, &curve);
    gen.SetSeed(9);
    gen.SetM14(0);
    const DealResult r = gen.OnRandom();
    ASSERT_TRUE(r.ok);
    std::string fromCode;
    for (size_t i = 0; i < r.cards.size(); ++i) fromCode += (i ? "," : "") + std::to_string(r.cards[i]);
    EXPECT_EQ(fromScript, fromCode);
    // Six tiles are two triples, so the curve is read at its two ends; a value as small as 0.2
    // already gives 1.
    EXPECT_EQ(StrictGenerateNew::RowsFromCurve(6, &curve), (std::vector<int>{0, 1})) << "t = 0 reads 0, t = 1 reads 0.2";
}

TEST_F(DealScriptTest, BadArgumentsRaiseScriptErrors) {
    // The code is a std::string because many rows join P with a literal, and a pointer into that
    // temporary would dangle.
    struct Case {
        const char* name;
        std::string code;
        const char* says;
    };
    const std::string P = kLayout;
    // The 100000 positions each get a layer of their own, which rules out an overlap. As 100000 is
    // no multiple of 3, that row also fixes that the size limit is reported ahead of the triple
    // rule.
    const Case cases[] = {
        {"no positions", "StrictGenerateNewForLua.new()", "not a table"},
        {"an empty layout", "StrictGenerateNewForLua.new({}, nil, 1, 0):OnRandom()", "at least 3"},
        {"four positions", "StrictGenerateNewForLua.new({{0,0,1},{4,0,1},{8,0,1},{12,0,1}}, nil, 1, 0)", "multiple of 3"},
        {"a position that is no table", "StrictGenerateNewForLua.new({1, 2, 3}, nil, 1, 0)", "not a table"},
        {"a position without a layer", "StrictGenerateNewForLua.new({{0},{4,0,1},{8,0,1}}, nil, 1, 0)", "is not a number"},
        {"a fractional cell", "StrictGenerateNewForLua.new({{0.5,0,1},{4,0,1},{8,0,1}}, nil, 1, 0)", "whole number"},
        {"a huge cell", "StrictGenerateNewForLua.new({{1e300,0,1},{4,0,1},{8,0,1}}, nil, 1, 0)", "whole number"},
        {"an undecodable cell", "StrictGenerateNewForLua.new({{99999,0,1},{4,0,1},{8,0,1}}, nil, 1, 0)", "no cell"},
        {"a negative layer", "StrictGenerateNewForLua.new({{0,-1,1},{4,0,1},{8,0,1}}, nil, 1, 0)", "layer"},
        {"overlapping tiles on one layer", "StrictGenerateNewForLua.new({{0,0,1},{1,0,1},{8,0,1}}, nil, 1, 0)", "overlap"},
        {"too many positions", "local t = {} for i = 1, 100000 do t[i] = {0, i, 1} end StrictGenerateNewForLua.new(t, nil, 1, 0)", "more than"},
        {"a curve that is no table", P + "StrictGenerateNewForLua.new(P, 5, 1, 0)", "not a table"},
        {"a curve key without a value", P + "StrictGenerateNewForLua.new(P, {{0}}, 1, 0)", "no value"},
        {"a curve key of text", P + "StrictGenerateNewForLua.new(P, {{0, 'a'}}, 1, 0)", "not a number"},
        {"an infinite curve value", P + "StrictGenerateNewForLua.new(P, {{0, math.huge}}, 1, 0)", "finite"},
        {"an in-tangent alone", P + "StrictGenerateNewForLua.new(P, {{0, 0, 1}}, 1, 0)", "outTangent"},
        {"a seed of text", P + "StrictGenerateNewForLua.new(P, nil, 'x', 0)", "seed"},
        {"an M beyond sense", P + "StrictGenerateNewForLua.new(P, nil, 1, 100000)", "M is"},
        {"a re-deal of the wrong length", P + "StrictGenerateNewForLua.new(P, nil, 1, 0):OnRefresh({1, 2, 3})", "one card per position"},
        {"a re-deal without cards", P + "StrictGenerateNewForLua.new(P, nil, 1, 0):OnRefresh()", "not a table"},
        {"a re-deal of text cards", P + "StrictGenerateNewForLua.new(P, nil, 1, 0):OnRefresh({1,1,1,'a',2,2})", "card 4"},
        {"a method without its object", P + "StrictGenerateNewForLua.new(P, nil, 1, 0).OnRandom()", "object:Method"},
        {"a method on another object", P + "local g = StrictGenerateNewForLua.new(P, nil, 1, 0) g.OnRandom({})", "object:Method"},
    };
    for (const Case& c : cases) {
        const std::string error = Run(c.code);
        // A chunk that runs without an error gives an empty text, in which no fragment is found,
        // so this check catches a missing error as well as a wrong one.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    // The environment stays usable.
    EXPECT_EQ(Run(P + "assert(#StrictGenerateNewForLua.new(P, nil, 1, 3):OnRandom() == 6)"), "");
}

}  // namespace
}  // namespace lexora::deal
