// Renderers of meshes and particles: materials and per-renderer parameter blocks. Nothing is drawn
// (the UI renderer draws UI graphics only); game code reads and writes the materials' parameters.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;

    const std::shared_ptr<Material>& sharedMaterial() const;
    // The first material, made this renderer's own copy on first use (as editing a renderer's material
    // does not touch the others that share it).
    std::shared_ptr<Material> material();
    // This renderer's own copies of all its materials.
    std::vector<std::shared_ptr<Material>>& Materials();

    bool HasPropertyBlock() const { return block_.has_value(); }
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // The block itself, made on first use (animations write into it).
    MaterialPropertyBlock& PropertyBlock();

private:
    std::optional<MaterialPropertyBlock> block_;
    bool ownMaterials_ = false;

    LEXORA_FIELDS(Renderer, materials);
};

class MeshRenderer : public Renderer {};
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
