// Small display components of the block page: the line beam over an erased row or column
// (UIEraseEffect), the coloured encouragement banner (UIEncourageEffect), an item of an icon, a count
// and a name (UIItem, on the task sign) and the erase mode's view of the top bar (UIEraseCells).
// Pictures are named as the engine loads them ("Art/Block/UI_Annexe_Gem_3").
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace lexora {
class Gradient;
}

namespace lexora::block {

// The picture of gem id (1 to 5) or of block colour id (0 to 6): one set serves both.
inline std::string GemSprite(int id) { return "Art/Block/UI_Annexe_Gem_" + std::to_string(id); }

class UIEraseEffect : public engine::Component {
public:
    void Awake() override;
    // Every image and particle effect of the beam takes the colour of the block colour id.
    void SetColor(int pPuzzleColorId);

    engine::RectTransform* EffectRect = nullptr;
    std::vector<engine::Image*> AllImage;
    std::vector<engine::ParticleSystem*> AllParticle;

private:
    void Collect();
    bool collected_ = false;
};

class UIEncourageEffect : public engine::Component {
public:
    // The top colour of the word's gradient by block colour id; white for any other id.
    static engine::Color TopColor(int colorId);
    // The word's picture, its gradient from the top colour to the block colour, the banner sized to the
    // word, the stars in the top colour; stars 3 and 4 only from a combo of 4 (with four or more stars).
    void SetEncourager(const std::string& pSprite, int pComboTimes, int pColorId);

    // Set on the template.
    engine::Handle<engine::Image> encourageImage;
    engine::Handle<Gradient> imageGradient;
    std::vector<engine::Handle<engine::Image>> starImages;
    engine::Color mTopColor = engine::Color::White();

    LEXORA_FIELDS(UIEncourageEffect, encourageImage, imageGradient, starImages);
};

class UIItem : public engine::Component {
public:
    // Each part only where the item has it.
    void SetUIItem(const std::string& pSprite, const std::string& pCount, const std::string& pName);
    void SetUIItem(const std::string& pSprite, const std::string& pCount) { SetUIItem(pSprite, pCount, ""); }

    // Set on the template; each optional.
    engine::Handle<engine::Image> IconImage;
    engine::Handle<engine::Text> CountText;
    engine::Handle<engine::Text> NameText;

    LEXORA_FIELDS(UIItem, IconImage, CountText, NameText);
};

class UIEraseCells : public engine::Component {
public:
    void SetContent(const std::string& pSprite, int pCurrent, int pTarget, int pResidue);
    // "current/target" and the pieces left.
    void SetContent(int pCurrent, int pTarget, int pResidue);

    // Set on the template.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> count;
    engine::Handle<engine::Text> residue;

    LEXORA_FIELDS(UIEraseCells, icon, count, residue);
};

}  // namespace lexora::block
