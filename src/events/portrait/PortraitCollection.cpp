#include "events/portrait/PortraitCollection.h"

#include "app/core/Registrations.h"
#include "events/portrait/PortraitManager.h"

namespace lexora {

namespace {

// The word-game event, answered by its manager.
class NormalCollection : public PortraitCollection {
public:
    static PortraitManager& M() { return *PortraitManager::Instance(); }
    std::shared_ptr<PortraitCaseConfig> GetCurrentCaseConfig() const override { return M().GetCurrentCaseConfig(); }
    engine::DateTime EndTime() const override { return M().EndTime(); }
    float GetChipProgress() const override { return M().GetChipProgress(); }
    int GetTipsNum() const override { return M().GetTipsNum(); }
    bool IsOpen() const override { return M().IsOpen(); }
    bool IsTimesUp() const override { return M().IsTimesUp(); }
    bool IsCurCaseComplete() const override { return M().IsCurCaseComplete; }
    bool GetChipNormal() override { return M().GetChipNormal(); }
    bool GetChipSpecial() override { return M().GetChipSpecial(); }
    const PortraitItemData* GetItemDataByAvatarID(int id) override { return M().GetItemDataByAvatarID(id); }
    void ApplyPortrait(int id, int sceneCode, bool bought) override { M().ApplyPortrait(id, sceneCode, bought); }
};

std::shared_ptr<PortraitCollection>& MiniGameSlot() {
    static std::shared_ptr<PortraitCollection> slot;
    static const bool listed = (Registrations::AddReset([] { MiniGameSlot().reset(); }), true);
    (void)listed;
    return slot;
}

}  // namespace

PortraitCollection* PortraitCollection::For(int enterType) {
    static NormalCollection normal;
    if (enterType == static_cast<int>(PortraitEnterType::mini_Game)) return MiniGameSlot().get();
    return &normal;
}

void PortraitCollection::InstallMiniGame(std::shared_ptr<PortraitCollection> copy) { MiniGameSlot() = std::move(copy); }

}  // namespace lexora
