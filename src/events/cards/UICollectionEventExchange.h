// The star exchange "UICollectionEventExchange": stars from repeated cards are spent on one of three
// fixed reward levels (rows 1 to 3 of the exchange table: a star cost and a reward list), any number of
// times while the stars last. Each level's gift button previews its rewards in a pop-up. The texts and
// looks are set when the page opens and are not redrawn after an exchange.
#pragma once

#include <cstdint>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class Popup;

// What one exchange did: refused (too few stars), nothing (no such level), or granted under a gain id.
struct StarExchangeResult {
    enum class Outcome { Refused, NoLevel, Granted } outcome = Outcome::Refused;
    int32_t gainId = 0;
    std::vector<PropLocalData> rewards;
};

// One exchange of level 1..3: the rewards granted under a forced gain id (card packs drawn even while the
// event does not collect), then the cost taken, in one archive transaction, so that a kill leaves both or
// neither. A level without a configuration row costs nothing and grants nothing.
StarExchangeResult ExchangeStars(int level);

class UICollectionEventExchange : public PageBase {
public:
    static constexpr const char* kPageName = "UICollectionEventExchange";
    static constexpr int kLevels = 3;
    static constexpr int kStarText = 70282;
    static constexpr int kShortToast = 72013;

    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;

    void Exchange(int level);
    void Preview(int level);
    void HidePopup();

    // Set on the template; per level lists, index 0 is level 1.
    engine::Handle<engine::Text> currentStarCountText;
    engine::Handle<engine::Button> closeButton, popupCloseButton;
    std::vector<engine::Handle<engine::Text>> levelStarCostCountTexts;
    std::vector<engine::Handle<engine::Button>> exchangeLevelButtons, exchangeLevelGiftButtons;
    std::vector<engine::Handle<engine::Image>> exchangeLevelButtonImages;
    engine::Handle<Popup> popup;

private:
    void initUI();

    bool bound_ = false;

    LEXORA_FIELDS(UICollectionEventExchange, currentStarCountText, closeButton, popupCloseButton,
                  levelStarCostCountTexts, exchangeLevelButtons, exchangeLevelGiftButtons, exchangeLevelButtonImages,
                  popup);
};

}  // namespace lexora
