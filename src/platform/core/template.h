#pragma once
#include <memory>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/game_object.h"

namespace tr {

// A hierarchy kept outside the world as the source of copies (a cube, the player, a chunk).
class Template : public Asset {
  TR_ASSET(Template)
 public:
  std::vector<std::unique_ptr<GameObject>> objects;  // the root first
  GameObject* root() const { return objects.empty() ? nullptr : objects.front().get(); }
};

}  // namespace tr
