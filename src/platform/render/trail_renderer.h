#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/mesh_data.h"
#include "platform/render/gradient.h"
#include "platform/render/renderer.h"

namespace tr {

// A ribbon over the object's recent positions: each point lives `time` seconds; the width runs
// from startWidth at the object to endWidth at the tail, the colour along colorGradient
// (0 at the object, 1 at the tail).
class TrailRenderer : public Renderer {
  TR_COMPONENT(TrailRenderer)
 public:
  float time = 0.5f;
  float startWidth = 0.5f;
  float endWidth = 0.0f;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  Gradient colorGradient;

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;

  void Clear();
  int positionCount() const { return static_cast<int>(count()); }
  glm::vec3 GetPosition(int index) const { return point(static_cast<std::size_t>(index)).position; }
  // The ribbon facing a viewer at viewPosition; empty with fewer than two points.
  void BuildMesh(const glm::vec3& viewPosition, MeshData& out) const;

 private:
  struct Point {
    glm::vec3 position;
    float born;
  };
  void DropOldPoints(float now);
  std::size_t count() const { return points_.size() - first_; }
  const Point& point(std::size_t i) const { return points_[first_ + i]; }
  // Oldest first from first_; dropped points are skipped and moved out in batches, so that
  // a running trail reuses its buffer instead of allocating.
  std::vector<Point> points_;
  std::size_t first_ = 0;
};

}  // namespace tr
