// Materials: a shader name with named float, colour, vector and texture parameters and shader keywords.
// Nothing is shaded: the UI renderer reads the colour of graphics, and game code reads and writes
// parameters ("_Alpha", "_Float1", "_UVRect", ...) that a real shader would use.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/assets/Asset.h"

namespace engine {

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    // The shader of that name ("UI/Default", "UISprites/DefaultGray"); every name is known, since
    // shaders draw nothing here.
    static std::shared_ptr<Shader> Find(const std::string& name);

private:
    std::string name_;
};

// Parameter storage shared by materials and property blocks.
class ShaderProperties {
public:
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, Color v) { colors_[name] = v; }
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, Vec4 v) { vectors_[name] = v; }
    Vec4 GetVector(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) { textures_[name] = std::move(t); }
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    const std::map<std::string, float>& Floats() const { return floats_; }
    const std::map<std::string, Color>& Colors() const { return colors_; }
    const std::map<std::string, Vec4>& Vectors() const { return vectors_; }
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
    bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
    bool HasProperty(const std::string& name) const;
    bool IsEmpty() const { return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty(); }
    void Clear();

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vec4> vectors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

class Material final : public Asset, public ShaderProperties {
public:
    explicit Material(std::shared_ptr<Shader> shader = Shader::Find("UI/Default"));
    // A copy with its own parameters (an instance for one renderer).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    Color color() const { return HasColor("_Color") ? GetColor("_Color") : Color::White(); }
    void SetColorValue(Color c) { SetColor("_Color", c); }
    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
    const std::set<std::string>& Keywords() const { return keywords_; }

    // {"shader": "UI/Default", "floats": {"_Alpha": 1}, "colors": {"_Color": "#FFFFFF"},
    //  "vectors": {"_UVRect": [0, 0, 1, 1]}, "keywords": ["DefGray"]}
    static std::shared_ptr<Material> FromJson(const nlohmann::ordered_json& j, std::string* error);
    nlohmann::ordered_json ToJson() const;

private:
    std::shared_ptr<Shader> shader_;
    std::set<std::string> keywords_;
};

// Per-renderer parameter overrides of mesh renderers.
class MaterialPropertyBlock final : public ShaderProperties {};

}  // namespace engine
