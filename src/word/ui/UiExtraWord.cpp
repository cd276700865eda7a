/*
 * Fills and shapes the bonus-word page each time it opens. OnAwake looks the views up by path and
 * keeps handles to them; OnBeginOpen then picks one of two layouts by the kind of level, sets the
 * slider and has FillList write the words. The word texts are kept between openings and reused.
 * Opening and closing also switch the board's black-spot page between 2 and 1.
 */
#include "word/ui/UiExtraWord.h"

#include <optional>
#include <string>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/ui/ExtraWordButton.h"

namespace lexora {

namespace {

// The dictionary's report tells where it was opened from.
void SetBlackSpotPage(int page) {
    GameSceneController* scene = GameSceneController::CurrentInstance();
    if (GameController* board = scene ? scene->GetGameController() : nullptr) board->SetBlackSpotPage(page);
}

// Changes the vertical place alone and keeps x. A missing rect is skipped, so the callers can pass
// what Get() returns without a test.
void SetHeight(engine::RectTransform* rect, float y) {
    if (!rect) return;
    engine::Vec2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition(engine::Vec2(p.x, y));
}

}  // namespace

void UiExtraWord::OnAwake() {
    engine::GameObject* root = gameObject();
    panelTransform = UGUIUtility::FindComponent<engine::RectTransform>(root, "Panel");
    arrowTransform = UGUIUtility::FindComponent<engine::RectTransform>(root, "Panel/Arrow");
    slider = UGUIUtility::FindComponent<engine::Image>(root, "Panel/BeeInfo/Slider/Fill");
    goldCount = UGUIUtility::FindComponent<engine::Text>(root, "Panel/BeeInfo/GoldCount");
    scrollRect = UGUIUtility::FindComponent<engine::ScrollRect>(root, "Panel/Title/Scroll View");
    itemRoot = root->FindChild("Panel/Title/Scroll View/Viewport/Content");
    itemAsset = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Title/Scroll View/Viewport/Content/Item");
    beeInfoGo = root->FindChild("Panel/BeeInfo");
    title = UGUIUtility::FindComponent<engine::RectTransform>(root, "Panel/Title");
    titleWord = UGUIUtility::FindComponent<engine::RectTransform>(root, "Panel/Title/TitleWord");
    clostBtnRt = UGUIUtility::FindComponent<engine::RectTransform>(root, "Panel/Title/Close");
    if (auto* close = clostBtnRt ? clostBtnRt->GetComponent<engine::Button>() : nullptr) {
        engine::Handle<UiExtraWord> self(this);
        // The listener keeps a handle and resolves it at the click, so a click that finds no page
        // does nothing.
        close->onClick.AddListener(this, [self] {
            if (UiExtraWord* page = self.Get()) page->Close();
        });
    }
    // The panel grows out of its arrow.
    engine::RectTransform* panel = panelTransform.Get();
    engine::RectTransform* arrow = arrowTransform.Get();
    // The pivot is the arrow's x as a share of the panel's width: an arrow at 120 on a panel 480
    // wide gives 0.25, with y 0 for the bottom edge. The width test prevents a division by zero.
    if (panel && arrow && panel->Width() > 0) {
        UGUIUtility::ResetPivot(panel, engine::Vec2(arrow->AnchoredPosition().x / panel->Width(), 0));
    }
}

void UiExtraWord::OnBeginOpen(bool) {
    const bool stages = CommonMethod::IsPlayNewMainLevelOrMasterLevel();
    SetBeeInfoShown(stages);
    if (stages) {
        const ExtraWordConfig stage = ExtraWordButton::GetExtraWordConfig();
        if (engine::Text* text = goldCount.Get()) text->SetText(std::to_string(stage.ItemNumA));
        const int found = DataManager::Player ? DataManager::Player->ExtraWordCount : 0;
        if (engine::Image* fill = slider.Get()) {
            // Progress counts from the start of the stage. With MinWordNum 10, WordNum 20 and 15
            // words found the fill is (15 - 10) / 20 = 0.25. The casts keep the division from
            // being cut to a whole number, and a stage of 0 words shows an empty slider.
            fill->SetFillAmount(stage.WordNum != 0 ? static_cast<float>(found - stage.MinWordNum) / static_cast<float>(stage.WordNum) : 0.0f);
        }
    }
    if (engine::RectTransform* panel = panelTransform.Get()) {
        panel->SetSizeWithCurrentAnchors(engine::Axis::Vertical, stages ? kTallPanel : kShortPanel);
    }
    SetBlackSpotPage(2);
    FillList();
}

// Takes back the 2 set in OnBeginOpen; UiGameMenu::Reset writes the same 1 between levels.
void UiExtraWord::OnBeginClose() { SetBlackSpotPage(1); }

void UiExtraWord::SetBeeInfoShown(bool shown) {
    if (engine::GameObject* info = beeInfoGo.Get()) info->SetActive(shown);
    // Entry 1 of the measure tables belongs to the shown bee info, entry 0 to the hidden one.
    const int i = shown ? 1 : 0;
    // The top inset is a negative offset: 203 * 2/3, about 135.3, with the bee info shown, and 0
    // without it.
    if (engine::RectTransform* t = title.Get()) t->SetOffsetMax(engine::Vec2(t->OffsetMax().x, -kTitleTop[i]));
    SetHeight(titleWord.Get(), kTitleWordY[i]);
    SetHeight(clostBtnRt.Get(), kCloseY[i]);
}

void UiExtraWord::FillList() {
    // No player and no stored list both end as an empty list, which hides the items left from an
    // earlier opening.
    std::optional<std::vector<std::string>> found = DataManager::Player ? DataManager::Player->GetExtraWord() : std::nullopt;
    const std::vector<std::string> words = found ? *found : std::vector<std::string>();
    engine::GameObject* root = itemRoot.Get();
    engine::Text* asset = itemAsset.Get();
    // Adds just the texts that are lacking. With 3 items and 5 words it makes two; if the next
    // list has 2 words, the loop below hides the other three.
    while (root && asset && mExtraWordItems.size() < words.size()) {
        mExtraWordItems.emplace_back(engine::Instantiate(asset, root));
    }
    for (size_t i = 0; i < mExtraWordItems.size(); ++i) {
        engine::Text* text = mExtraWordItems[i].Get();
        if (!text) continue;
        const bool used = i < words.size();
        text->gameObject()->SetActive(used);
        if (used) text->SetText(words[i]);
    }
    auto* content = engine::RectTransform::Of(root);
    // The new height must be known before it is compared with the view below; without the rebuild,
    // the comparison could use the height of the previous list.
    if (content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        auto* view = scroll->viewport ? scroll->viewport.Get() : engine::RectTransform::Of(scroll->gameObject());
        // Scrolling is allowed only when the words are taller than the view; the position then
        // goes back to the top, whatever it was at the last opening.
        scroll->vertical = content && view && content->Height() > view->Height();
        scroll->SetVerticalNormalizedPosition(1);
    }
}

}  // namespace lexora
