#include "word/WordRegistration.h"

#include <memory>

#include "word/WordDriverCommand.h"
#include "word/WordGameData.h"
#include "word/WordGameService.h"

namespace lexora {

void RegisterWord() {
    WordGameData::Install();
    WordGameApi::Install(std::make_shared<WordGameService>());
    RegisterWordDriverCommand();
}

}  // namespace lexora
