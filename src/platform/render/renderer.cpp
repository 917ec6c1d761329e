/*
 * Keeps enabled renderers in a shared list and decides whether a renderer's material is shared or
 * its own. Ownership is a pointer comparison: the material counts as own only while sharedMaterial
 * still holds the one noted in ownMaterial_, so assigning sharedMaterial directly ends it too.
 */
#include "platform/render/renderer.h"

#include "platform/core/enabled_list.h"
#include "platform/core/field_visitor.h"

namespace tr {

const std::vector<Renderer*>& Renderer::Enabled() { return EnabledList<Renderer>::All(); }

void Renderer::OnEnable() { EnabledList<Renderer>::Add(this, enabledSlot_); }
void Renderer::OnDisable() { EnabledList<Renderer>::Remove(this, enabledSlot_); }
// Covers a renderer destroyed while still enabled, whose pointer would otherwise stay in the list.
Renderer::~Renderer() { EnabledList<Renderer>::Remove(this, enabledSlot_); }

Material* Renderer::material() {
  if (!sharedMaterial) return nullptr;
  if (!hasOwnMaterial()) {
    auto copy = std::make_shared<Material>(*sharedMaterial);
    copy->SetPath(sharedMaterial->path() + " (Instance)");
    // Noted before the move below empties copy.
    ownMaterial_ = copy.get();
    sharedMaterial = AssetRef<Material>(std::move(copy));
  }
  return sharedMaterial.Get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
  sharedMaterial = AssetRef<Material>(std::move(shared));
  ownMaterial_ = nullptr;
}

void Renderer::SetMaterial(std::shared_ptr<Material> own) {
  sharedMaterial = AssetRef<Material>(std::move(own));
  ownMaterial_ = sharedMaterial.Get();
}

void Renderer::DescribeRenderer(FieldVisitor& v) {
  Field(v, "material", sharedMaterial);
  Field(v, "castShadows", castShadows);
}

}  // namespace tr
