/*
 * Photographs a dressed cube into textures with one box and one camera, in two ways. CaptureBox
 * starts a single picture right away and remembers its level and target, so that a theme change
 * can repeat it. CaptureItem queues pictures that one routine takes in turn, each with its own
 * theme and mesh. Both point the camera at the target and dress the box before switching the
 * camera on until the end of the frame.
 */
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

void SpriteCapture::OnEnable() { FollowTheme(); }

void SpriteCapture::OnDisable() {
  if (followed) followed->onThemeChange.Remove(this, &SpriteCapture::OnThemeChange);
  followed.reset();
}

// Also from a capture: a rig made in code gets its scheme after it was enabled.
void SpriteCapture::FollowTheme() {
  // Subscribes once per scheme. followed holds the scheme actually subscribed to, so the removal
  // reaches it even after the scheme field has changed.
  if (followed == scheme.Shared()) return;
  if (followed) followed->onThemeChange.Remove(this, &SpriteCapture::OnThemeChange);
  followed = scheme.Shared();
  if (followed) followed->onThemeChange.Add(this, &SpriteCapture::OnThemeChange);
}

void SpriteCapture::OnThemeChange() {
  if (lastTarget) CaptureBox(lastDegree, lastTarget);
}

void SpriteCapture::CaptureBox(int degree, std::shared_ptr<Texture> boxTexture) {
  lastDegree = degree;
  // Kept before boxTexture is moved into the camera below.
  lastTarget = boxTexture;
  FollowTheme();
  if (camera) camera->targetTexture = AssetRef<Texture>(std::move(boxTexture));
  if (box) box->gameObject().SetActive(true);
  gameObject().SetActive(true);
  if (box && scheme) scheme->ApplySkin(box.Get(), degree, *this);
  StartRoutine(CaptureFrame());
}

void SpriteCapture::CaptureItem(int degree, std::shared_ptr<Texture> target, std::shared_ptr<const ColorTheme> theme,
                                AssetRef<Mesh> mesh) {
  pendingItems.push_back({degree, std::move(target), std::move(theme), std::move(mesh)});
  // The routine already running will reach the new entry, as it loops until the queue is empty.
  if (capturingItems) return;
  capturingItems = true;
  gameObject().SetActive(true);
  StartRoutine(CaptureItems());
}

// The theme is swapped in for the one dressing only: nothing is told, so the cubes in the run
// keep their colours.
void SpriteCapture::DressForItem(const ItemPicture& picture) {
  if (!box || !scheme) return;
  box->gameObject().SetActive(true);
  // Remembered once, before the first item mesh replaces it; a picture without a mesh then gets
  // this one, not its predecessor's.
  if (!ownMesh) ownMesh = box->mesh;
  box->mesh = picture.mesh ? picture.mesh : ownMesh;
  std::shared_ptr<const ColorTheme> inForce = scheme->theme;
  scheme->theme = picture.theme;
  scheme->ApplySkin(box.Get(), picture.degree, *this);
  scheme->theme = inForce;
}

Routine SpriteCapture::CaptureItems() {
  while (!pendingItems.empty()) {
    ItemPicture picture = std::move(pendingItems.front());
    pendingItems.pop_front();
    if (camera) camera->targetTexture = AssetRef<Texture>(picture.target);
    DressForItem(picture);
    if (camera) camera->gameObject().SetActive(true);
    co_await WaitForEndOfFrame{};
    if (camera) camera->gameObject().SetActive(false);
  }
  // Gives the rig its own mesh back for later CaptureBox calls.
  if (box && ownMesh) box->mesh = ownMesh;
  capturingItems = false;
}

Routine SpriteCapture::CaptureFrame() {
  if (camera) camera->gameObject().SetActive(true);
  co_await WaitForEndOfFrame{};
  if (camera) camera->gameObject().SetActive(false);
}

}  // namespace tr
