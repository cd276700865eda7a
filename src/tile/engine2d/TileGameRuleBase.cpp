/*
 * Reads reward texts into item lists and builds the rule object of a play mode from a shared
 * registry. For a won level, SuccessParam asks the virtual GetLevelReward; a rule can answer it
 * through FirstClearReward, which goes by way of the level's config to ParseLevelReward. Along
 * that path none means there is no config or reward text, while an empty list means nothing is
 * due.
 */
#include "tile/engine2d/TileGameRuleBase.h"

#include "app/core/Log.h"
#include "engine/Split.h"
#include "tile/TileGameManager.h"
#include "tile/engine2d/UITileGame.h"

namespace lexora {

namespace {

bool ReadInt(std::string_view text, int* out) {
    // Ten characters at most keep v below 10^10, so the long long sum cannot overflow before the
    // range test below.
    if (text.empty() || text.size() > 10) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    if (text[0] == '-') v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace

TileGameRuleBase::TileGameRuleBase(UITileGame& page) : uiTileGame(page), mParam(page.Param()) {}

engine::Routine TileGameRuleBase::LevelSuccess() { co_await engine::NextFrame(); }

engine::Routine TileGameRuleBase::LevelFailed(UITileSlotFullParam) { co_await engine::NextFrame(); }

std::optional<std::vector<PropLocalData>> TileGameRuleBase::ParseLevelReward(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::vector<PropLocalData> rewards;
    for (std::string_view piece : engine::Split(text, ';')) {
        if (piece.empty()) continue;
        const std::vector<std::string_view> parts = engine::Split(piece, ',');
        int id = 0, count = 0;
        // For "1,5;;2" the list gets (1,5), the empty piece passes silently and "2" is logged, so
        // one bad piece does not cost the others.
        if (parts.size() < 2 || !ReadInt(parts[0], &id) || !ReadInt(parts[1], &count)) {
            Log::Error("Tile level reward piece \"" + std::string(piece) + "\" is not \"id,count\"; it is skipped");
            continue;
        }
        rewards.emplace_back(id, count);
    }
    return rewards;
}

std::optional<std::vector<PropLocalData>> TileGameRuleBase::GetLevelTotalReward(int levelId) {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    const TileLevelConfig* level = hub ? hub->GetLevelConfig(levelId) : nullptr;
    if (!level) return std::nullopt;
    return ParseLevelReward(level->LevelReward());
}

std::optional<std::vector<PropLocalData>> TileGameRuleBase::FirstClearReward(int levelId) const {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // The replay test uses the opened level, not levelId, which serves only for the lookup.
    if (!hub || !hub->IsActivityInitialize() || mParam.level < hub->MaxReachLevelIndex()) return std::vector<PropLocalData>{};
    return GetLevelTotalReward(levelId);
}

UITileGameSuccessParam TileGameRuleBase::SuccessParam() {
    UITileGameSuccessParam param;
    param.level = mParam.level;
    if (auto rewards = GetLevelReward(mParam.level)) {
        for (const PropLocalData& r : *rewards) param.rewards.emplace_back(r.Id, r.Count);
    }
    return param;
}

std::unique_ptr<TileGameRuleBase> TileGameRules::Create(int playMode, UITileGame& page) {
    auto it = Factories().find(playMode);
    // An empty std::function can be registered too, and calling it would throw.
    if (it == Factories().end() || !it->second) return nullptr;
    return it->second(page);
}

std::map<int, TileGameRules::Factory>& TileGameRules::Factories() {
    static std::map<int, Factory> factories;
    // A static initializer runs once, so Clear is registered for reset a single time however often
    // the map is fetched.
    static const bool listed = (Registrations::AddReset(&TileGameRules::Clear), true);
    (void)listed;
    return factories;
}

}  // namespace lexora
