// The shop's video banner (in the shop page's template): today's free gift, then one reward per
// rewarded video, then the all-taken mark, with a countdown to local midnight. Two layouts: a single
// line or a larger complex panel, chosen in the template.
#pragma once

#include <optional>

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Text;
}

namespace lexora {

class UIShopVideoBanner : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Refresh();
    void OnFreeBtnClick();
    void OnWatchBtnClick();

    bool ShowSingleLineLayout = true;
    engine::Handle<engine::GameObject> singleLineLayout;
    engine::Handle<engine::GameObject> complexLayout;

    // What the banner draws now (none before the first offer).
    const std::optional<PropLocalData>& LastShowProp() const { return lastShowProp; }

private:
    void Setup();
    void RefreshState();
    void Draw(const PropLocalData& prop);
    engine::GameObject* Part(const char* path) const;

    bool setUp = false;
    engine::Handle<engine::GameObject> freeBtn, watchBtn, allIsGot, notReachableBtn, propRoot, limitIcon, root;
    engine::Handle<engine::Text> limitTimeText, propCount;
    std::optional<PropLocalData> lastShowProp;

    LEXORA_FIELDS(UIShopVideoBanner, ShowSingleLineLayout, singleLineLayout, complexLayout);
};

}  // namespace lexora
