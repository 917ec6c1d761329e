#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/gfx/texture.h"

namespace tr {

enum class CameraClearFlags { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

// A perspective camera. With a target texture it draws into that texture instead of the screen;
// Skybox clears to the scene's sky material (RenderSettings::skybox), or to the background when
// there is none.
class Camera : public Component {
  TR_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  AssetRef<Texture> targetTexture;
  float depth = 0.0f;  // cameras draw in rising depth order
  int cullingMask = -1;  // bit per layer

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
  // The first enabled camera on an active object tagged "MainCamera", else the first one.
  static Camera* main();

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // Screen point in pixels, origin bottom left, z the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;

 private:
  int enabledSlot_ = -1;  // in its EnabledList
};

}  // namespace tr
