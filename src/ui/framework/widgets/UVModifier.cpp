/*
 * Writes the sprite's atlas placement into the image's material, doing nothing without an image or
 * a sprite.
 */
#include "ui/framework/widgets/UVModifier.h"

#include <memory>

#include "engine/render/Material.h"

namespace lexora {

void UVModifier::Modify() {
    if (!img) img = GetComponent<engine::Image>();
    if (!img || !img->sprite()) return;
    std::shared_ptr<engine::Material> material = img->material();
    if (!material) {
        // An image without a material gets a new one to hold the two vectors.
        material = std::make_shared<engine::Material>();
        img->SetMaterial(material);
    }
    const auto& sprite = img->sprite();
    material->SetVector("_UVRect", sprite->OuterUV());
    engine::Rect packed = sprite->TextureRect(), full = sprite->GetRect();
    // A sprite 100 wide packed to 80 gives 0.8; a zero size gives 1 instead of dividing by zero.
    material->SetVector("_UVScale", {full.width > 0 ? packed.width / full.width : 1, full.height > 0 ? packed.height / full.height : 1, 0, 0});
}

}  // namespace lexora
