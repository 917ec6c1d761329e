/*
 * Hands the chunk's path, cube markers and helper gate to a field visitor under fixed names.
 */
#include "level_content/level_chunk.h"

#include "level_content/box_prototype.h"
#include "level_content/level_helper.h"
#include "platform/core/field_visitor.h"

namespace tr {

void LevelChunk::Describe(FieldVisitor& v) {
  Field(v, "path", path);
  Field(v, "boxes", boxes);
  Field(v, "helper", helper);
}

}  // namespace tr
