/*
 * Numbers engine objects from 1 and clears their shared liveness flag on destruction.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int64_t> gNextId{1};
}

Object::Object() : state_(std::make_shared<detail::ObjectState>()), id_(gNextId++) {}

Object::~Object() { state_->alive = false; }

}  // namespace engine
