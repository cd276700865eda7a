// The page "UIPebblixLevel" over the Pebblix scene: coins and the shop, the go-back button (the
// go-back pop-up, mode 11), the three props (withdraw 19002, magnet 19003, shuffle 19004 of the tile
// activity's prop store) that ask the Lua game to act and are spent when it reports back (shuffle at the
// press), the rule, prop and obstacle guides, and the Lua game's win and loss turned into the success
// page and the failure pop-up (mode 13).
//
// A prop with none owned opens its prop pack when the activity's entrance may show and does nothing
// otherwise (the game never performs a prop the player does not pay for). The magnet's armed flag
// follows the game's reports (armed, cancelled). Input locked by a prop is given back when the prop
// completes, when the page closes, and at the latest after 3 s.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"
#include "tile/SlotFullPageMode.h"

namespace engine {
class Text;
}

namespace lexora::pebblix {

// An obstacle guide's entry: the circle's radius, then one text id a step.
struct BarrierGuide {
    float radius = 0;
    std::vector<int> texts;
};
// "200,95155,95156,95157"; none for an entry without a radius and at least one text.
std::optional<BarrierGuide> ParseBarrierGuide(const std::string& entry);

class UIPebblixLevel : public PageBase {
public:
    static constexpr const char* kPageName = "UIPebblixLevel";
    static constexpr int kWithDraw = 19002;
    static constexpr int kMagnet = 19003;
    static constexpr int kShuffle = 19004;
    static constexpr int kBuyUndo = 25, kBuyMagnetite = 26, kBuyShuffle = 27;
    static constexpr int kGoBackMode = static_cast<int>(SlotFullPageMode::PebblixGoBack);
    static constexpr int kFailedMode = static_cast<int>(SlotFullPageMode::PebblixFailed);
    static constexpr float kWithDrawLock = 0.8f, kMagnetLock = 2.3f, kShuffleTimeout = 3;
    static constexpr int kGuidePropGift = 2;

    engine::Handle<engine::GameObject> close, shopBtn, withDraw, magnet, shuffle;
    engine::Handle<engine::Text> levelText, goldText;

    engine::DateTime playBeginTime;
    bool usingProp = false;
    bool isMask = false;
    bool isFreeWithDraw = false;
    std::array<std::string, 10> barrierGuideInfo = {"200,95155,95156,95157", "200,95152", "200,95150", "200,95151", "200,95147",
                                                    "200,95148",             "200,95158,95159", "200,95149", "500,95153", "200,95154"};

    static UIPebblixLevel* Current();

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnBeginClose() override;
    void OnClosed() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override { hasFocus_ = hasFocus; }

    void OnGoldChanged(int32_t cost);
    void OnUseWithDraw();
    void OnUseMagnet();
    void OnUseShuffle();
    void OnWithDrawComplete();
    void OnMagnetComplete();
    void OnShuffleComplete();
    void ClickMagnet();
    void CancelMagnet();
    void GuideSetBlock(std::vector<engine::GameObject*> nodes);
    void BarrierCanHandle(int32_t type, engine::GameObject* node);
    void OnSuccess();
    void OnFailed();
    float SavePlayTime();
    // The level's rewards when it is played for the first time; none on a replay.
    std::vector<std::pair<int, int>> GetLevelReward(int levelIndex);
    void RefreshProps();

    // What the page asked of the game, for the driver: the results it heard and the last page it opened
    // with its parameter.
    struct Record {
        int success = 0;
        int failed = 0;
        std::string lastPage;
        std::string lastParam;
    };
    static Record& Heard();
    // The input locks the page holds now.
    int HeldLocks() const { return locks_; }

private:
    engine::Routine Success();
    engine::Routine DelayUseProp(float seconds);
    engine::Routine ShuffleTimeout();
    void CheckPropGuide();
    void OpenPropPack(int buyAddress);
    bool Owned(int propId, int buyAddress);
    void Lock();
    void Unlock();
    void ReleaseShuffleLock();
    static void OpenPage(const std::string& page, PageParam param);

    bool hasFocus_ = true;
    int locks_ = 0;
    bool shuffleLocked_ = false;
    int shuffleTicket_ = 0;
    bool loggedShortGuide_ = false, loggedBadBarrier_ = false;

    LEXORA_FIELDS(UIPebblixLevel, close, levelText, shopBtn, goldText, withDraw, magnet, shuffle);
};

}  // namespace lexora::pebblix
