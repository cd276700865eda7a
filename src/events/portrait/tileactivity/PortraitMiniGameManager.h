// The portrait collection inside the weekly tile activity: the shared collection (PortraitEventCore)
// over the avatars of kind Tile, with its record in the preference "PortraitMiniGameArchiveCache" and
// the cloud module "PortraitMiniGameData". Its window is the tile activity's; its case follows the
// week's play mode (6 Pebblix: case 16; 5 jam and 7 screw: case 17); its acorns are the items 19030
// (Pebblix) and 19031 (jam and screw) won in tile levels, counted per game in the archive's key-value
// table ("acornTileItem", "acornJamItem"). Only the running game's acorns fill its box.
//
// The running game's counter is the authority for the record's acorns: a grant writes the counter
// before the record, and a refresh that finds them apart (a run killed between the two writes) takes
// the counter's value into the record.
#pragma once

#include <functional>
#include <string>

#include "app/core/Singleton.h"
#include "events/portrait/PortraitEventCore.h"

namespace lexora {

class PortraitMiniGameManager : public Singleton<PortraitMiniGameManager>, public PortraitEventCore {
public:
    static constexpr const char* kArchiveKey = "PortraitMiniGameArchiveCache";
    // Where a stored or downloaded record that does not read is kept before it is replaced.
    static constexpr const char* kDamagedKey = "PortraitMiniGameArchiveCache_Damaged";
    static constexpr const char* Acorn_Tile_Item = "acornTileItem";
    static constexpr const char* Acorn_Jam_Item = "acornJamItem";
    static constexpr const char* kFirstEnterKey = "IsCompleteFirstEnter";
    static constexpr int kFallbackCase = 16;
    static constexpr int kTileCase = 16;
    static constexpr int kJamCase = 17;
    static constexpr int kTileAcorn = 19030;
    static constexpr int kJamAcorn = 19031;

    // Start-up: the tables and the record, then the reload on new configuration (73), the tile
    // activity's open listener and the refresh events 188, 131 and 132. Safe to repeat.
    void Init();
    void Dispose() override;
    void InitData();
    // The case, window and per-week reset from the tile activity's state (once initialised).
    void RefreshPortraitData();
    // True when the per-week reset ran.
    bool UpdateStageInfo();
    // Where every save's text goes besides the preferences (the cloud module); none: nowhere.
    static void SetCloudSink(std::function<void(const std::string&)> sink);

    int EnterType() const override { return static_cast<int>(PortraitEnterType::mini_Game); }
    int CurStageIndex() const override { return curStageIndex_; }
    int CurOpenID() const override { return curOpenID_; }
    engine::DateTime EndTime() const override { return endTime_; }
    bool IsOpen() const override;
    bool IsUnLock() const { return true; }
    bool Initialized() const { return initialized_; }
    static bool IsMiniGameId(int caseId) { return caseId == kTileCase || caseId == kJamCase; }

    // Whether this case was already complete when the player first reached the running tile activity
    // (a new week's reset runs first).
    bool GetFirstEnterIsComplete();
    // The item grant of item type 41: the per-game counter, the running game's box, the save and the
    // report row.
    void SetRewardAcorn(int propId, int count);

    int Acorn_Tile() const;
    int Acorn_Jam() const;
    std::string IsCompleteEnterFirst() const;

protected:
    const char* ArchiveKey() const override { return kArchiveKey; }
    const char* DamagedKey() const override { return kDamagedKey; }
    PortraitType ListKind() const override { return PortraitType::Tile; }
    int FallbackCase() const override { return kFallbackCase; }
    const char* LogName() const override { return "PortraitMiniGameManager"; }
    void Upload(const std::string& text) override;
    bool BoxesOpen() const override { return IsOpen(); }
    void OnAcornBoxPaid() override;
    void OnRemoteRecordTaken() override;

private:
    // The running game's counter key: jam for 5 and 7, tile for 6, none otherwise.
    static const char* CounterKeyOf(int playMode);
    void SetCounter(const char* key, int value);

    int curStageIndex_ = 0;
    int curOpenID_ = 0;
    engine::DateTime endTime_;
    bool initialized_ = false;
    bool listening_ = false;
};

}  // namespace lexora
