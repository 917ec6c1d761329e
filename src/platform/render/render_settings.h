#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/material.h"

namespace tr {

// Scene-wide look: the sky material (shader "sky", `_Top` and `_Bottom`) and the ambient light.
struct RenderSettings {
  static std::shared_ptr<Material>& skybox();
  static glm::vec4& ambientLight();
  static void Reset();
};

}  // namespace tr
