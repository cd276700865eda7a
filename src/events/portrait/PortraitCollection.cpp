/*
 * Forwards the calls of a portrait page to the event model that its enter type selects. The normal
 * collection is a permanent object over PortraitManager, while the mini_Game one sits in a slot
 * that InstallMiniGame fills and a registered reset empties. Neither stores its model: it asks a
 * source function on each call.
 */
#include "events/portrait/PortraitCollection.h"

#include "app/core/Registrations.h"
#include "events/portrait/PortraitManager.h"

namespace lexora {

namespace {

using CoreSource = PortraitEventCore* (*)();

// A collection answered by its shared model.
class CoreCollection : public PortraitCollection {
public:
    explicit CoreCollection(CoreSource source) : source_(source) {}
    // Asking the source each time means a recreated singleton is picked up at once. The source
    // must not return null, since the result is dereferenced unchecked.
    PortraitEventCore& M() const { return *source_(); }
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

private:
    CoreSource source_;
};

PortraitEventCore* NormalCore() { return PortraitManager::Instance(); }

std::unique_ptr<CoreCollection>& MiniGameSlot() {
    static std::unique_ptr<CoreCollection> slot;
    // The static initialiser registers the reset hook once, on the first use of the slot.
    static const bool listed = (Registrations::AddReset([] { MiniGameSlot().reset(); }), true);
    (void)listed;
    return slot;
}

}  // namespace

PortraitCollection* PortraitCollection::For(int enterType) {
    static CoreCollection normal(&NormalCore);
    if (enterType == static_cast<int>(PortraitEnterType::mini_Game)) return MiniGameSlot().get();
    return &normal;
}

PortraitEventCore* PortraitCollection::Core(int enterType) {
    if (enterType == static_cast<int>(PortraitEnterType::mini_Game)) return MiniGameSlot() ? &MiniGameSlot()->M() : nullptr;
    return NormalCore();
}

// Installing again destroys the previous collection, so pointers from For should be fetched when
// needed and not kept.
void PortraitCollection::InstallMiniGame(PortraitEventCore* (*core)()) { MiniGameSlot() = std::make_unique<CoreCollection>(core); }

}  // namespace lexora
