#include "app/helpers/LocalLanguage.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/IConfigDatabase.h"

namespace lexora {

std::string LocalLanguage::Item(int id) const {
    std::optional<std::string> text = ConfigDatabase::Current().LanguageText(id);
    if (!text) return "";
    return CommonMethod::ReplaceAll(CommonMethod::ReplaceAll(*text, "\\r", "\r"), "\\n", "\n");
}

std::string LocalLanguage::GetLevelName(int pLevelID) const {
    return ConfigDatabase::Current().LevelName(pLevelID).value_or("");
}

}  // namespace lexora
