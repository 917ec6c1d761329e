#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"

namespace tr {

class Box;

// A marker in a chunk where the generator spawns a cube, or a pair of cubes side by side.
class BoxPrototype : public Component {
  TR_COMPONENT(BoxPrototype)

 public:
  static constexpr float MAX_OFFSET = 1.9f;

  bool absoluteDegree = false;
  int offset = 0;
  float split = 0;
  bool customCount = false;
  int customCountOffset = 0;

  void Describe(FieldVisitor& v) override;

  // The cube level for a chunk that starts at baseDegree.
  int GetValue(int baseDegree) const;
  bool IsSplit() const { return split > 0.5f; }
  // A pair of level value - 1 at -/+ split along the prototype's right, or one cube of the
  // value; levels are kept within 1..30.
  std::vector<Box*> Spawn(const Template& boxPrefab, int baseDegree);
};

}  // namespace tr
