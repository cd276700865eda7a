/*
 * Its wait finishes at once, without giving up a frame.
 */
#include "online/IFixManager.h"

namespace lexora {

engine::Routine IFixManager::WattingInit() { co_return; }

}  // namespace lexora
