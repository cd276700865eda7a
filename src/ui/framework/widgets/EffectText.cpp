/*
 * Binds one texture to the material's "_MainTex" on each material update, provided the text is
 * active and has a material.
 */
#include "ui/framework/widgets/EffectText.h"

#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"

namespace lexora {

void EffectText::Awake() {
    engine::Text::Awake();
    vertsData.clear();
    indicesData.clear();
    if (auto* rect = rectTransform()) rect->SetSizeDelta({0, 0});
}

void EffectText::OnDestroy() {
    mainTex.reset();
    vertsData.clear();
    indicesData.clear();
    engine::Text::OnDestroy();
}

std::shared_ptr<engine::Texture2D> EffectText::MainTex() {
    // The texture stays until OnDestroy or SetMainTex; after SetMainTex with null, the next call
    // reads the text's own again.
    if (!mainTex) mainTex = MainTexture();
    return mainTex;
}

void EffectText::UpdateMaterial() {
    if (!IsActiveAndEnabled() || !material()) return;
    material()->SetTexture("_MainTex", MainTex());
}

}  // namespace lexora
