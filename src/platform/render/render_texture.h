#pragma once
#include <string>

#include "platform/gfx/texture.h"

namespace tr {

class FieldVisitor;

// A texture that a camera draws into instead of the screen, authored so that a camera rig
// in a scene can name its target:
//   {"type": "RenderTexture", "width": 256, "height": 256, "format": "ARGB32"}
// The renderer gives it 8-bit RGBA colour ("ARGB32", the one format it draws into) and a
// 24-bit depth buffer; it clamps at its edges.
class RenderTexture : public Texture {
  TR_ASSET(RenderTexture)
 public:
  static constexpr int kMaxSize = 4096;

  RenderTexture();
  RenderTexture(int width, int height);

  std::string format = "ARGB32";

  void Describe(FieldVisitor& v) override;
  bool OnLoaded(std::string* error) override;
};

}  // namespace tr
