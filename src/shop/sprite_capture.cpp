#include "shop/sprite_capture.h"

#include "platform/core/field_visitor.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "run/color_scheme.h"

namespace tr {

void SpriteCapture::Describe(FieldVisitor& v) {
  Field(v, "scheme", scheme);
  Field(v, "box", box);
  Field(v, "botPlace", botPlace);
  Field(v, "camera", camera);
  Field(v, "bigNumber", bigNumber);
}

std::shared_ptr<Texture> SpriteCapture::MakeTarget(int size) {
  auto texture = std::make_shared<Texture>();
  texture->width = size;
  texture->height = size;
  texture->isRenderTarget = true;
  texture->wrap = TextureWrap::Clamp;
  return texture;
}

void SpriteCapture::CaptureBox(int degree, std::shared_ptr<Texture> boxTexture) {
  if (camera) camera->targetTexture = AssetRef<Texture>(std::move(boxTexture));
  if (box) box->gameObject().SetActive(true);
  gameObject().SetActive(true);
  if (box && scheme) scheme->ApplySkin(box.Get(), degree, *this);
  StartRoutine(CaptureFrame());
}

Routine SpriteCapture::CaptureFrame() {
  if (camera) camera->gameObject().SetActive(true);
  co_await WaitForEndOfFrame{};
  if (camera) camera->gameObject().SetActive(false);
}

}  // namespace tr
