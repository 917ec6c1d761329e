/*
 * Dresses a cube in the chosen shape and its spin animation. Start finds the shop record named by
 * the mesh list, applies its current item and then subscribes, so that later changes arrive
 * through UpdateSkin until OnDisable. Mesh and spin are applied independently, each from its own
 * list, and an id outside a list leaves that part as it was.
 */
#include "shop/skin_picker.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "level_flow/game_context.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_override_controller.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"

namespace tr {
namespace {

bool IsSpin(const std::string& name) {
  // Matches the whole name in any case: Spin and SPIN pass, spin2 does not. Sizes are compared
  // first so that std::equal stays within spin.
  static constexpr std::string_view spin = "spin";
  return name.size() == spin.size() && std::equal(name.begin(), name.end(), spin.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

}  // namespace

void SkinPicker::Describe(FieldVisitor& v) {
  Field(v, "items", items);
  Field(v, "meshFilter", meshFilter);
  Field(v, "standart", standart);
  Field(v, "animator", animator);
  Field(v, "animations", animations);
}

void SkinPicker::Start() {
  // Taken before UpdateSkin can overwrite it; item 0 restores this mesh when the holder is the
  // standard cube itself.
  if (meshFilter) standardMesh = meshFilter->mesh;
  GameContext* context = GameContext::instance();
  if (!context || !items) {
    Log::Info(gameObject().name() + ": no game context or no mesh list, the chosen cube is not shown");
    return;
  }
  shop = &context->GetShop(items->ShopName);
  UpdateSkin(shop->Data().current);
  shop->Data().OnSkinChanged.Add(this, &SkinPicker::UpdateSkin);
}

void SkinPicker::OnDisable() {
  if (shop) shop->Data().OnSkinChanged.Remove(this, &SkinPicker::UpdateSkin);
}

void SkinPicker::UpdateSkin(int skinId) {
  ApplyMesh(skinId);
  ApplySpin(skinId);
}

void SkinPicker::ApplyMesh(int skinId) {
  bool shared = meshFilter && standart && &meshFilter->gameObject() == standart.Get();
  if (skinId != 0) {
    if (!items || skinId < 0 || skinId >= static_cast<int>(items->Items.size())) return;
    // When both are the same object, hiding standart would hide the mesh holder with it.
    if (standart && !shared) standart->SetActive(false);
    if (meshFilter) {
      meshFilter->gameObject().SetActive(true);
      meshFilter->mesh = items->Items[static_cast<std::size_t>(skinId)].Skin;
    }
    return;
  }
  if (standart) standart->SetActive(true);
  if (shared)
    meshFilter->mesh = standardMesh;
  else if (meshFilter)
    meshFilter->gameObject().SetActive(false);
}

void SkinPicker::ApplySpin(int skinId) {
  // Item 0 is not special here: it takes the first clip of the list like any other id.
  if (!animator || !animations || skinId < 0 || skinId >= static_cast<int>(animations->Items.size())) return;
  // Before its first update the animator has not yet taken up its authored controller.
  std::shared_ptr<RuntimeAnimatorController> current = animator->runtimeAnimatorController();
  if (!current) current = animator->controller.Shared();
  if (!current) return;
  // Each choice overrides the cube's own controller, not the previous choice's override.
  if (auto* previous = dynamic_cast<AnimatorOverrideController*>(current.get()))
    if (previous->runtimeAnimatorController()) current = previous->runtimeAnimatorController();
  auto skin = std::make_shared<AnimatorOverrideController>(current);
  std::vector<AnimatorOverrideController::ClipPair> overrides = skin->GetOverrides();
  // Only the spin clip is swapped; the other pairs go back as GetOverrides returned them.
  for (auto& pair : overrides)
    if (pair.first && IsSpin(pair.first->name())) pair.second = animations->Items[static_cast<std::size_t>(skinId)].Skin.Shared();
  skin->ApplyOverrides(overrides);
  animator->SetController(skin);
}

}  // namespace tr
