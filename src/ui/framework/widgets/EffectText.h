// A text that binds its own texture (the font texture unless one is given) to its material. Its mesh
// is the plain text mesh; the per-corner second coordinates its fields hold are not used.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Text.h"

namespace lexora {

class EffectText : public engine::Text {
public:
    bool areaMaskUV = true;

    void Awake() override;
    void OnDestroy() override;
    // The texture drawn: the given one, else the text's own (kept once read).
    std::shared_ptr<engine::Texture2D> MainTex();
    void SetMainTex(std::shared_ptr<engine::Texture2D> texture) { mainTex = std::move(texture); }

protected:
    void UpdateMaterial() override;

private:
    std::vector<engine::UIVertex> vertsData;
    std::vector<int> indicesData;
    std::map<int, engine::Vec2> uv1Dic;
    std::shared_ptr<engine::Texture2D> mainTex;

    LEXORA_FIELDS(EffectText, areaMaskUV);
};

}  // namespace lexora
