/*
 * Stores shader parameters by name in one map per kind, and turns materials into JSON and back.
 * Shaders are names shared through a table that lasts as long as the process. LoadMaterialAsset
 * parses the bytes and hands them to FromJson, which stops at the first bad float, colour or
 * vector with a null result and a message in error.
 */
#include "engine/render/Material.h"

#include <mutex>

namespace engine {

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Shader>> shaders;
    std::lock_guard<std::mutex> guard(lock);
    // Indexing inserts an empty pointer for a new name, which is then filled while the lock is
    // held, so two threads asking for one name get the same Shader.
    auto& s = shaders[name];
    if (!s) s = std::make_shared<Shader>(name);
    return s;
}

float ShaderProperties::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Color ShaderProperties::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    // An unset colour reads as clear, so callers that want another default must ask HasColor
    // first, as Material::color() does to get white.
    return it == colors_.end() ? Color::Clear() : it->second;
}

Vec4 ShaderProperties::GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4() : it->second;
}

std::shared_ptr<Texture2D> ShaderProperties::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

bool ShaderProperties::HasProperty(const std::string& name) const {
    // The four kinds are separate maps, so one name may be present in several of them at once.
    return floats_.count(name) || colors_.count(name) || vectors_.count(name) || textures_.count(name);
}

void ShaderProperties::Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
    textures_.clear();
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

}  // namespace engine

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

std::shared_ptr<Material> Material::FromJson(const nlohmann::ordered_json& j, std::string* error) {
    if (!j.is_object()) {
        *error = "a material is an object";
        return nullptr;
    }
    auto m = std::make_shared<Material>(Shader::Find(j.value("shader", std::string("UI/Default"))));
    // Stands in for an absent group. It must be a named local because the references below may
    // bind to it, and the const operator[] may only be used on a key that exists.
    const nlohmann::ordered_json none = nlohmann::ordered_json::object();
    const nlohmann::ordered_json& floats = j.contains("floats") ? j["floats"] : none;
    const nlohmann::ordered_json& colors = j.contains("colors") ? j["colors"] : none;
    const nlohmann::ordered_json& vectors = j.contains("vectors") ? j["vectors"] : none;
    for (auto& [k, v] : floats.items()) {
        if (!v.is_number()) {
            *error = "material float '" + k + "' is not a number";
            return nullptr;
        }
        m->SetFloat(k, v.get<float>());
    }
    for (auto& [k, v] : colors.items()) {
        Color c;
        if (!detail::ReadColor(v, &c)) {
            *error = "material colour '" + k + "' is not a colour";
            return nullptr;
        }
        m->SetColor(k, c);
    }
    for (auto& [k, v] : vectors.items()) {
        if (!v.is_array() || v.size() != 4) {
            *error = "material vector '" + k + "' is not [x, y, z, w]";
            return nullptr;
        }
        m->SetVector(k, {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()});
    }
    for (auto& k : j.value("keywords", nlohmann::ordered_json::array())) {
        // Entries that are not strings are passed over, unlike a bad float or colour, which fails
        // the load.
        if (k.is_string()) m->EnableKeyword(k.get<std::string>());
    }
    return m;
}

nlohmann::ordered_json Material::ToJson() const {
    nlohmann::ordered_json j;
    j["shader"] = shader_ ? shader_->Name() : "UI/Default";
    // A group's key appears in the JSON only once its first entry is written, so an empty group
    // leaves nothing behind, and FromJson reads its absence as empty.
    for (auto& [k, v] : Floats()) j["floats"][k] = v;
    for (auto& [k, v] : Colors()) j["colors"][k] = detail::WriteColor(v);
    for (auto& [k, v] : Vectors()) j["vectors"][k] = nlohmann::ordered_json::array({v.x, v.y, v.z, v.w});
    for (auto& k : keywords_) j["keywords"].push_back(k);
    return j;
}

std::shared_ptr<Asset> LoadMaterialAsset(const AssetSource& source, std::string* error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    auto j = nlohmann::ordered_json::parse(source.bytes, nullptr, false);
    if (j.is_discarded()) {
        *error = "not valid JSON";
        return nullptr;
    }
    return Material::FromJson(j, error);
}

}  // namespace engine
