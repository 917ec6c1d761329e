#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"

namespace tr {

// Builds the objects that a scene or template file describes, outside the world:
//   {"objects": [{"id": 1, "name": "Player", "tag": "", "layer": 0, "active": true,
//                 "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//                 "components": [{"type": "Player", "enabled": true, "maxOffset": 2}],
//                 "children": [...]},
//                {"template": "templates/cube.json", "id": 2, "name": "Cube", "position": [...],
//                 "components": {"Box": {"level": 3}, "Body:MeshRenderer": {...}}}]}
// A field refers to another object by its id, to something below it by "id/child/path", and
// to a template by its path. Objects come out parents first.
class HierarchyLoader {
 public:
  struct Result {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::string error;  // one line naming the file, the object and the field
    bool ok() const { return error.empty(); }
  };

  static Result LoadFile(std::string_view assetPath);
  static Result Load(const nlohmann::json& document, const std::string& fileForErrors);
};

}  // namespace tr
