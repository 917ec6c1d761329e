/*
 * Hands the light's colour, intensity and shadow switch to a field visitor.
 */
#include "platform/render/light.h"

#include "platform/core/field_visitor.h"

namespace tr {

void Light::Describe(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "intensity", intensity);
  Field(v, "shadows", shadows);
}

}  // namespace tr
