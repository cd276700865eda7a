/*
 * Gives a renderer its materials and its optional property block. The materials stay shared until
 * material() or Materials() is called, which replaces them with private copies.
 */
#include "engine/render/Renderer.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    if (!ownMaterials_) {
        // Runs once per renderer. Empty slots stay empty, and the copies replace the shared
        // pointers in materials itself, so sharedMaterial() returns them from then on.
        for (auto& m : materials) {
            if (m) m = std::make_shared<Material>(*m);
        }
        ownMaterials_ = true;
    }
    return materials;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials.empty()) materials.push_back(std::make_shared<Material>());
    return Materials().front();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out = block_ ? *block_ : MaterialPropertyBlock();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

MaterialPropertyBlock& Renderer::PropertyBlock() {
    if (!block_) block_.emplace();
    return *block_;
}

}  // namespace engine
