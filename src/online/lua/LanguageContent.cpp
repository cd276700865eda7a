/*
 * Copies luaPath into the LuaBehaviour that GetComponent finds, and does nothing without one.
 */
#include "online/lua/LanguageContent.h"

#include "online/lua/LuaBehaviour.h"

namespace lexora {

void LanguageImageContent::Reset() {
    if (auto* view = GetComponent<LuaBehaviour>()) view->scriptPath = luaPath;
}

}  // namespace lexora
