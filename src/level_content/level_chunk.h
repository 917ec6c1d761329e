#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/paths/path_creator.h"

namespace tr {

class BoxPrototype;
class LevelHelper;

// A road piece the generator strings behind a level: its path (starting at the chunk's own
// origin, heading +z), the cube markers in the order the road meets them and an optional
// helper gate, held switched off.
class LevelChunk : public Component {
  TR_COMPONENT(LevelChunk)

 public:
  Ref<PathCreator> path;
  std::vector<Ref<BoxPrototype>> boxes;
  Ref<LevelHelper> helper;

  PathCreator* Path() const { return path.Get(); }
  void Describe(FieldVisitor& v) override;
};

}  // namespace tr
