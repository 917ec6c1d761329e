#pragma once
#include "level_content/level.h"
#include "platform/core/asset.h"
#include "platform/core/template.h"

namespace tr {

class FieldVisitor;

// A hard level and the raw index of the normal level after which it is offered.
struct HardLevel {
  int levelNumber = 0;
  TemplateRef<Level> level;  // may be empty: no hard level

  void Describe(FieldVisitor& v);
};

}  // namespace tr
