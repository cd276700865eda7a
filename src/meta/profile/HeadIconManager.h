// The avatars the player can show: ten built-in icons and one per PortraitConfig row. Each has an unlock
// state and, while locked, a chip count. The states live in "HeadIconStateInfos" (mirrored to the cloud
// user record as "HeadIconJson"), the chips in "HeadIconChipInfos"; the worn avatar is also the
// profile's preferred icon. Every rebuild replaces the records: callers keep ids, never pointers.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "app/core/Singleton.h"
#include "data/records/PortraitConfigs.h"

namespace lexora {

enum class HeadIconState : int32_t { Locked = 0, ToBeUnlock = 1, Unlocked = 2, Equiped = 3 };
enum class PortraitEnterType : int32_t { normal = 0, mini_Game = 1 };

struct HeadIconInfo {
    int PortraitID = 0;
    int ChipID = 0;
    int needChipCount = 0;
    int getWayDescription = 0;
    int ClassRate = 0;
    bool isDefault = false;
    bool isAnim = false;
    PortraitType portraitEvent = PortraitType::Default;
    HeadIconState state = HeadIconState::Locked;
    int storedChips = 0;

    // The chips it counts: all it needs once past Locked.
    int currentChipCount() const { return state == HeadIconState::Locked ? storedChips : needChipCount; }
    bool IsChips() const { return portraitEvent == PortraitType::Others && needChipCount >= 2; }
    bool IsReward() const { return portraitEvent == PortraitType::Others; }
    bool IsCollectedPortrait() const {
        return portraitEvent == PortraitType::PortraitEvent || portraitEvent == PortraitType::Tile ||
               portraitEvent == PortraitType::MtLuckEvent;
    }
};

class HeadIconManager : public Singleton<HeadIconManager> {
public:
    static constexpr int DEFAULT_HEAD_ICON_IDS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static constexpr const char* kStateKey = "HeadIconStateInfos";
    static constexpr const char* kChipKey = "HeadIconChipInfos";
    static constexpr const char* kCloudField = "HeadIconJson";

    ~HeadIconManager() override;
    void Dispose() override;

    // Listens to the configuration reloads and the cloud choice, then rebuilds.
    void Init();
    void InitData();
    bool Loaded() const { return loaded_; }

    const HeadIconInfo* GetHeadIconInfo(int id) const;
    void UnlockAvatar(const std::vector<int>& ids, PortraitEnterType enterType);
    void GainHeadIconChip(int id, int count);
    void WearHeadIcon(int id);
    void SaveHeadIconInfos();
    int GetLackChipCount(int id) const;
    int GetCurrentChipCount(int id) const;
    bool HaveIconTobeUnlocked() const;

    const std::vector<HeadIconInfo>& AllHeadIconInfos() const { return all_; }
    // The derived lists, in list order.
    std::vector<const HeadIconInfo*> DefaultHeadIconInfos() const;
    std::vector<const HeadIconInfo*> ChipsHeadIconInfos() const;
    std::vector<const HeadIconInfo*> RewardStaticHeadIconInfos() const;
    std::vector<const HeadIconInfo*> RewardDynamicHeadIconInfos() const;
    std::vector<const HeadIconInfo*> CollectedPortraitEventHeadIconInfos() const;
    std::vector<const HeadIconInfo*> PortraitEventHeadIconInfos() const;
    std::vector<const HeadIconInfo*> TileEventHeadIconInfos() const;
    std::vector<const HeadIconInfo*> MtLuckEventHeadIconInfos() const;

    // The id tests, answered from indexes built at every rebuild.
    bool IsHeadIcon(int id) const { return byId_.count(id) != 0; }
    bool IsDefaultHeadIcon(int id) const;
    bool IsChipsHeadIcon(int id) const;
    bool IsRewardStaticHeadIcon(int id) const;
    bool IsRewardDynamicHeadIcon(int id) const;
    bool IsRewardHeadIcon(int id) const;
    bool IsTourAvatarHeadIcon(int id) const { return IsDefaultHeadIcon(id) || IsRewardHeadIcon(id); }
    bool IsPortraitHeadIcon(int id) const;
    bool IsTileHeadIcon(int id) const;
    bool IsMtLuckEventHeadIcon(int id) const;
    bool IsMtLuckEventDynamicHeadIcon(int id) const;
    bool IsCollectedPortraitEventHeadIcon(int id) const;
    bool IsCollectedPortraitSpecialHeadIcon(int id) const;
    bool IsDynamicHeadIcon(int id) const;
    bool IsHeadIconChip(int chip) const { return chipsByChip_.count(chip) != 0; }
    bool IsCollectedPortraitHeadIconChip(int chip) const { return portraitByChip_.count(chip) != 0; }
    // Named for the lucky climb, but every collected-portrait kind answers (its callers rely on that).
    bool IsMtLuckEventHeadIconChip(int chip) const { return IsCollectedPortraitHeadIconChip(chip); }
    int GetHeadIconIDByChipID(int chip) const;
    // The avatar an item stands for: its item row's OriginalId; -1 without a row.
    static int GetPortraitIDByItemID(int itemId);
    int GetCollectedPortraitHeadIconIDByChipID(int chip) const;

    // The same test walking the list, as the lists were read before they were indexed (benchmarks).
    bool IsHeadIconByWalk(int id) const;

    // For tests: the rebuild from these rows instead of the configuration table.
    void SetConfigRowsForTest(std::vector<PortraitConfig> rows);

private:
    HeadIconInfo* Find(int id);
    template <class Pred>
    std::vector<const HeadIconInfo*> Filter(Pred pred) const;
    void Index();

    std::vector<HeadIconInfo> all_;
    std::vector<PortraitConfig> AllConfigs_;
    std::unordered_map<int, size_t> byId_;
    std::unordered_map<int, int> chipsByChip_, portraitByChip_;
    bool loaded_ = false;
    bool listening_ = false;
    // The serial of the last portrait put on that was worn (PortraitApi::LastApplied).
    int appliedSerial_ = 0;
    void OnPortraitItemStateChange();
    void UnlockCompletePortraits();
    bool testRows_ = false;
};

}  // namespace lexora
