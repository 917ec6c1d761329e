/*
 * Keeps each light in the shared list of enabled lights that the render system searches.
 */
#include "platform/render/light.h"

#include "platform/core/field_visitor.h"
#include "platform/core/enabled_list.h"

namespace tr {

void Light::Describe(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "intensity", intensity);
  Field(v, "shadows", shadows);
}

void Light::OnEnable() { EnabledList<Light>::Add(this, enabledSlot_); }
void Light::OnDisable() { EnabledList<Light>::Remove(this, enabledSlot_); }
// Otherwise a light destroyed while still listed would leave a dangling pointer.
Light::~Light() { EnabledList<Light>::Remove(this, enabledSlot_); }

}  // namespace tr
