#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/paths/bezier_path.h"
#include "platform/paths/vertex_path.h"

namespace tr {

// A Bezier path on a game object. The anchors are authored in the object's local space;
// path() is the sampled path in world space, resampled when the object's world transform or
// the path changes.
class PathCreator : public Component {
  TR_COMPONENT(PathCreator)

 public:
  // Authored fields. Handles are offsets from their anchor; when both lists match the anchors
  // in size the path uses them, otherwise the handles are smooth and automatic.
  std::vector<glm::vec3> anchors;
  std::vector<glm::vec3> handlesIn;
  std::vector<glm::vec3> handlesOut;
  bool isClosed = false;
  bool flat = false;  // lies in the local ground plane (y = 0)
  glm::vec3 globalUp{0, 1, 0};

  void Describe(FieldVisitor& v) override;

  // The editable path in local space. Call NotifyPathChanged after editing it.
  BezierPath& bezierPath();
  const BezierPath& bezierPath() const;
  void SetBezierPath(const BezierPath& path);
  void NotifyPathChanged();

  // The sampled path in world space. Throws std::logic_error when fewer than two anchors are
  // set, std::invalid_argument for a path of no length.
  const VertexPath& path() const;

  // Raised after the path's shape changed (not for transform moves).
  Action pathUpdated;

 private:
  BezierPath BuildFromFields() const;
  void EnsureBezier() const;

  mutable std::optional<BezierPath> bezier_;
  mutable std::optional<VertexPath> vertexPath_;
  mutable glm::mat4 sampledWith_{0.0f};
  mutable std::uint64_t sampledRevision_ = 0;
  std::uint64_t revision_ = 1;
};

}  // namespace tr
