#include "app/helpers/LocalLanguage.h"

#include "app/helpers/IConfigDatabase.h"

namespace lexora {

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

}  // namespace

std::string LocalLanguage::Item(int id) const {
    std::optional<std::string> text = ConfigDatabase::Current().LanguageText(id);
    if (!text) return "";
    return ReplaceAll(ReplaceAll(*text, "\\r", "\r"), "\\n", "\n");
}

std::string LocalLanguage::GetLevelName(int pLevelID) const {
    return ConfigDatabase::Current().LevelName(pLevelID).value_or("");
}

}  // namespace lexora
