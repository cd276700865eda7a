/*
 * Makes one group per listed case and keeps the groups stacked in a scrolling content. Build fills
 * the group list once and places the groups, while later calls only refresh and place them again.
 * The order on screen lives in the children of the template's parent and not in groups_, so moving
 * a group among its siblings is enough to reorder the album at the next layout.
 */
#include "events/portrait/PortraitAlbum.h"

#include <string>

#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "events/portrait/PortraitManager.h"
#include "events/portrait/PortraitViews.h"

namespace lexora {

void PortraitAlbum::Build(PortraitGroup* templ, const Rules& rules) {
    // A null template leaves built_ false, so Build can still be called later with a real one.
    if (built_ || !templ) return;
    built_ = true;
    // Hidden before it is copied, so each copy is filled by Init before it is activated, and the
    // layout skips the template itself.
    templ->gameObject()->SetActive(false);
    groupRoot_ = engine::Handle<engine::GameObject>(templ->gameObject()->Parent());
    engine::GameObject* root = groupRoot_.Get();
    if (!root) return;
    PortraitManager& m = *PortraitManager::Instance();
    engine::GameObject* current = nullptr;
    for (const auto& row : m.CaseConfigs()) {
        if (row->CanShow == 0 || (!rules.withShowPageOnlyCase && row->Id == kShowPageOnlyCase)) continue;
        engine::GameObject* copy = engine::Instantiate(templ->gameObject(), root);
        if (!copy) continue;
        copy->SetName("Case_" + std::to_string(row->Id));
        auto* group = copy->GetComponent<PortraitGroup>();
        if (!group) continue;
        const PortraitEnterType enterType =
            rules.tileCasesAsMiniGame && IsMiniGameCase(row->Id) ? PortraitEnterType::mini_Game : PortraitEnterType::normal;
        group->Init(row->EventNameId, row->PatternType, row->ColorTitleTop, row->ColorTitleBottom, row->ColorBgBoardTop, row->ColorBgBoardBottom,
                    row->AvatarID, row->Id, 1, false, static_cast<int>(enterType));
        copy->SetActive(true);
        groups_.emplace_back(group);
        enterTypes_.emplace_back(row->Id, static_cast<int>(enterType));
        if (row->Id == m.CurStageIndex()) current = copy;
    }
    // Done after the loop, so only the sibling order changes: cases 1, 2, 3 with 2 current are
    // shown as 2, 1, 3, while enterTypes_ stays in table order.
    if (rules.currentFirst && current) current->SetAsFirstSibling();
    LayOut();
}

void PortraitAlbum::LayOut() {
    // The groups stand one under the other in sibling order, the content as tall as all of them.
    constexpr float kSpacing = 30;
    // Two groups of heights 200 and 100 land at 0 and -230, and the content becomes 360 tall, as
    // the spacing is also added after the last one.
    float y = 0;
    engine::GameObject* root = groupRoot_.Get();
    for (size_t i = 0; root && i < root->ChildCount(); ++i) {
        engine::GameObject* child = root->GetChild(i);
        auto* rect = engine::RectTransform::Of(child);
        if (!rect || !child->ActiveSelf()) continue;
        rect->SetAnchoredPosition(engine::Vec2(0, -y));
        y += rect->SizeDelta().y + kSpacing;
    }
    if (auto* content = engine::RectTransform::Of(root)) content->SetSizeDelta(engine::Vec2(content->SizeDelta().x, y));
}

void PortraitAlbum::Refresh() {
    for (auto& group : groups_) {
        if (PortraitGroup* g = group.Get()) g->Refresh();
    }
    LayOut();
}

std::vector<int> PortraitAlbum::CaseOrder() const {
    std::vector<int> order;
    engine::GameObject* root = groupRoot_.Get();
    if (!root) return order;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* child = root->GetChild(i);
        auto* group = child ? child->GetComponent<PortraitGroup>() : nullptr;
        // The inactive check keeps the hidden template, which is a group too, out of the order.
        if (group && child->ActiveSelf()) order.push_back(group->caseID);
    }
    return order;
}

}  // namespace lexora
