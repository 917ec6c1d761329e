/*
 * Describes degreeDelta, the one stored value behind Delta().
 */
#include "level_content/level_changer.h"

#include "platform/core/field_visitor.h"

namespace tr {

void LevelChanger::Describe(FieldVisitor& v) { Field(v, "degreeDelta", degreeDelta); }

}  // namespace tr
