/*
 * Copies the image node's script path into its sibling LuaBehaviour, if any.
 */
#include "framework/script/LanguageContent.h"

#include "framework/script/LuaBehaviour.h"

namespace lexora {

void LanguageImageContent::Reset() {
    if (auto* view = GetComponent<LuaBehaviour>()) view->scriptPath = luaPath;
}

}  // namespace lexora
