// The one helper that reads the player record; kept apart so that the rules kernel (tools, fuzzing)
// builds without the archive.
#include "app/helpers/CommonMethod.h"
#include "minigames/block/CommonMethod.h"

namespace lexora::block {

bool CommonMethod::HasRemoveAD() { return lexora::CommonMethod::HaveRemoveAdsProp(); }

}  // namespace lexora::block
