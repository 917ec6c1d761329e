#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"

namespace tr {

struct InstanceCopy {
  std::unique_ptr<GameObject> root;
  std::vector<std::unique_ptr<GameObject>> descendants;  // parents before children
};

// A deep copy of a hierarchy outside the world: objects, transforms and the authored fields
// of every component. References to objects inside the copied hierarchy point to the copies;
// references to anything outside keep pointing out.
InstanceCopy CopyHierarchy(const GameObject& original);

// Copies one component's authored fields into another of the same type, remapping references.
void CopyFields(Component& source, Component& target, const std::unordered_map<const Object*, Object*>& remap);

}  // namespace tr
