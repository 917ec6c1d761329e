#pragma once
#include <deque>
#include <memory>

#include "platform/core/component.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/texture.h"
#include "run/color_scheme.h"
#include "run/number_holder.h"

namespace tr {

class Camera;
class MeshRenderer;

// An off-screen rig of a cube and a camera that renders a cube of any level, in the current
// colour theme, into a texture: the HUD's best cube and the win screen's result cube. The
// camera is on for exactly one frame per capture; the texture keeps that frame.
class SpriteCapture : public Component, public INumberHolder {
  TR_COMPONENT(SpriteCapture)
 public:
  AssetRef<ColorScheme> scheme;
  Ref<MeshRenderer> box;
  Ref<GameObject> botPlace;  // a placement point of the rig; nothing reads it
  Ref<Camera> camera;
  bool bigNumber = false;

  void Describe(FieldVisitor& v) override;
  bool BigNumber() const override { return bigNumber; }
  void SetBigNumber(bool value) override { bigNumber = value; }

  void CaptureBox(int degree, std::shared_ptr<Texture> boxTexture);
  void OnEnable() override;
  void OnDisable() override;
  // A square render texture for a capture target, for screens whose texture is not authored.
  static std::shared_ptr<Texture> MakeTarget(int size = 256);

  // Queues a shop picture: the cube of `degree` in the colours of `theme` (none: the scheme's
  // own), shaped as `mesh` (none: the rig's own). The rig takes one picture a frame, in order,
  // and leaves the scheme's theme in force untouched.
  void CaptureItem(int degree, std::shared_ptr<Texture> target, std::shared_ptr<const ColorTheme> theme,
                   AssetRef<Mesh> mesh);
  bool IsCapturingItems() const { return capturingItems; }

 private:
  struct ItemPicture {
    int degree;
    std::shared_ptr<Texture> target;
    std::shared_ptr<const ColorTheme> theme;
    AssetRef<Mesh> mesh;
  };

  Routine CaptureFrame();
  Routine CaptureItems();
  void DressForItem(const ItemPicture& picture);

  // A new colour theme takes the last cube again, so the picture keeps to the theme in force.
  void OnThemeChange();
  void FollowTheme();
  std::shared_ptr<ColorScheme> followed;
  int lastDegree = 0;
  std::shared_ptr<Texture> lastTarget;

  std::deque<ItemPicture> pendingItems;
  AssetRef<Mesh> ownMesh;
  bool capturingItems = false;
};

}  // namespace tr
