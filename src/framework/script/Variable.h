// Named values set on a view's template and handed to its script.
//
// Data values are the Base64 text of the value's little-endian bytes (bool 1 byte, int 4, float 4,
// colour and vectors their floats in order, strings UTF-8); an empty text gives the type's default
// (false, 0, 0.0, "", white, the zero vector).
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

struct lua_State;

namespace lexora {

enum class VariableType : int {
    Object = 0,
    GameObject = 1,
    Component = 2,
    Boolean = 3,
    Integer = 4,
    Float = 5,
    String = 6,
    Color = 7,
    Vector2 = 8,
    Vector3 = 9,
    Vector4 = 10,
    Curve = 11,
};

struct Variable {
    std::string name;
    VariableType variableType = VariableType::Object;
    engine::Handle<engine::Object> objectValue;
    std::string dataValue;
    std::string attributeType;

    // Pushes the value for a script (colours as {r, g, b, a}, vectors as {x, y[, z[, w]]}; objects as
    // their script handles, curves as nil). Throws std::runtime_error for an unknown type or a data
    // text that is not Base64 of enough bytes.
    void PushValue(lua_State* L) const;
};

struct VariableArray {
    std::vector<Variable> variables;
    const std::vector<Variable>& Variables() const { return variables; }
};

// Base64 text to bytes; throws std::runtime_error on characters outside the alphabet or bad padding.
std::string DecodeBase64(const std::string& text);

}  // namespace lexora
