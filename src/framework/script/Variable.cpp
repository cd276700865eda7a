/*
 * Decodes template values from Base64 and pushes them onto a Lua stack. PushValue switches on the
 * type: object types become script handles, and data types go through DecodeBase64 and then
 * ReadLE, which rebuilds a number from its little-endian bytes. PushFloats serves colours and
 * vectors alike, giving a table with one named field per float.
 */
#include "framework/script/Variable.h"

#include <lua.hpp>

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/script/ScriptNode.h"
#include "framework/script/ScriptObject.h"

namespace lexora {

namespace {

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The little-endian value of the first bytes.
template <class T>
T ReadLE(const std::string& bytes, size_t offset, const Variable& v) {
    // Extra bytes are ignored, too few throw; the variable's name in the text tells which template
    // value is at fault.
    if (bytes.size() < offset + sizeof(T)) throw std::runtime_error("variable '" + v.name + "': too few bytes in its value");
    uint8_t raw[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) raw[i] = static_cast<uint8_t>(bytes[offset + i]);
    uint32_t bits = 0;
    // The bytes 2C 01 00 00 give 0x2C | 0x01 << 8 = 300 on a machine of either byte order. The
    // 32-bit accumulator limits T to four bytes.
    for (size_t i = 0; i < sizeof(T); ++i) bits |= uint32_t(raw[i]) << (8 * i);
    T value;
    if constexpr (sizeof(T) == 1) {
        value = static_cast<T>(raw[0]);
    } else {
        // Copies the bit pattern without a numeric conversion, so 0x3F800000 becomes the float
        // 1.0.
        std::memcpy(&value, &bits, sizeof(T));
    }
    return value;
}

void PushFloats(lua_State* L, const Variable& v, const char* const* names, int count, float fallback) {
    const std::string bytes = v.dataValue.empty() ? std::string() : DecodeBase64(v.dataValue);
    float values[4];
    // Empty data gives each component the fallback. Otherwise all count floats must be present, so
    // a Vector3 needs 12 bytes. At most four fit in values.
    for (int i = 0; i < count; ++i) values[i] = bytes.empty() ? fallback : ReadLE<float>(bytes, size_t(i) * 4, v);
    lua_createtable(L, 0, count);
    for (int i = 0; i < count; ++i) {
        lua_pushnumber(L, values[i]);
        lua_setfield(L, -2, names[i]);
    }
}

}  // namespace

std::string DecodeBase64(const std::string& text) {
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        const int d = Base64Digit(c);
        // A digit after the first '=' is refused too, so padding can stand just at the end.
        if (d < 0 || padding > 0) throw std::runtime_error("not Base64: " + text);
        buffer = (buffer << 6) | uint32_t(d);
        bits += 6;
        // With "AQ==", A adds 0 and Q adds 16, which makes 12 bits. The top 8 are output as 16 >>
        // 4 = 1, and the 4 left over are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Padding may be left out altogether, so "AQ" decodes like "AQ=="; once present, it must fill
    // the text to a multiple of four.
    if (padding > 2 || (text.size() % 4 != 0 && padding > 0)) throw std::runtime_error("not Base64: " + text);
    return out;
}

void Variable::PushValue(lua_State* L) const {
    static const char* const kColor[] = {"r", "g", "b", "a"};
    static const char* const kVector[] = {"x", "y", "z", "w"};
    switch (variableType) {
        case VariableType::Object:
        case VariableType::GameObject:
        case VariableType::Component: {
            engine::Object* object = objectValue.Get();
            if (auto* node = dynamic_cast<engine::GameObject*>(object)) {
                // Tested before Component because a class such as UIDragHelper is both; the other
                // order would push its game object instead of the object itself.
                ScriptNode::Push(L, node);
            } else if (auto* scripted = dynamic_cast<ScriptObject*>(object)) {
                ScriptObject::Push(L, scripted);
            } else if (auto* component = dynamic_cast<engine::Component*>(object)) {
                ScriptNode::Push(L, component->gameObject());
            } else {
                lua_pushnil(L);
            }
            return;
        }
        case VariableType::Boolean: {
            const std::string bytes = DecodeBase64(dataValue);
            lua_pushboolean(L, !bytes.empty() && ReadLE<uint8_t>(bytes, 0, *this) != 0);
            return;
        }
        case VariableType::Integer: {
            const std::string bytes = DecodeBase64(dataValue);
            lua_pushinteger(L, bytes.empty() ? 0 : ReadLE<int32_t>(bytes, 0, *this));
            return;
        }
        case VariableType::Float: {
            const std::string bytes = DecodeBase64(dataValue);
            lua_pushnumber(L, bytes.empty() ? 0.0f : ReadLE<float>(bytes, 0, *this));
            return;
        }
        case VariableType::String: {
            const std::string bytes = DecodeBase64(dataValue);
            lua_pushlstring(L, bytes.data(), bytes.size());
            return;
        }
        case VariableType::Color:
            PushFloats(L, *this, kColor, 4, 1.0f);
            return;
        case VariableType::Vector2:
        case VariableType::Vector3:
        case VariableType::Vector4:
            // Counts on the vector types having consecutive numbers: Vector3 gives 2 + (9 - 8) = 3
            // components.
            PushFloats(L, *this, kVector, 2 + (static_cast<int>(variableType) - static_cast<int>(VariableType::Vector2)), 0.0f);
            return;
        case VariableType::Curve:
            lua_pushnil(L);
            return;
    }
    // Reached for numbers outside the enum, which LoadVariables lets in through its cast.
    throw std::runtime_error("variable '" + name + "': unknown type " + std::to_string(static_cast<int>(variableType)));
}

}  // namespace lexora
