/*
 * Records where an object has been and turns that path into a strip of quads facing the viewer.
 * LateUpdate drops expired points from the front and then moves or adds the newest one at the
 * back; BuildMesh reads the live points from back to front and changes none. Points stay in order
 * of birth, so dropping can stop at the first one that is young enough.
 */
#include "platform/render/trail_renderer.h"

#include "platform/core/field_visitor.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace tr {

void TrailRenderer::Describe(FieldVisitor& v) {
  DescribeRenderer(v);
  Field(v, "time", time);
  Field(v, "startWidth", startWidth);
  Field(v, "endWidth", endWidth);
  Field(v, "minVertexDistance", minVertexDistance);
  Field(v, "emitting", emitting);
  Field(v, "colorGradient", colorGradient);
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  // Points left from before a disable would otherwise be joined to the object's new place by one
  // long quad.
  Clear();
}

void TrailRenderer::Clear() {
  points_.clear();
  first_ = 0;
}

void TrailRenderer::DropOldPoints(float now) {
  while (first_ < points_.size() && now - points_[first_].born > time) ++first_;
  // Erasing waits until at least half the buffer is dead: of 10 points, the fifth drop moves the
  // other 5 down. An erase so never moves more points than it frees.
  if (first_ > 0 && first_ * 2 >= points_.size()) {
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
    first_ = 0;
  }
}

void TrailRenderer::LateUpdate() {
  float now = Time::time();
  DropOldPoints(now);
  if (!emitting) return;
  glm::vec3 here = transform().position();
  // The newest point follows the object until it is far enough to leave a new one behind.
  if (count() >= 2 && glm::distance(points_[points_.size() - 2].position, here) < minVertexDistance) {
    // The distance is taken from the point before this one, because this one moves every frame;
    // measured from here, a slow object would never leave a point behind.
    points_.back() = {here, now};
    return;
  }
  points_.push_back({here, now});
}

void TrailRenderer::BuildMesh(const glm::vec3& viewPosition, MeshData& out) const {
  out.vertices.clear();
  out.normals.clear();
  out.uvs.clear();
  out.colors.clear();
  out.triangles.clear();
  const std::size_t n = count();
  if (n < 2) return;
  // Newest point first: t = 0 at the object.
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3& p = point(n - 1 - i).position;
    // At either end the missing neighbour is replaced by the point itself, so the direction comes
    // from one segment instead of two.
    const glm::vec3& prev = point(n - 1 - (i == 0 ? 0 : i - 1)).position;
    const glm::vec3& next = point(n - 1 - (i + 1 < n ? i + 1 : i)).position;
    glm::vec3 along = next - prev;
    // Neighbours on the same spot give no direction, so a fixed one stands in.
    if (glm::dot(along, along) < 1e-12f) along = glm::vec3(0, 0, 1);
    glm::vec3 toView = viewPosition - p;
    glm::vec3 side = glm::cross(along, toView);
    if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, glm::vec3(0, 1, 0));
    side = glm::normalize(side);
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // With widths 0.5 and 0, the middle of the trail (t = 0.5) gets a half width of 0.125.
    float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
    glm::vec4 color = colorGradient.Evaluate(t);
    glm::vec3 normal = glm::normalize(glm::dot(toView, toView) > 0 ? toView : glm::vec3(0, 1, 0));
    out.vertices.push_back(p - side * halfWidth);
    out.vertices.push_back(p + side * halfWidth);
    out.normals.push_back(normal);
    out.normals.push_back(normal);
    out.uvs.push_back({t, 0.0f});
    out.uvs.push_back({t, 1.0f});
    out.colors.push_back(color);
    out.colors.push_back(color);
    if (i + 1 < n) {
      // Point i owns vertices 2i and 2i + 1, so the quad after point 1 is made of triangles 2, 4,
      // 3 and 3, 4, 5.
      auto b = static_cast<std::uint32_t>(2 * i);
      out.triangles.insert(out.triangles.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
    }
  }
}

}  // namespace tr
