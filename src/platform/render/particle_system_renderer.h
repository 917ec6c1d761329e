#pragma once
#include <glm/glm.hpp>

#include "platform/math/mesh_data.h"
#include "platform/render/renderer.h"

namespace tr {

// Draws the particles of the ParticleSystem on the same object as quads facing the camera,
// tinted by each particle's colour; its material is dressed like any other renderer's.
class ParticleSystemRenderer : public Renderer {
  TR_COMPONENT(ParticleSystemRenderer)
 public:
  ParticleSystemRenderer() { castShadows = false; }
  void Describe(FieldVisitor& v) override { DescribeRenderer(v); }
  void BuildMesh(const glm::vec3& cameraRight, const glm::vec3& cameraUp, MeshData& out) const;
};

}  // namespace tr
