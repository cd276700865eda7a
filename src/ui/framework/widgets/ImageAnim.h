// Lets an animation drive the material of a user-interface image: each frame, after all updates, the
// enabled parameters of its renderer's property block are copied to the image's own copy of its
// material.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace lexora {

class ImageAnim : public engine::Component {
public:
    struct Data {
        std::string name;
        std::string type;  // "Color", "Float", "Range" or "Vector"
        bool enable = false;
        static bool FromJson(const nlohmann::ordered_json& j, Data* out, std::string* error);
        nlohmann::ordered_json ToJson() const;
    };

    std::vector<Data> Property;

    void Awake() override;
    void LateUpdate() override;
    // Copies one parameter from the property block to the image's material; other types copy nothing.
    void SetValue(const std::string& name, const std::string& type);

    const std::shared_ptr<engine::Material>& ImageMaterial() const { return m_ImageMat; }

private:
    engine::Handle<engine::Image> m_Image;
    std::shared_ptr<engine::Material> m_ImageMat;
    engine::Handle<engine::Renderer> m_MeshRenderer;
    engine::MaterialPropertyBlock m_MaterialPropertyBlock;

    LEXORA_FIELDS(ImageAnim, Property);
};

}  // namespace lexora
