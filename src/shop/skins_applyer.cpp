/*
 * Passes the chosen entry of the colour list to the scheme; a bad id or missing asset changes
 * nothing.
 */
#include "shop/skins_applyer.h"

namespace tr {

void SkinsApplyer::Describe(FieldVisitor& v) {
  Field(v, "scheme", scheme);
  Field(v, "colors", colors);
}

void SkinsApplyer::UpdateSkin(int id) {
  if (!scheme || !colors || id < 0 || id >= static_cast<int>(colors->Items.size())) return;
  scheme->SetTemplate(colors->Items[static_cast<std::size_t>(id)].Skin.Shared());
}

}  // namespace tr
