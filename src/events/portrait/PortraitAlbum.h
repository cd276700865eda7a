// The album list the portrait pages outside the event page share ("UIPortraitShow" and the info page's
// portrait tab): one album group view per case row that may show, copied from a group template under the
// template's parent and stacked one under the other in sibling order.
#pragma once

#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "events/portrait/tileactivity/PortraitMiniGameManager.h"

namespace lexora {

class PortraitGroup;

class PortraitAlbum {
public:
    // Listed on "UIPortraitShow" only.
    static constexpr int kShowPageOnlyCase = 18;
    // The tile activity's album cases (its Pebblix case, and its jam and screw case).
    static bool IsMiniGameCase(int caseId) { return PortraitMiniGameManager::IsMiniGameId(caseId); }

    struct Rules {
        // Case 18 is listed.
        bool withShowPageOnlyCase = true;
        // The current case's group comes first.
        bool currentFirst = false;
        // The groups of the tile activity's cases serve its copy of the event; else every group serves
        // the word-game event.
        bool tileCasesAsMiniGame = false;
    };

    // Hides the template and makes the groups: the case rows in table order whose CanShow is not 0, as
    // the rules say. Once; a second call changes nothing.
    void Build(PortraitGroup* groupTemplate, const Rules& rules);
    // Every group refreshes itself (a group may move itself first, as the current case), then the groups
    // are stacked again in their new order.
    void Refresh();
    // The cases listed, in sibling order.
    std::vector<int> CaseOrder() const;
    // The enter type each case's group serves, in table order.
    const std::vector<std::pair<int, int>>& EnterTypes() const { return enterTypes_; }

private:
    void LayOut();

    engine::Handle<engine::GameObject> groupRoot_;
    std::vector<engine::Handle<PortraitGroup>> groups_;
    std::vector<std::pair<int, int>> enterTypes_;
    bool built_ = false;
};

}  // namespace lexora
