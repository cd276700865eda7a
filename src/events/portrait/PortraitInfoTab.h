// The portrait tab of the info page (function 29): the tab data, offered once some portrait owns a chip
// and listed as running while the word-game event is open, and its sub-page: the albums of every case
// that may show (all but case 18; the tile activity's cases serve its copy of the event) with a show
// module for each of the two events, refreshed when a portrait changes while it shows.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "events/portrait/PortraitAlbum.h"
#include "meta/info/InfoApi.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class ScrollRect;
}  // namespace engine

namespace lexora {

class PortraitGroup;
class UIPortraitShowModule;

class PortraitSubtubData : public InfoSubtubDataBase {
public:
    static constexpr int kFunctionId = 29;
    using InfoSubtubDataBase::InfoSubtubDataBase;
    // The word-game portrait event is open.
    bool ActivityIsRuning() override;
    // Some portrait owns a chip.
    bool ActivityHasCollected() override;
};

class PortraitPage : public InfoPageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void Refresh();
    const PortraitAlbum& album() const { return album_; }
    // The cases listed, in sibling order.
    std::vector<int> CaseOrder() const { return album_.CaseOrder(); }

    engine::Handle<UIPortraitShowModule> module, miniGameModule;
    engine::Handle<PortraitGroup> groupCase;
    engine::Handle<engine::ScrollRect> scroll;

protected:
    void OnAwake() override;

private:
    PortraitAlbum album_;
    bool listening_ = false;

    LEXORA_FIELDS(PortraitPage, module, miniGameModule, groupCase, scroll);
};

void RegisterPortraitInfoTab();

}  // namespace lexora
