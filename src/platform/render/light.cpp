#include "platform/render/light.h"

#include "platform/core/field_visitor.h"
#include "platform/render/enabled_list.h"

namespace tr {

void Light::Describe(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "intensity", intensity);
  Field(v, "shadows", shadows);
}

void Light::OnEnable() { EnabledList<Light>::Add(this); }
void Light::OnDisable() { EnabledList<Light>::Remove(this); }
Light::~Light() { EnabledList<Light>::Remove(this); }

}  // namespace tr
