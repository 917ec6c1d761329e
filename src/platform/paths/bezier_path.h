#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/paths/path_space.h"

namespace tr {

// An editable path of cubic Bezier segments.
// Points are laid out anchor, control, control, anchor, ...; a closed path adds the two
// controls of the segment from the last anchor back to the first.
class BezierPath {
 public:
  enum class ControlMode { Automatic, Free };

  // Anchors with automatic smooth handles. Needs at least two anchors.
  explicit BezierPath(const std::vector<glm::vec3>& anchors, bool isClosed = false,
                      PathSpace space = PathSpace::Xyz);

  struct Anchor {
    glm::vec3 position;
    glm::vec3 handleIn;   // offset from position towards the previous anchor
    glm::vec3 handleOut;  // offset from position towards the next anchor
  };
  // Anchors with explicit handles (Free mode). Needs at least two anchors.
  static BezierPath WithHandles(const std::vector<Anchor>& anchors, bool isClosed = false,
                                PathSpace space = PathSpace::Xyz);

  int NumPoints() const { return static_cast<int>(points.size()); }
  const glm::vec3& GetPoint(int i) const { return points[static_cast<std::size_t>(i)]; }
  int NumAnchorPoints() const;
  const glm::vec3& GetAnchorPoint(int anchorIndex) const { return GetPoint(anchorIndex * 3); }
  std::vector<glm::vec3> AnchorPoints() const;
  int NumSegments() const;
  std::array<glm::vec3, 4> GetPointsInSegment(int segment) const;

  bool IsClosed() const { return isClosed; }
  PathSpace Space() const { return space; }
  ControlMode Mode() const { return controlMode; }
  const glm::vec3& GlobalUp() const { return globalUp; }
  float AutoControlLength() const { return autoControlLength; }

  // Editing. In Automatic mode the handles follow the anchors.
  void AddAnchor(const glm::vec3& position);
  void MoveAnchor(int anchorIndex, const glm::vec3& position);  // handles move along
  void SetControlPoint(int pointIndex, const glm::vec3& position);  // switches to Free mode
  void SetIsClosed(bool closed);
  void SetSpace(PathSpace newSpace);
  void SetControlMode(ControlMode mode);
  void SetGlobalUp(const glm::vec3& up);
  void SetAutoControlLength(float fraction);

 private:
  BezierPath() = default;
  static bool IsAnchor(int pointIndex) { return pointIndex % 3 == 0; }
  int LoopIndex(int i) const;
  void Flatten();
  void AutoSetAllControlPoints();

  std::vector<glm::vec3> points;
  bool isClosed = false;
  PathSpace space = PathSpace::Xyz;
  ControlMode controlMode = ControlMode::Automatic;
  glm::vec3 globalUp{0, 1, 0};
  float autoControlLength = 0.3f;  // handle length as a fraction of the distance to the neighbour
};

}  // namespace tr
