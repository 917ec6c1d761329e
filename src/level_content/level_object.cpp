/*
 * Describes a placed object's split flag, offset and type to a field visitor.
 */
#include "level_content/level_object.h"

#include "platform/core/field_visitor.h"

namespace tr {

void LevelObject::Describe(FieldVisitor& v) {
  Field(v, "split", split);
  Field(v, "offset", offset);
  Field(v, "type", type);
}

}  // namespace tr
