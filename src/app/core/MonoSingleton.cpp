/*
 * Turns a runtime type into a readable name, with or without its namespace.
 */
#include "app/core/MonoSingleton.h"

namespace lexora::detail {

std::string FullTypeName(const std::type_info& type) { return engine::Demangle(type.name()); }

std::string SimpleTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // For "lexora::GameManager" the last "::" is at 6, so the text from 8 on remains.
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace lexora::detail
