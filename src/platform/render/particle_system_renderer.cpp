/*
 * Turns the live particles into one mesh of camera-facing quads, rebuilt from nothing on each
 * call. Positions are already in world space, so the mesh needs no object transform on top.
 */
#include "platform/render/particle_system_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace tr {

void ParticleSystemRenderer::BuildMesh(const glm::vec3& cameraRight, const glm::vec3& cameraUp, MeshData& out) const {
  // Clearing comes before the lookup, so an object without a ParticleSystem yields an empty mesh,
  // not the previous one.
  out.vertices.clear();
  out.normals.clear();
  out.uvs.clear();
  out.colors.clear();
  out.triangles.clear();
  const ParticleSystem* system = GetComponent<ParticleSystem>();
  if (!system) return;
  glm::vec3 normal = glm::normalize(glm::cross(cameraUp, cameraRight));  // towards the camera
  for (const Particle& p : system->particles()) {
    glm::vec4 color = p.color;
    // Simulate removes particles whose age reaches their lifetime, so the factor stays above 0; at
    // a quarter of its life a particle keeps 0.75 of its alpha.
    if (system->fadeOut) color.a *= 1.0f - p.age / p.lifetime;
    glm::vec3 r = cameraRight * (0.5f * p.size);
    glm::vec3 u = cameraUp * (0.5f * p.size);
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    // Bottom left, top left, top right, bottom right: clockwise for the camera.
    out.vertices.insert(out.vertices.end(), {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
    out.uvs.insert(out.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    for (int i = 0; i < 4; ++i) {
      out.normals.push_back(normal);
      out.colors.push_back(color);
    }
    out.triangles.insert(out.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace tr
