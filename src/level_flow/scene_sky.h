#pragma once
#include <glm/glm.hpp>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace tr {

// The scene's sky and ambient light, installed when the scene comes to life. A level that
// brings its own sky (a hard level) replaces it afterwards.
class SceneSky : public Component {
  TR_COMPONENT(SceneSky)

 public:
  AssetRef<Material> sky;
  glm::vec4 ambientLight{0.45f, 0.47f, 0.52f, 1.0f};

  void Describe(FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace tr
