/*
 * Gives each object an id, counted up from 1, and a shared life record whose flag the destructor
 * clears, so that handles outliving the object test as absent.
 */
#include "platform/core/object.h"

namespace tr {
namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(nextInstanceId++) {}

Object::~Object() { life_->alive = false; }

void RefBase::ThrowMissing(const char* typeName) {
  throw MissingObjectError("The object of type " + std::string(typeName) + " has been destroyed or was never set");
}

}  // namespace tr
