#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/material.h"

namespace tr {

// Scene-wide look: the sky material (shader "sky", `_Top` and `_Bottom`) and the ambient light.
// A scene sets them in its file ("settings": {"render": {"skybox": ..., "ambientLight": ...}});
// every scene load puts them back to the scene's values, so a sky set at run time (a hard
// level's) lasts until the next load.
struct RenderSettings {
  static std::shared_ptr<Material>& skybox();
  static glm::vec4& ambientLight();
  static void Reset();
};

}  // namespace tr
