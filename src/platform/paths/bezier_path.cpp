/*
 * Keeps a cubic Bezier path as one flat list: anchor, its outgoing handle, the next anchor's
 * incoming handle, next anchor, so anchor k sits at index 3k. Open paths hold 3n - 2 points for n
 * anchors; closed ones hold 3n, ending with the last anchor's outgoing and the first anchor's
 * incoming handle. Edits that can bring in heights flatten the list before recomputing handles in
 * Automatic mode, so computed handles lie in the plane too.
 */
#include "platform/paths/bezier_path.h"

#include <stdexcept>

namespace tr {
namespace {

glm::vec3 SafeNormalize(const glm::vec3& v) {
  float len = glm::length(v);
  return len > 1e-8f ? v / len : glm::vec3(0);
}

}  // namespace

BezierPath::BezierPath(const std::vector<glm::vec3>& anchors, bool closed, PathSpace pathSpace)
    : isClosed(closed), space(pathSpace) {
  if (anchors.size() < 2) throw std::invalid_argument("a Bezier path needs at least two anchors");
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    if (i > 0) points.insert(points.end(), 2, glm::vec3(0));
    points.push_back(anchors[i]);
  }
  if (isClosed) points.insert(points.end(), 2, glm::vec3(0));
  Flatten();
  AutoSetAllControlPoints();
}

BezierPath BezierPath::WithHandles(const std::vector<Anchor>& anchors, bool closed,
                                   PathSpace pathSpace) {
  if (anchors.size() < 2) throw std::invalid_argument("a Bezier path needs at least two anchors");
  BezierPath path;
  path.isClosed = closed;
  path.space = pathSpace;
  // Free mode keeps later edits from replacing the given handles with computed ones.
  path.controlMode = ControlMode::Free;
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    const Anchor& a = anchors[i];
    if (i > 0) path.points.push_back(a.position + a.handleIn);
    path.points.push_back(a.position);
    if (i + 1 < anchors.size() || closed) path.points.push_back(a.position + a.handleOut);
  }
  if (closed) path.points.push_back(anchors[0].position + anchors[0].handleIn);
  path.Flatten();
  return path;
}

int BezierPath::NumAnchorPoints() const {
  return isClosed ? NumPoints() / 3 : (NumPoints() + 2) / 3;
}

std::vector<glm::vec3> BezierPath::AnchorPoints() const {
  std::vector<glm::vec3> anchors;
  for (int i = 0; i < NumAnchorPoints(); ++i) anchors.push_back(GetAnchorPoint(i));
  return anchors;
}

int BezierPath::NumSegments() const { return NumPoints() / 3; }

std::array<glm::vec3, 4> BezierPath::GetPointsInSegment(int segment) const {
  int i = segment * 3;
  // Only the end anchor can pass the end of the list: with 9 closed points, segment 2 uses 6, 7, 8
  // and 0.
  return {GetPoint(i), GetPoint(i + 1), GetPoint(i + 2), GetPoint(LoopIndex(i + 3))};
}

// The second modulo handles negatives, as % keeps the sign in C++: -1 of 9 becomes 8.
int BezierPath::LoopIndex(int i) const { return (i % NumPoints() + NumPoints()) % NumPoints(); }

void BezierPath::AddAnchor(const glm::vec3& position) {
  bool wasClosed = isClosed;
  // Appending works only on an open list, where the last point is an anchor.
  if (wasClosed) SetIsClosed(false);
  glm::vec3 last = points.back();
  glm::vec3 lastIn = points.size() > 1 ? points[points.size() - 2] : last;
  glm::vec3 out = last * 2.0f - lastIn;  // keeps the last anchor smooth
  points.push_back(out);
  points.push_back((out + position) * 0.5f);
  points.push_back(position);
  if (wasClosed) SetIsClosed(true);
  Flatten();
  if (controlMode == ControlMode::Automatic) AutoSetAllControlPoints();
}

void BezierPath::MoveAnchor(int anchorIndex, const glm::vec3& position) {
  int i = anchorIndex * 3;
  glm::vec3 delta = position - points[static_cast<std::size_t>(i)];
  // The handles move with their anchor, which keeps the curve's shape around it; end anchors of an
  // open path have just one.
  for (int neighbour : {i - 1, i + 1}) {
    if (isClosed || (neighbour >= 0 && neighbour < NumPoints())) {
      points[static_cast<std::size_t>(LoopIndex(neighbour))] += delta;
    }
  }
  points[static_cast<std::size_t>(i)] = position;
  Flatten();
  if (controlMode == ControlMode::Automatic) AutoSetAllControlPoints();
}

void BezierPath::SetControlPoint(int pointIndex, const glm::vec3& position) {
  if (IsAnchor(pointIndex)) {
    MoveAnchor(pointIndex / 3, position);
    return;
  }
  // Leaves Automatic mode, or the next automatic pass would overwrite this handle.
  controlMode = ControlMode::Free;
  points[static_cast<std::size_t>(pointIndex)] = position;
  Flatten();
}

void BezierPath::SetIsClosed(bool closed) {
  if (closed == isClosed) return;
  isClosed = closed;
  if (closed) {
    // Mirrors the existing handles at both ends so the joint is smooth. last and first are copies
    // because push_back may reallocate the list.
    glm::vec3 last = points.back();
    glm::vec3 first = points.front();
    points.push_back(last * 2.0f - points[points.size() - 2]);
    points.push_back(first * 2.0f - points[1]);
  } else {
    points.resize(points.size() - 2);
  }
  if (controlMode == ControlMode::Automatic) AutoSetAllControlPoints();
}

void BezierPath::SetSpace(PathSpace newSpace) {
  space = newSpace;
  // In the Xz space heights are set to 0 for good; going back to another space does not restore
  // them.
  Flatten();
  if (controlMode == ControlMode::Automatic) AutoSetAllControlPoints();
}

void BezierPath::SetControlMode(ControlMode mode) {
  controlMode = mode;
  if (controlMode == ControlMode::Automatic) AutoSetAllControlPoints();
}

void BezierPath::SetGlobalUp(const glm::vec3& up) {
  glm::vec3 n = SafeNormalize(up);
  if (n != glm::vec3(0)) globalUp = n;
}

void BezierPath::SetAutoControlLength(float fraction) {
  autoControlLength = glm::max(fraction, 0.01f);
  if (controlMode == ControlMode::Automatic) AutoSetAllControlPoints();
}

void BezierPath::Flatten() {
  if (space != PathSpace::Xz) return;
  for (glm::vec3& p : points) p.y = 0;
}

// Each inner anchor gets handles along the bisector of its neighbours, scaled by the distance
// to each neighbour; the ends of an open path aim at their neighbour's handle.
void BezierPath::AutoSetAllControlPoints() {
  int anchors = NumAnchorPoints();
  for (int a = 0; a < anchors; ++a) {
    bool hasPrev = isClosed || a > 0;
    bool hasNext = isClosed || a < anchors - 1;
    if (!hasPrev || !hasNext) continue;
    int i = a * 3;
    glm::vec3 anchor = GetPoint(i);
    glm::vec3 toPrev = GetPoint(LoopIndex(i - 3)) - anchor;
    glm::vec3 toNext = GetPoint(LoopIndex(i + 3)) - anchor;
    // The difference of unit vectors gives the tangent whatever the distances. On a straight run
    // with neighbours 4 and 2 away and a length of 0.3, handles land 1.2 behind and 0.6 ahead.
    glm::vec3 dir = SafeNormalize(SafeNormalize(toNext) - SafeNormalize(toPrev));
    points[static_cast<std::size_t>(LoopIndex(i - 1))] =
        anchor - dir * glm::length(toPrev) * autoControlLength;
    points[static_cast<std::size_t>(LoopIndex(i + 1))] =
        anchor + dir * glm::length(toNext) * autoControlLength;
  }
  if (isClosed) return;
  int last = NumPoints() - 1;
  // With no inner anchor to aim at, handles at the thirds give a straight line.
  if (anchors == 2) {
    points[1] = points[0] + (points[3] - points[0]) / 3.0f;
    points[2] = points[3] + (points[0] - points[3]) / 3.0f;
    return;
  }
  // Runs after the loop, since it reads the inner handles set there.
  points[1] = (points[0] + points[2]) * 0.5f;
  points[static_cast<std::size_t>(last - 1)] = (points[static_cast<std::size_t>(last)] +
                                                points[static_cast<std::size_t>(last - 2)]) * 0.5f;
}

}  // namespace tr
