/*
 * Builds view and projection matrices from a camera's transform and fields, projects world points
 * to pixels with them, and picks the main camera. Enabling a camera enters it in the EnabledList
 * that main() searches; disabling or destroying it takes it out.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/transform.h"
#include "platform/core/enabled_list.h"

namespace tr {

void Camera::Describe(FieldVisitor& v) {
  Field(v, "fieldOfView", fieldOfView);
  Field(v, "nearClipPlane", nearClipPlane);
  Field(v, "farClipPlane", farClipPlane);
  Field(v, "clearFlags", clearFlags);
  Field(v, "backgroundColor", backgroundColor);
  Field(v, "targetTexture", targetTexture);
  Field(v, "depth", depth);
  Field(v, "cullingMask", cullingMask);
}

void Camera::OnEnable() { EnabledList<Camera>::Add(this, enabledSlot_); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(this, enabledSlot_); }
Camera::~Camera() { EnabledList<Camera>::Remove(this, enabledSlot_); }

Camera* Camera::main() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  static std::vector<Camera*> cameras;
  EnabledList<Camera>::Of(engine, cameras);
  Camera* first = nullptr;
  for (Camera* camera : cameras) {
    if (!camera->enabled()) continue;
    // A tagged camera wins at once, even when an untagged one is already held as the fallback.
    if (camera->CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  glm::vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
  glm::vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix() * glm::vec4(world, 1.0f);
  // Here w is the distance along the camera's forward axis: zero in the camera's own plane and
  // negative behind it, where x and y come out mirrored. An ndc.x of 0.5 on an 800-pixel width
  // gives 600.
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, clip.w};
}

}  // namespace tr
