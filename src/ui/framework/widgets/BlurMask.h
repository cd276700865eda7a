// Flags asking for the blurred backdrop to be renewed. Nothing draws a blurred backdrop yet, so the
// flags are only kept (and the requests logged) for the run.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace lexora {

class BlurMask {
public:
    static inline std::shared_ptr<engine::Texture2D> RT;
    static inline bool NeedRenewInHomepage = false;
    static inline bool NeedRenew = false;

    static void RenewBlur(const std::string& debugStr);
    static void RenewInGame(const std::string& debugStr) { RenewBlur(debugStr); }
    static void RenewInHomepage(const std::string& debugStr);
};

}  // namespace lexora
