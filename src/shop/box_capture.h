#pragma once
#include "platform/core/component.h"
#include "run/color_scheme.h"
#include "run/number_holder.h"

namespace tr {

class Camera;
class Image;
class MeshRenderer;

// A simpler rig that only dresses its cube for a level (nothing in the game calls it).
class BoxCapture : public Component, public INumberHolder {
  TR_COMPONENT(BoxCapture)
 public:
  AssetRef<ColorScheme> scheme;
  Ref<MeshRenderer> box;
  Ref<Camera> camera;  // not driven by its operations
  Ref<Image> sprite;   // nothing reads it
  bool bigNumber = false;

  void Describe(FieldVisitor& v) override;
  bool BigNumber() const override { return bigNumber; }
  void SetBigNumber(bool value) override { bigNumber = value; }

  void Capture(int degree);
};

}  // namespace tr
