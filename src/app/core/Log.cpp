#include "app/core/Log.h"

#include "engine/Debug.h"

namespace lexora {

void Log::Error(std::string_view message) { engine::Debug::LogError(message); }

void Log::Exception(const std::exception& exception) { engine::Debug::LogException(exception); }

void Log::Exception(std::exception_ptr exception) { engine::Debug::LogException(exception); }

}  // namespace lexora
