// The automation driver's "word" command (word state, word solve).
#pragma once

namespace lexora {

void RegisterWordDriverCommand();

}  // namespace lexora
