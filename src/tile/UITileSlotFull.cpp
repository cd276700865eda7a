/*
 * Runs the page offered when a level is lost or left, from the page parameter to the two button
 * clicks. OnBeginOpen turns the parameter into one shared record, takes the mode from it and gives
 * the same record to the pop-up that PopupFactory builds. It then fills the strip from the tower
 * or from the level numbers. LayoutStrip works out what the nodes show without touching the scene,
 * and SetNode applies the result to the nodes in a fixed order. Clicks go through the page to the
 * current pop-up, or close the page when the mode has none.
 */
#include "tile/UITileSlotFull.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/TileGameManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// The record of the page parameter: the engines' record (shared, so the confirmation showing sees the
// same one), an engine's JSON object, or the driver's words (the mode's number).
std::shared_ptr<UITileSlotFullParam> ReadParam(const PageParam& param) {
    if (auto shared = param.Share<UITileSlotFullParam>()) return shared;
    auto record = std::make_shared<UITileSlotFullParam>();
    // Absent keys take the defaults given here, so {"mode": 9} yields mode 9 with no replays, no
    // play time and no confirmation.
    if (const auto* j = param.As<nlohmann::json>(); j && j->is_object()) {
        record->mode = j->value("mode", 0);
        record->replayCount = j->value("replayCount", 0);
        record->playTime = j->value("playTime", 0.0f);
        record->leftTile = j->value("leftTile", 0);
        record->secondPopup = j->value("secondPopup", false);
    } else if (const auto* words = param.As<std::vector<std::string>>(); words && !words->empty()) {
        record->mode = CommonMethod::TryParseInt((*words)[0]);
    } else if (const int* mode = param.As<int>()) {
        record->mode = *mode;
    }
    // A parameter of none of these forms leaves the record at its defaults. The result is never
    // null, so OnBeginOpen reads mParam without a check.
    return record;
}

}  // namespace

// --- ProgressNode -----------------------------------------------------------------------------------

void ProgressNode::SetNodeIndex(int index) {
    // Besides the label this turns the current-level effect off, so SetIsCurrentNode has to come
    // after it.
    if (engine::Text* t = levelText.Get()) t->SetText("Lv." + std::to_string(index));
    if (engine::GameObject* g = openedEffect.Get()) g->SetActive(false);
}

void ProgressNode::SetIsCurrentNode() {
    if (engine::GameObject* g = openedEffect.Get()) g->SetActive(true);
}

void ProgressNode::ShowGift() {
    if (engine::GameObject* g = gift.Get()) g->SetActive(true);
    if (engine::GameObject* g = openedEffect.Get()) g->SetActive(false);
}

void ProgressNode::Show() { gameObject()->SetActive(true); }
void ProgressNode::Hide() { gameObject()->SetActive(false); }

// Switches both sets of images for all three shapes, so a node used again keeps nothing of its
// former shape. Shape 1 unfilled leaves just midImageBg on.
void ProgressNode::SetShape(int shape, bool isFill) {
    engine::Image* images[] = {firstImage.Get(), midImage.Get(), endImage.Get()};
    engine::Image* backs[] = {firstImageBg.Get(), midImageBg.Get(), endImageBg.Get()};
    for (int i = 0; i < 3; ++i) {
        SetActive(images[i], i == shape && isFill);
        SetActive(backs[i], i == shape);
    }
}

// Swaps the level label for the floor marker. Without a marker the label and effect are still
// switched off and no number is written.
void ProgressNode::ShowFloor(bool isReward, bool withGift, int floorNumber) {
    if (engine::Text* t = levelText.Get()) t->gameObject()->SetActive(false);
    if (engine::GameObject* g = openedEffect.Get()) g->SetActive(false);
    engine::GameObject* marker = floor.Get();
    if (!marker) return;
    marker->SetActive(true);
    // Child 1 of the marker is the part a plain floor does not have; UITowerTop::Build switches
    // its floor markers by the same child index.
    if (!isReward && marker->ChildCount() > 1) marker->GetChild(1)->SetActive(false);
    if (isReward && withGift) {
        if (auto* rect = engine::RectTransform::Of(gift.Get())) rect->SetAnchoredPosition({rect->AnchoredPosition().x, -50});
    }
    if (auto* text = marker->GetComponentInChildren<engine::Text>()) text->SetText(std::to_string(floorNumber));
}

// --- UITileSlotFull ---------------------------------------------------------------------------------

std::vector<StripNode> UITileSlotFull::LayoutStrip(int nodeCount, int current, int end, const std::vector<int>& gifts,
                                                   const std::vector<int>& opened, bool floorMode, int first) {
    // Centres the strip on its third node. Five nodes with current 1, end 3 and first 0 stand for
    // -1, 0, 1, 2, 3: the first two are hidden, 1 is First and filled, 2 is Mid, 3 is End.
    std::vector<StripNode> strip;
    for (int i = 0; i < nodeCount; ++i) {
        StripNode n;
        n.index = current - 2 + i;
        if (Contains(gifts, n.index)) {
            n.reward = true;
            n.giftShown = !Contains(opened, n.index);
        }
        // The lower bound is left out: levels pass first 0 and start at 1, the tower passes -1 so
        // that floor 0 appears too.
        n.shown = first < n.index && n.index <= end;
        if (n.shown) {
            // First is tested before End, so a strip holding a single index gets the First shape.
            n.shape = n.index == first + 1 ? StripNode::First : n.index == end ? StripNode::End : StripNode::Mid;
            n.filled = n.index <= current;
            n.current = !floorMode && i == 2;
        }
        strip.push_back(n);
    }
    return strip;
}

void UITileSlotFull::SetNode(int current, int end, const std::vector<int>& gifts, const std::vector<int>& opened,
                             bool floorMode, int first) {
    // The strip gets one entry per node handle, which keeps nodes[i] in range below.
    const std::vector<StripNode> strip = LayoutStrip(static_cast<int>(nodes.size()), current, end, gifts, opened, floorMode, first);
    for (size_t i = 0; i < strip.size(); ++i) {
        ProgressNode* node = nodes[i].Get();
        if (!node) continue;
        const StripNode& n = strip[i];
        // The order matters: SetNodeIndex, ShowGift and ShowFloor each turn the effect off, so
        // SetIsCurrentNode comes last. The gift is cleared first because the same nodes serve each
        // opening of the page.
        node->SetNodeIndex(n.index);
        if (engine::GameObject* g = node->gift.Get()) g->SetActive(false);
        if (n.giftShown) node->ShowGift();
        if (floorMode) node->ShowFloor(n.reward, n.giftShown, n.index);
        if (!n.shown) {
            node->Hide();
            continue;
        }
        node->Show();
        if (n.shape == StripNode::First) node->IsFirst(n.filled);
        if (n.shape == StripNode::Mid) node->IsMid(n.filled);
        if (n.shape == StripNode::End) node->IsEnd(n.filled);
        if (n.current) node->SetIsCurrentNode();
    }
}

void UITileSlotFull::OnAwake() {
    PageBase::OnAwake();
    // Looks the buttons up by path; a missing node or button just gets no listener. The inner
    // lambda copies click, because bind's parameters are gone by the time a button is pressed.
    auto bind = [this](const char* path, void (UITileSlotFull::*click)()) {
        engine::GameObject* node = gameObject()->FindChild(path);
        if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) {
            button->onClick.AddListener(this, [this, click] { (this->*click)(); });
        }
    };
    bind("Panel/btn/LeftBtn", &UITileSlotFull::ClickLeft);
    bind("Panel/btn/RightBtn", &UITileSlotFull::ClickRight);
}

void UITileSlotFull::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    mParam = ReadParam(pageParam);
    mode = static_cast<SlotFullPageMode>(mParam->mode);
    engine::Debug::Log("UITileSlotFull: mode " + SlotFullPageModeName(mode) + (mParam->secondPopup ? " (confirmation)" : ""));
    // The mode must be set before this call. The result may be null, and ClickLeft then closes the
    // page.
    popup_ = PopupFactory::CreatePopup(mode, this, mParam);
    if (popup_) popup_->OnBeginOpen(pIsBack);
    TileGameManager* hub = TileGameManager::CurrentInstance();
    TowerTopManager* tower = hub ? hub->towerTop.get() : nullptr;
    if (mParam->secondPopup && tower) {
        if (engine::GameObject* p = plane.Get()) p->SetActive(false);
        if (engine::GameObject* b = balloon.Get()) {
            b->SetActive(true);
            // With failureNumber 2 and three children, children 0 and 1 are on and child 2 is off.
            for (size_t i = 0; i < b->ChildCount(); ++i) b->GetChild(i)->SetActive(static_cast<int>(i) < tower->failureNumber);
        }
        SetNode(tower->CurrentFloor(), tower->totalLevel, tower->rewardFloor, tower->RewardsOpened(), true, -1);
    } else {
        if (engine::GameObject* p = plane.Get()) p->SetActive(true);
        if (engine::GameObject* b = balloon.Get()) b->SetActive(false);
        // Without a hub the strip falls back to level 1 of 1, which shows one node.
        SetNode(hub ? hub->PlayingLevelIndex() : 1, hub ? hub->EndLevelIndex() : 1, {}, {}, false, 0);
    }
}

void UITileSlotFull::OnOpened(bool) { AudioManager::Instance()->PlaySound(AudioName::Tile_Reply_Popups); }

void UITileSlotFull::OnBeginClose() {
    if (PageManager* pages = PageManager::CurrentInstance()) pages->RemoveOpenTask("WatchAds");
}

void UITileSlotFull::OnDestroy() {
    // The pop-up was given this page as its host, so the page lets go of it before the base class
    // tears down.
    popup_.reset();
    PageBase::OnDestroy();
}

void UITileSlotFull::ClickLeft() {
    std::shared_ptr<PopupBase> popup = popup_;
    if (!popup) {
        // A mode without a pop-up has nothing to offer: the page leaves the level as it stands.
        Log::Error("UITileSlotFull: no pop-up for mode " + SlotFullPageModeName(mode) + "; the page closes");
        Close();
        return;
    }
    popup->ClickLeft();
}

void UITileSlotFull::ClickRight() {
    std::shared_ptr<PopupBase> popup = popup_;
    // With no pop-up the right button does the same as the left: it logs the mode and closes the
    // page.
    if (!popup) return ClickLeft();
    popup->ClickRight();
}

}  // namespace lexora
