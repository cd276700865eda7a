/*
 * Builds the readable signature texts that the event router puts in its exception messages, and
 * hands out the serials that tell lambda callbacks apart. SignatureOf passes in names already made
 * by TypeDisplayName; the type list, not the text, decides whether two signatures match.
 */
#include "app/core/Callback.h"

#include <atomic>
#include <cctype>

#include "engine/Debug.h"

namespace lexora::detail {

namespace {

// lexora::PageBase* becomes PageBase*: a word is dropped only when :: follows it directly.
std::string StripNamespaces(const std::string& name) {
    std::string out;
    size_t i = 0;
    while (i < name.size()) {
        size_t j = i;
        while (j < name.size() && (std::isalnum(static_cast<unsigned char>(name[j])) || name[j] == '_')) ++j;
        if (j > i && name.compare(j, 2, "::") == 0) {
            i = j + 2;  // drop "word::"
            continue;
        }
        // A character outside words leaves j at i; without this step the loop would never advance.
        if (j == i) ++j;
        out.append(name, i, j - i);
        i = j;
    }
    return out;
}

}  // namespace

std::string TypeDisplayName(const std::type_info& type, bool full) {
    if (type == typeid(int32_t)) return "int";
    if (type == typeid(int64_t)) return "long";
    if (type == typeid(bool)) return "bool";
    if (type == typeid(float)) return "float";
    if (type == typeid(double)) return "double";
    if (type == typeid(std::string)) return full ? "std::string" : "string";
    std::string name = engine::Demangle(type.name());
    return full ? name : StripNamespaces(name);
}

SignatureInfo MakeSignature(std::vector<std::type_index> types, std::vector<std::string> shortNames,
                            std::vector<std::string> fullNames) {
    auto join = [](const std::vector<std::string>& parts) {
        std::string s;
        for (size_t i = 0; i < parts.size(); ++i) s += (i ? ", " : "") + parts[i];
        return s;
    };
    SignatureInfo info;
    info.types = std::move(types);
    info.shortName = shortNames.empty() ? "Callback" : "Callback<" + join(shortNames) + ">";
    info.fullName = fullNames.empty() ? "lexora::Callback" : "lexora::Callback<" + join(fullNames) + ">";
    return info;
}

uint64_t NextCallbackSerial() {
    // Starts at 1 because callbacks made from functions and methods keep serial 0.
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace lexora::detail
