#pragma once
#include "persistence/progress_loader.h"
#include "persistence/skin_shop.h"
#include "platform/core/component.h"
#include "shop/item_lists.h"

namespace tr {

class Animator;
class MeshRenderer;

// Shows the chosen cube shape and its spin animation. Item 0 is the standard cube. The mesh
// holder may be the standard cube's own renderer: item 0 then gives it back its first mesh.
class SkinPicker : public Component {
  TR_COMPONENT(SkinPicker)
 public:
  AssetRef<MeshItemList> items;
  Ref<MeshRenderer> meshFilter;
  Ref<GameObject> standart;
  Ref<Animator> animator;  // optional
  AssetRef<AnimationItemList> animations;

  void Describe(FieldVisitor& v) override;
  void Start() override;
  void OnDisable() override;
  void UpdateSkin(int skinId);

 private:
  void ApplyMesh(int skinId);
  void ApplySpin(int skinId);

  ProgressLoader<SkinShop>* shop = nullptr;
  AssetRef<Mesh> standardMesh;
};

}  // namespace tr
