#pragma once
#include <memory>

#include "platform/core/component.h"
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
  // A square render texture for a capture target, for screens whose texture is not authored.
  static std::shared_ptr<Texture> MakeTarget(int size = 256);

 private:
  Routine CaptureFrame();
};

}  // namespace tr
