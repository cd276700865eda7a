/*
 * Fills the block page's display parts from values the caller passes in and keeps no game state
 * beyond cached component lists and one colour. Block colours come from CellData, so beams and
 * banner share the board's palette. Template references are read through handles and tested before
 * use, so a template may leave parts out. UIEraseEffect gathers its child graphics once and
 * recolours that same list whenever a beam is used.
 */
#include "minigames/block/ui/BlockWidgets.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/block/CellData.h"
#include "ui/framework/widgets/Gradient.h"

namespace lexora::block {

// --- UIEraseEffect ---

void UIEraseEffect::Awake() { Collect(); }

// Runs from Awake and again from SetColor, so a colour set before Awake still reaches the
// children; collected_ keeps the search to one run. Children added after that run are not
// recoloured.
void UIEraseEffect::Collect() {
    if (collected_) return;
    collected_ = true;
    EffectRect = engine::RectTransform::Of(gameObject());
    AllImage = gameObject()->GetComponentsInChildren<engine::Image>(true);
    AllParticle = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
}

void UIEraseEffect::SetColor(int pPuzzleColorId) {
    Collect();
    const engine::Color color = CellData::GetCellColor(pPuzzleColorId);
    for (engine::Image* image : AllImage) image->SetColor(color);
    for (engine::ParticleSystem* particles : AllParticle) particles->startColor = color;
}

// --- UIEncourageEffect ---

engine::Color UIEncourageEffect::TopColor(int colorId) {
    switch (colorId) {
        case 0: return {1, 0.6f, 0.6f, 1};
        case 1: return {1, 0.7f, 0.5f, 1};
        case 2: return {1, 0.9f, 0.7f, 1};
        case 3: return {0.7f, 1, 0.7f, 1};
        case 4: return {0.7f, 0.9f, 1, 1};
        case 5: return {0.4f, 0.7f, 1, 1};
        case 6: return {0.7f, 0.8f, 1, 1};
        default: return engine::Color::White();
    }
}

void UIEncourageEffect::SetEncourager(const std::string& pSprite, int pComboTimes, int pColorId) {
    engine::Image* word = encourageImage.Get();
    if (word) word->LoadSprite(pSprite);
    mTopColor = TopColor(pColorId);
    if (Gradient* gradient = imageGradient.Get()) {
        gradient->RefreshTopBottomColor(engine::Color32::From(mTopColor), engine::Color32::From(CellData::GetCellColor(pColorId)));
    }
    // The order matters: the new sprite is loaded above, the word then takes its native size, and
    // the banner copies that size. Copied earlier, it would keep the size of the previous word.
    if (word) {
        word->SetNativeSize();
        engine::RectTransform* own = engine::RectTransform::Of(gameObject());
        engine::RectTransform* wordRect = engine::RectTransform::Of(word->gameObject());
        if (own && wordRect) own->SetSizeDelta(wordRect->SizeDelta());
    }
    for (const auto& star : starImages) {
        if (engine::Image* image = star.Get()) image->SetColor(mTopColor);
    }
    if (starImages.size() >= 4) {
        // Indexes 2 and 3 are the third and fourth star: a combo of 3 hides both, a combo of 4
        // shows both.
        for (size_t i : {size_t{2}, size_t{3}}) {
            if (engine::Image* image = starImages[i].Get()) image->gameObject()->SetActive(pComboTimes >= 4);
        }
    }
}

// --- UIItem ---

void UIItem::SetUIItem(const std::string& pSprite, const std::string& pCount, const std::string& pName) {
    if (engine::Image* image = IconImage.Get()) image->LoadSprite(pSprite);
    if (engine::Text* text = CountText.Get()) text->SetText(pCount);
    if (engine::Text* text = NameText.Get()) text->SetText(pName);
}

// --- UIEraseCells ---

void UIEraseCells::SetContent(const std::string& pSprite, int pCurrent, int pTarget, int pResidue) {
    // The name test spares loading an unchanged picture again; the numbers are written either way.
    if (engine::Image* image = icon.Get(); image && image->spriteName() != pSprite) image->LoadSprite(pSprite);
    SetContent(pCurrent, pTarget, pResidue);
}

void UIEraseCells::SetContent(int pCurrent, int pTarget, int pResidue) {
    if (engine::Text* text = count.Get()) text->SetText(std::to_string(pCurrent) + "/" + std::to_string(pTarget));
    if (engine::Text* text = residue.Get()) text->SetText(std::to_string(pResidue));
}

}  // namespace lexora::block
