/*
 * Exposes a path piece's prefab and length to a field visitor by name.
 */
#include "level_content/path_stage.h"

#include "platform/core/field_visitor.h"

namespace tr {

void PathStage::Describe(FieldVisitor& v) {
  Field(v, "prefab", prefab);
  Field(v, "length", length);
}

}  // namespace tr
