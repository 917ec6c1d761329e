/*
 * Tracks which renderers are enabled and decides when a renderer stops sharing its material.
 * OnEnable and OnDisable maintain one list that the render system walks, while material() swaps in
 * a private copy on first use.
 */
#include "platform/render/renderer.h"

#include "platform/core/field_visitor.h"

#include <algorithm>

namespace tr {
namespace {
std::vector<Renderer*>& EnabledList() {
  static std::vector<Renderer*> list;
  return list;
}
void Forget(Renderer* renderer) { std::erase(EnabledList(), renderer); }
}  // namespace

// This is the live list, so a caller must not enable, disable or destroy renderers while looping
// over it.
const std::vector<Renderer*>& Renderer::Enabled() { return EnabledList(); }

void Renderer::OnEnable() {
  if (std::find(EnabledList().begin(), EnabledList().end(), this) == EnabledList().end())
    EnabledList().push_back(this);
}

void Renderer::OnDisable() { Forget(this); }

// Destruction without a prior OnDisable would otherwise leave a dangling pointer in the list.
Renderer::~Renderer() { Forget(this); }

Material* Renderer::material() {
  if (!sharedMaterial) return nullptr;
  if (!hasOwnMaterial()) {
    auto copy = std::make_shared<Material>(*sharedMaterial);
    copy->SetPath(sharedMaterial->path() + " (Instance)");
    // The address is taken before the move empties copy; a later match with sharedMaterial marks
    // the material as owned.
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
