// The settlement of an ended festival's leftover tokens. On every festival check of the home page the
// last ended, unsettled bingo festival whose tokens pay for at least one spin is played out: its spins
// walk the board in play and then boards drawn in memory, collecting the completed boards' rewards and
// the newly reached progress stages. The play-out touches nothing saved. A tip page shows the tokens;
// its button pays once: one transaction takes every token, grants the rewards, moves the board on and
// marks the festival settled, so a kill at any point pays exactly once over the next starts. A
// festival whose play-out yields nothing to grant is settled silently.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "data/records/BingoGameData.h"
#include "data/records/BingoGameTempData.h"
#include "events/festival/BingoTypes.h"
#include "events/festival/FestivalGameInfo.h"
#include "events/festival/FestivalOpenConfig.h"

namespace lexora {

// One computed settlement: the record and the board in play as confirmation writes them, and what the
// play-out found.
struct BingoSettlement {
    BingoGameInfo info;
    BingoGameData record;
    std::shared_ptr<BingoGameTempData> board;  // the board in play after the walk; none when it cannot be built
    int tokens = 0;
    int leftSpinCount = 0, leftBingoCount = 0, leftStageCount = 0, totalStage = 0, recordCount = 0;
    std::vector<PropLocalData> result;
    bool paid = false;  // set first by the confirmation: a second press does nothing
};

// The parameter of "UIBingoFinishTips".
struct BingoFinishTipsParam {
    std::shared_ptr<BingoSettlement> settlement;
    int count = 0;
    int eventTokenId = 0;
};

class FestivalSettleManager : public Singleton<FestivalSettleManager> {
public:
    static constexpr const char* kTipsPage = "UIBingoFinishTips";

    // Start-up: reads the festival rows and reads them again on every new configuration database.
    void Init();
    void RefreshConfigs();
    void Dispose() override;
    // The random source of the boards drawn in memory (the engine's generator by default).
    void SetRandom(BingoRandom rng) { rng_ = std::move(rng); }

    // Picks the festival to settle and queues its tip page (or settles it silently).
    void SettleAccount();
    // The play-out of one ended festival from its saved records; none when it has no record or its
    // tokens pay for no spin.
    std::optional<BingoSettlement> PlayOut(const BingoGameInfo& info) const;
    // The tip page's button: pays the settlement once and opens the reward page.
    void Confirm(const std::shared_ptr<BingoSettlement>& settlement);
    // The tip page went (pressed or not): a later check may settle again.
    void OnTipsClosed() { isInSettle = false; }
    bool IsInSettle() const { return isInSettle; }

    const std::vector<std::shared_ptr<FestivalOpenConfig>>& Configs() const { return festivalOpenConfigs; }
    void SetConfigs(std::vector<std::shared_ptr<FestivalOpenConfig>> rows) { festivalOpenConfigs = std::move(rows); }

private:
    // Writes a settlement (tokens, grants, board, settled mark) in one transaction.
    void Commit(BingoSettlement& settlement, bool grant);
    int Random(int a, int b) const;

    std::vector<std::shared_ptr<FestivalOpenConfig>> festivalOpenConfigs;
    bool isInSettle = false;
    bool listening_ = false;
    BingoRandom rng_;
};

}  // namespace lexora
