#pragma once
#include <memory>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace tr {

// What every drawn thing shares: a material, shared until the first read of material(), which
// gives this renderer its own copy so that a tint set on one never shows on another.
class Renderer : public Component {
 public:
  AssetRef<Material> sharedMaterial;
  bool castShadows = true;

  Material* material();
  void SetSharedMaterial(std::shared_ptr<Material> shared);
  // Gives the renderer this material as its own (no copy is made on the next read).
  void SetMaterial(std::shared_ptr<Material> own);
  bool hasOwnMaterial() const { return ownMaterial_ != nullptr && sharedMaterial.Get() == ownMaterial_; }

  void OnEnable() override;
  void OnDisable() override;
  ~Renderer() override;
  // The renderers that are enabled on active objects, for the render system.
  static const std::vector<Renderer*>& Enabled();

 protected:
  void DescribeRenderer(FieldVisitor& v);

 private:
  const Material* ownMaterial_ = nullptr;
  int enabledSlot_ = -1;  // in its EnabledList
};

}  // namespace tr
