#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/paths/bezier_path.h"
#include "platform/paths/path_space.h"

namespace tr {

// How finely a Bezier path is sampled: no point of the curve lies farther than maxError from
// the polyline, and the direction turns by at most maxAngleDegrees from one vertex to the next.
struct VertexPathSampling {
  float maxError = 0.01f;
  float maxAngleDegrees = 5.0f;
};

// A Bezier path sampled into a polyline in world space, with a tangent and a normal per vertex.
// On a flat road the normal points to the road's right; along a 3D path the normals are
// rotation-minimising, starting from the right of the path's global up. The rotation at a
// point is LookRotation(tangent, normal). Times are distances divided by the length.
// A closed path does not repeat its first vertex; the closing edge runs back to vertex 0.
class VertexPath {
 public:
  // Throws std::invalid_argument for a path of no length.
  explicit VertexPath(const BezierPath& path, const glm::mat4& localToWorld = glm::mat4(1.0f),
                      VertexPathSampling sampling = {});

  float Length() const { return length; }
  int NumPoints() const { return static_cast<int>(points.size()); }
  bool IsClosedLoop() const { return isClosedLoop; }
  PathSpace Space() const { return space; }
  const glm::vec3& Up() const { return up; }

  glm::vec3 GetPoint(int i) const { return points[Index(i)]; }
  glm::vec3 GetTangent(int i) const { return tangents[Index(i)]; }
  glm::vec3 GetNormal(int i) const { return normals[Index(i)]; }
  float GetDistance(int i) const { return distances[Index(i)]; }
  float GetTime(int i) const { return distances[Index(i)] / length; }

  glm::vec3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  glm::vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  glm::vec3 GetNormalAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  glm::quat GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  glm::vec3 GetPointAtTime(float time, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  glm::vec3 GetDirectionAtTime(float time, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  glm::vec3 GetNormalAtTime(float time, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  glm::quat GetRotationAtTime(float time, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  glm::vec3 GetClosestPointOnPath(const glm::vec3& point) const;
  float GetClosestTimeOnPath(const glm::vec3& point) const;
  float GetClosestDistanceAlongPath(const glm::vec3& point) const;

 private:
  // Vertex a, the vertex after it (b), and how far between them a time lies.
  struct Span {
    int a;
    int b;
    float t;
  };
  struct Closest {
    glm::vec3 point;
    float distance;  // along the path
  };

  std::size_t Index(int i) const { return static_cast<std::size_t>(i); }
  void Sample(const BezierPath& path, const VertexPathSampling& sampling);
  void ComputeNormals(const glm::vec3& localUp);
  void ComputeRotationMinimisingNormals(const glm::vec3& localUp);
  void ToWorld(const glm::mat4& localToWorld);
  float WrapTime(float time, EndOfPathInstruction end) const;
  Span SpanAtTime(float time, EndOfPathInstruction end) const;
  Closest FindClosest(const glm::vec3& point) const;

  bool isClosedLoop = false;
  PathSpace space = PathSpace::Xyz;
  glm::vec3 up{0, 1, 0};
  std::vector<glm::vec3> points;
  std::vector<glm::vec3> tangents;
  std::vector<glm::vec3> normals;
  std::vector<float> distances;  // cumulative, from vertex 0
  float length = 0;
};

}  // namespace tr
