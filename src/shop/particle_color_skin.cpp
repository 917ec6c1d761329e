/*
 * Looks up the chosen item's colour in the list and sets it as the particle system's start colour.
 */
#include "shop/particle_color_skin.h"

#include "platform/render/particle_system.h"

namespace tr {

void ParticleColorSkin::Describe(FieldVisitor& v) {
  Field(v, "items", items);
  Field(v, "particles", particles);
}

void ParticleColorSkin::UpdateSkin(int id) {
  // An id outside the list leaves the present colour alone.
  if (!items || !particles || id < 0 || id >= static_cast<int>(items->Items.size())) return;
  particles->startColor = items->Items[static_cast<std::size_t>(id)].Skin;
}

}  // namespace tr
