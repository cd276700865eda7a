/*
 * Copies animated values from a renderer's property block to an image's material. Awake finds the
 * components and gives the image its material copy; LateUpdate then fetches the block and passes
 * each enabled entry to SetValue, which reads from that fetched block.
 */
#include "ui/framework/widgets/ImageAnim.h"

#include <nlohmann/json.hpp>

namespace lexora {

bool ImageAnim::Data::FromJson(const nlohmann::ordered_json& j, Data* out, std::string* error) {
    if (!j.is_object()) {
        *error = "an ImageAnim property is an object {\"name\", \"type\", \"enable\"}";
        return false;
    }
    // Missing keys fall back to an empty name, an empty type and a disabled entry.
    out->name = j.value("name", std::string());
    out->type = j.value("type", std::string());
    out->enable = j.value("enable", false);
    return true;
}

nlohmann::ordered_json ImageAnim::Data::ToJson() const { return {{"name", name}, {"type", type}, {"enable", enable}}; }

void ImageAnim::Awake() {
    m_MeshRenderer = GetComponent<engine::Renderer>();
    m_Image = GetComponent<engine::Image>();
    m_MaterialPropertyBlock = engine::MaterialPropertyBlock();
    if (m_Image) {
        // The copy keeps animated values from reaching other users of the same material.
        m_ImageMat = m_Image->material() ? std::make_shared<engine::Material>(*m_Image->material())
                                         : std::make_shared<engine::Material>();
        m_Image->SetMaterial(m_ImageMat);
    }
}

void ImageAnim::LateUpdate() {
    // Without a property block the material keeps the values last copied.
    if (!m_MeshRenderer || !m_MeshRenderer->HasPropertyBlock()) return;
    m_MeshRenderer->GetPropertyBlock(m_MaterialPropertyBlock);
    for (const Data& d : Property) {
        if (d.enable) SetValue(d.name, d.type);
    }
}

void ImageAnim::SetValue(const std::string& name, const std::string& type) {
    // The material exists only if Awake found an image.
    if (!m_ImageMat) return;
    if (type == "Color") {
        m_ImageMat->SetColor(name, m_MaterialPropertyBlock.GetColor(name));
    } else if (type == "Float" || type == "Range") {
        m_ImageMat->SetFloat(name, m_MaterialPropertyBlock.GetFloat(name));
    } else if (type == "Vector") {
        m_ImageMat->SetVector(name, m_MaterialPropertyBlock.GetVector(name));
    }
}

}  // namespace lexora
