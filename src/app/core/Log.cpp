/*
 * Forwards each entry unchanged to the engine's Debug call of the matching level and keeps no
 * state; both Exception overloads end in LogException, whichever form the caller holds.
 */
#include "app/core/Log.h"

#include "engine/Debug.h"

namespace lexora {

void Log::Error(std::string_view message) { engine::Debug::LogError(message); }
void Log::Warning(std::string_view message) { engine::Debug::LogWarning(message); }
void Log::Info(std::string_view message) { engine::Debug::Log(message); }
void Log::Debug(std::string_view message) { engine::Debug::LogDebug(message); }

void Log::Exception(const std::exception& exception) { engine::Debug::LogException(exception); }

void Log::Exception(std::exception_ptr exception) { engine::Debug::LogException(exception); }

}  // namespace lexora
