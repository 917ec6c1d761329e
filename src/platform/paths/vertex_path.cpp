/*
 * Samples Bezier segments into a polyline and answers queries by interpolating between its
 * vertices. The constructor runs Sample, ComputeNormals and ToWorld in that order: normals need
 * tangents, and distances are measured after the points reach world space, so they include the
 * object's scale. Points, tangents, normals and distances share one index per vertex. Queries by
 * distance divide by the length and go through the queries by time, which find their edge with
 * SpanAtTime; the closest-point queries share FindClosest.
 */
#include "platform/paths/vertex_path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/math/rotation.h"

namespace tr {
namespace {

using Cubic = std::array<glm::vec3, 4>;

// Bounds the recursion for pieces that keep failing IsFlat: one segment yields at most 2^18
// pieces.
constexpr int MAX_SUBDIVISION_DEPTH = 18;
constexpr float MIN_EDGE = 1e-6f;

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  float len = glm::length(v);
  return len > 1e-8f ? v / len : fallback;
}

glm::vec3 Derivative(const Cubic& c, float t) {
  float u = 1.0f - t;
  return 3.0f * u * u * (c[1] - c[0]) + 6.0f * u * t * (c[2] - c[1]) + 3.0f * t * t * (c[3] - c[2]);
}

// Where a control point coincides with its anchor the first derivative vanishes there;
// the direction is then the one towards the next distinct control point.
glm::vec3 StartDirection(const Cubic& c) {
  for (int i = 1; i < 4; ++i) {
    glm::vec3 d = c[static_cast<std::size_t>(i)] - c[0];
    if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
  }
  return glm::vec3(0);
}

// Mirror of StartDirection, looking back from the end. Zero means that all four points practically
// coincide.
glm::vec3 EndDirection(const Cubic& c) {
  for (int i = 2; i >= 0; --i) {
    glm::vec3 d = c[3] - c[static_cast<std::size_t>(i)];
    if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
  }
  return glm::vec3(0);
}

// Inside the segment the derivative can vanish too, at a cusp; the zero returned then is replaced
// in Sample.
glm::vec3 DirectionAt(const Cubic& c, float t) {
  if (t <= 0.0f) return StartDirection(c);
  if (t >= 1.0f) return EndDirection(c);
  return SafeNormalize(Derivative(c, t), glm::vec3(0));
}

float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point on the segment itself; a segment of no length counts as the
  // point a.
  float t = len2 > 0 ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

// The curve lies inside the hull of its control points, so their distance to the chord bounds
// the error of replacing the piece by its chord.
bool IsFlat(const Cubic& c, float maxError, float minCosAngle) {
  float error = std::max(DistanceToSegment(c[1], c[0], c[3]), DistanceToSegment(c[2], c[0], c[3]));
  if (error > maxError) return false;
  glm::vec3 d0 = StartDirection(c);
  glm::vec3 d1 = EndDirection(c);
  // A larger cosine means a smaller turn. The short-chord test ends the splitting at a cusp, where
  // the direction flips however small the piece is.
  return glm::dot(d0, d1) >= minCosAngle || glm::distance(c[0], c[3]) < maxError;
}

// De Casteljau's construction at the halfway parameter. Both halves share mid exactly, so no gap
// opens. In one dimension, 0, 0, 8, 8 splits into 0, 0, 2, 4 and 4, 6, 8, 8.
std::pair<Cubic, Cubic> Split(const Cubic& c) {
  glm::vec3 p01 = (c[0] + c[1]) * 0.5f, p12 = (c[1] + c[2]) * 0.5f, p23 = (c[2] + c[3]) * 0.5f;
  glm::vec3 p012 = (p01 + p12) * 0.5f, p123 = (p12 + p23) * 0.5f;
  glm::vec3 mid = (p012 + p123) * 0.5f;
  return {Cubic{c[0], p01, p012, mid}, Cubic{mid, p123, p23, c[3]}};
}

struct Sampler {
  float maxError;
  float minCosAngle;
  std::vector<glm::vec3>* points;
  std::vector<glm::vec3>* tangents;

  // Appends the end of every flat piece; the start is already there.
  void Subdivide(const Cubic& whole, const Cubic& piece, float t0, float t1, int depth) {
    if (depth >= MAX_SUBDIVISION_DEPTH || IsFlat(piece, maxError, minCosAngle)) {
      // The tangent is taken from the whole segment, so t1 must be the parameter where this piece
      // ends. The right half of the left half, for instance, covers 0.25 to 0.5.
      Append(piece[3], DirectionAt(whole, t1));
      return;
    }
    auto [left, right] = Split(piece);
    float tm = (t0 + t1) * 0.5f;
    // Left before right, so that vertices are appended in order along the curve.
    Subdivide(whole, left, t0, tm, depth + 1);
    Subdivide(whole, right, tm, t1, depth + 1);
  }

  void Append(const glm::vec3& p, const glm::vec3& tangent) {
    // Skips the tangent along with the point, which keeps the two lists aligned.
    if (!points->empty() && glm::distance(points->back(), p) < MIN_EDGE) return;
    points->push_back(p);
    tangents->push_back(tangent);
  }
};

glm::vec3 Perpendicular(const glm::vec3& t) {
  // Within about 8 degrees of vertical the cross product with the y axis gets too short, so the x
  // axis takes over.
  return glm::normalize(glm::cross(std::abs(t.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), t));
}

// Removes the part of n that runs along t, which must be a unit vector. If nothing is left, n was
// parallel to t and some perpendicular is chosen.
glm::vec3 Orthogonalise(const glm::vec3& n, const glm::vec3& t) {
  glm::vec3 v = n - t * glm::dot(n, t);
  float len = glm::length(v);
  return len > 1e-6f ? v / len : Perpendicular(t);
}

// One step of the double reflection method: carries frame vector r from (x0, t0) to (x1, t1)
// without twisting it about the path.
glm::vec3 CarryNormal(const glm::vec3& r, const glm::vec3& x0, const glm::vec3& t0,
                      const glm::vec3& x1, const glm::vec3& t1) {
  glm::vec3 v1 = x1 - x0;
  float c1 = glm::dot(v1, v1);
  if (c1 < 1e-12f) return Orthogonalise(r, t1);
  // The first reflection is in the plane halfway between the two points.
  glm::vec3 rL = r - (2.0f / c1) * glm::dot(v1, r) * v1;
  glm::vec3 tL = t0 - (2.0f / c1) * glm::dot(v1, t0) * v1;
  glm::vec3 v2 = t1 - tL;
  float c2 = glm::dot(v2, v2);
  // The second reflection takes the reflected tangent onto t1. Two reflections make a rotation, so
  // the frame isn't mirrored.
  glm::vec3 next = c2 < 1e-12f ? rL : rL - (2.0f / c2) * glm::dot(v2, rL) * v2;
  return Orthogonalise(next, t1);
}

}  // namespace

VertexPath::VertexPath(const BezierPath& path, const glm::mat4& localToWorld,
                       VertexPathSampling sampling)
    : isClosedLoop(path.IsClosed()), space(path.Space()) {
  Sample(path, sampling);
  // Must come before ComputeNormals, which reads vertex 0 unconditionally.
  if (points.size() < 2) throw std::invalid_argument("a path of no length cannot be sampled");
  up = path.Space() == PathSpace::Xz ? glm::vec3(0, 1, 0) : path.GlobalUp();
  ComputeNormals(up);
  ToWorld(localToWorld);
}

void VertexPath::Sample(const BezierPath& path, const VertexPathSampling& sampling) {
  // The limits keep extreme settings workable. The angle becomes a cosine so IsFlat can compare it
  // with a dot product: 5 degrees gives about 0.996.
  Sampler sampler{std::max(sampling.maxError, 1e-5f),
                  std::cos(glm::radians(glm::clamp(sampling.maxAngleDegrees, 0.1f, 90.0f))),
                  &points, &tangents};
  int segments = path.NumSegments();
  for (int s = 0; s < segments; ++s) {
    Cubic c = path.GetPointsInSegment(s);
    // Only the first segment adds its start; each later one begins where the previous one ended.
    if (s == 0) sampler.Append(c[0], StartDirection(c));
    // Remembers where the joint is before Subdivide appends more vertices.
    std::size_t before = points.size();
    sampler.Subdivide(c, c, 0.0f, 1.0f, 0);
    // The joint's tangent was the previous segment's end direction; where the two segments
    // meet at an angle, take the direction halfway between them.
    glm::vec3 start = StartDirection(c);
    if (before > 0 && start != glm::vec3(0)) {
      glm::vec3& joint = tangents[before - 1];
      // Opposite directions cancel out, and start is used then. For the first segment the joint
      // already holds start, so nothing changes.
      joint = SafeNormalize(joint + start, start);
    }
  }
  // The last segment of a loop ends on vertex 0 again. The duplicate is dropped and its tangent
  // blended into the first, as at the other joints.
  if (isClosedLoop && points.size() > 1 && glm::distance(points.front(), points.back()) < 1e-4f) {
    glm::vec3 lastTangent = tangents.back();
    points.pop_back();
    tangents.pop_back();
    tangents.front() = SafeNormalize(tangents.front() + lastTangent, tangents.front());
  }
  if (points.size() < 2) return;
  // Tangents that vanished (degenerate handles) take the chord's direction.
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Tangents are either unit length or zero here, so 0.5 separates the two.
    if (glm::dot(tangents[i], tangents[i]) > 0.5f) continue;
    std::size_t j = i + 1 < points.size() ? i + 1 : i;
    std::size_t k = i + 1 < points.size() ? i : i - 1;
    tangents[i] = SafeNormalize(points[j] - points[k], glm::vec3(0, 0, 1));
  }
}

void VertexPath::ComputeNormals(const glm::vec3& localUp) {
  normals.resize(points.size());
  if (space == PathSpace::Xz) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Up (0, 1, 0) crossed with a tangent of (0, 0, 1) gives (1, 0, 0). In the plane the tangent
      // is never parallel to up, so each vertex can be worked out alone.
      normals[i] = Orthogonalise(glm::cross(localUp, tangents[i]), tangents[i]);
    }
    return;
  }
  ComputeRotationMinimisingNormals(localUp);
}

void VertexPath::ComputeRotationMinimisingNormals(const glm::vec3& localUp) {
  std::size_t n = points.size();
  // If the path starts along localUp the cross product vanishes, and Orthogonalise picks a
  // perpendicular.
  normals[0] = Orthogonalise(glm::cross(localUp, tangents[0]), tangents[0]);
  for (std::size_t i = 1; i < n; ++i) {
    normals[i] = CarryNormal(normals[i - 1], points[i - 1], tangents[i - 1], points[i], tangents[i]);
  }
  if (!isClosedLoop) return;
  // Carried once round the loop the normal comes back twisted; spread the correction along it.
  glm::vec3 back = CarryNormal(normals[n - 1], points[n - 1], tangents[n - 1], points[0], tangents[0]);
  // Signed angle about the first tangent that turns the returned normal onto the original one,
  // taken the shorter way round.
  float twist = std::atan2(glm::dot(glm::cross(back, normals[0]), tangents[0]), glm::dot(back, normals[0]));
  float total = 0;
  std::vector<float> along(n, 0.0f);
  // Distances aren't filled until ToWorld, so local lengths are summed here.
  for (std::size_t i = 1; i < n; ++i) along[i] = total += glm::distance(points[i - 1], points[i]);
  total += glm::distance(points[n - 1], points[0]);
  for (std::size_t i = 1; i < n; ++i) {
    // With a twist of 40 degrees over four equal edges, vertices 1 to 3 turn by 10, 20 and 30
    // degrees, and the closing edge takes up the rest. Vertex 0 stays put.
    normals[i] = glm::angleAxis(twist * along[i] / total, tangents[i]) * normals[i];
  }
}

void VertexPath::ToWorld(const glm::mat4& localToWorld) {
  // The 3x3 part leaves out the translation, which must not affect directions.
  glm::mat3 directions(localToWorld);
  up = SafeNormalize(directions * up, up);
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = glm::vec3(localToWorld * glm::vec4(points[i], 1.0f));
    tangents[i] = SafeNormalize(directions * tangents[i], tangents[i]);
    // Uneven scale can break the right angle between normal and tangent, so it is restored against
    // the tangent already transformed above.
    normals[i] = Orthogonalise(directions * normals[i], tangents[i]);
  }
  distances.assign(points.size(), 0.0f);
  double sum = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    sum += glm::distance(points[i - 1], points[i]);
    distances[i] = static_cast<float>(sum);
  }
  // The closing edge counts towards the length but has no entry in distances, so on a loop the
  // last distance falls short of the length.
  if (isClosedLoop) sum += glm::distance(points.back(), points.front());
  length = static_cast<float>(sum);
}

float VertexPath::WrapTime(float time, EndOfPathInstruction end) const {
  if (end == EndOfPathInstruction::Stop) return glm::clamp(time, 0.0f, 1.0f);
  // Time 1 is kept rather than wrapped to 0, so an open path can reach its end under Loop.
  if (time >= 0.0f && time <= 1.0f) return time;
  // A distance summed up elsewhere may overshoot the end by rounding; that is still the end.
  if (time > 1.0f && time < 1.0f + 1e-5f) return 1.0f;
  // Rounding down also handles negative times: -0.25 becomes 0.75, and 2.5 becomes 0.5.
  return time - std::floor(time);
}

VertexPath::Span VertexPath::SpanAtTime(float time, EndOfPathInstruction end) const {
  float d = WrapTime(time, end) * length;
  int last = NumPoints() - 1;
  // The closing edge lies past the last stored distance. On a square loop with edges of 10, time
  // 0.9 is distance 36, which gives vertices 3 and 0 with t = 0.6.
  if (isClosedLoop && d >= distances.back()) {
    float edge = length - distances.back();
    return {last, 0, edge > 0 ? glm::clamp((d - distances.back()) / edge, 0.0f, 1.0f) : 0.0f};
  }
  auto it = std::upper_bound(distances.begin(), distances.end(), d);
  // upper_bound finds the first vertex beyond d, so the edge starts one before it. For distances
  // 0, 10, 20 and d = 12 that is a = 1, t = 0.2. The clamp keeps d = length on the last edge of an
  // open path.
  int a = std::clamp(static_cast<int>(it - distances.begin()) - 1, 0, last - 1);
  float edge = distances[Index(a + 1)] - distances[Index(a)];
  float t = edge > 0 ? glm::clamp((d - distances[Index(a)]) / edge, 0.0f, 1.0f) : 0.0f;
  return {a, a + 1, t};
}

glm::vec3 VertexPath::GetPointAtTime(float time, EndOfPathInstruction end) const {
  Span s = SpanAtTime(time, end);
  return glm::mix(points[Index(s.a)], points[Index(s.b)], s.t);
}

glm::vec3 VertexPath::GetDirectionAtTime(float time, EndOfPathInstruction end) const {
  Span s = SpanAtTime(time, end);
  // Blending shortens the vector, so it is normalised again; if opposite tangents cancel, the one
  // at a is used.
  return SafeNormalize(glm::mix(tangents[Index(s.a)], tangents[Index(s.b)], s.t), tangents[Index(s.a)]);
}

glm::vec3 VertexPath::GetNormalAtTime(float time, EndOfPathInstruction end) const {
  Span s = SpanAtTime(time, end);
  return SafeNormalize(glm::mix(normals[Index(s.a)], normals[Index(s.b)], s.t), normals[Index(s.a)]);
}

glm::quat VertexPath::GetRotationAtTime(float time, EndOfPathInstruction end) const {
  return LookRotation(GetDirectionAtTime(time, end), GetNormalAtTime(time, end));
}

glm::vec3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  // Wrapping happens on the time: on a loop of length 40, distance 50 becomes 1.25, then 0.25,
  // which is distance 10.
  return GetPointAtTime(distance / length, end);
}

glm::vec3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  return GetDirectionAtTime(distance / length, end);
}

glm::vec3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
  return GetNormalAtTime(distance / length, end);
}

glm::quat VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
  return GetRotationAtTime(distance / length, end);
}

VertexPath::Closest VertexPath::FindClosest(const glm::vec3& point) const {
  Closest best{points[0], 0.0f};
  float bestDist2 = std::numeric_limits<float>::max();
  // A loop has one more edge than an open path, and the modulo below leads it back to vertex 0.
  int edges = isClosedLoop ? NumPoints() : NumPoints() - 1;
  for (int i = 0; i < edges; ++i) {
    const glm::vec3& a = points[Index(i)];
    const glm::vec3& b = points[Index((i + 1) % NumPoints())];
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? glm::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    glm::vec3 onEdge = a + ab * t;
    glm::vec3 diff = point - onEdge;
    float dist2 = glm::dot(diff, diff);
    // The strict comparison lets the earliest edge win a tie, such as at a vertex shared by two
    // edges.
    if (dist2 < bestDist2) {
      bestDist2 = dist2;
      best = {onEdge, distances[Index(i)] + std::sqrt(len2) * t};
    }
  }
  return best;
}

glm::vec3 VertexPath::GetClosestPointOnPath(const glm::vec3& point) const { return FindClosest(point).point; }

float VertexPath::GetClosestTimeOnPath(const glm::vec3& point) const {
  return FindClosest(point).distance / length;
}

float VertexPath::GetClosestDistanceAlongPath(const glm::vec3& point) const {
  return FindClosest(point).distance;
}

}  // namespace tr
