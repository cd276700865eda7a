/*
 * Requests set a shared static flag; the homepage variant passes one on only while its own flag is
 * set, then clears that flag.
 */
#include "ui/framework/widgets/BlurMask.h"

#include "engine/Debug.h"

namespace lexora {

void BlurMask::RenewBlur(const std::string& debugStr) {
    engine::Debug::Log("[Blur] renew: " + debugStr);
    NeedRenew = true;
}

void BlurMask::RenewInHomepage(const std::string& debugStr) {
    if (!NeedRenewInHomepage) return;
    RenewBlur(debugStr);
    NeedRenewInHomepage = false;
}

}  // namespace lexora
