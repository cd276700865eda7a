/*
 * Builds a complete row in one call, moving the by-value texts into its fields.
 */
#include "ui/framework/pages/UISystemConfig.h"

#include <utility>

namespace lexora {

// Arguments follow the column order 0 to 11. Neighbouring bool and int32_t arguments convert
// silently, so a swapped CanBack and Priority would still compile.
UISystemConfig::UISystemConfig(std::string Name, std::string Path, bool CloseOtherPage, bool CanBack, int32_t Priority,
                               int32_t openSound, std::string mainUIButton, float MaskAlpha, bool NeedCache,
                               int32_t LevelID, std::string Path_DE, std::string Path_French)
    : Name(std::move(Name)),
      Path(std::move(Path)),
      CloseOtherPage(CloseOtherPage),
      CanBack(CanBack),
      Priority(Priority),
      openSound(openSound),
      mainUIButton(std::move(mainUIButton)),
      MaskAlpha(MaskAlpha),
      NeedCache(NeedCache),
      LevelID(LevelID),
      Path_DE(std::move(Path_DE)),
      Path_French(std::move(Path_French)) {}

}  // namespace lexora
