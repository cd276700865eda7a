/*
 * Each overload dumps a temporary nlohmann value as compact text, so numeric width leaves no
 * trace: an int64_t 5 and a uint64_t 5 both give 5.
 */
#include "ui/framework/pages/PageParam.h"

#include <nlohmann/json.hpp>

namespace lexora::detail {

// Object keys are kept sorted here, so insertion order cannot make equal objects differ.
std::string PageParamJson(const nlohmann::json& value) { return value.dump(); }
// Read as the unordered form, as the queue always compared them.
std::string PageParamJson(const nlohmann::ordered_json& value) { return nlohmann::json::parse(value.dump()).dump(); }
// Quoted and escaped, so the text 5 differs from the number 5.
std::string PageParamJson(const std::string& value) { return nlohmann::json(value).dump(); }
std::string PageParamJson(bool value) { return nlohmann::json(value).dump(); }
std::string PageParamJson(int64_t value) { return nlohmann::json(value).dump(); }
std::string PageParamJson(uint64_t value) { return nlohmann::json(value).dump(); }
std::string PageParamJson(double value) { return nlohmann::json(value).dump(); }

// The object must be of the type that fill casts it back to.
std::string PageParamJson(void (*fill)(nlohmann::json& out, const void* object), const void* object) {
    nlohmann::json out;
    fill(out, object);
    return out.dump();
}

}  // namespace lexora::detail
