#pragma once
#include <glm/glm.hpp>

#include "platform/anim/animation_clip.h"
#include "platform/gfx/mesh.h"
#include "platform/render/material.h"
#include "run/color_scheme.h"
#include "shop/shop_item.h"

namespace tr {

// A colour theme for the cubes.
class ColorItems : public ItemList<AssetRef<ColorTheme>> {
  TR_ASSET(ColorItems)
};

// An alternative cube mesh; item 0 stands for the standard cube.
class MeshItemList : public ItemList<AssetRef<Mesh>> {
  TR_ASSET(MeshItemList)
};

// The spin animation that goes with the mesh of the same index.
class AnimationItemList : public ItemList<AssetRef<AnimationClip>> {
  TR_ASSET(AnimationItemList)
};

// A background: a sky material, or none for the plain colour.
struct Theme {
  AssetRef<Material> skybox;
  void Describe(FieldVisitor& v) { Field(v, "skybox", skybox); }
};

class ThemesList : public ItemList<Theme> {
  TR_ASSET(ThemesList)
};

// A particle start colour.
class ColorItemList : public ItemList<glm::vec4> {
  TR_ASSET(ColorItemList)
};

}  // namespace tr
