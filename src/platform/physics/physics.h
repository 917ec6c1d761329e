#pragma once
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tr {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

constexpr int kAllLayers = -1;

// Queries on the physics world of the current engine. They ignore triggers and disabled
// colliders; a layer mask has bit n set for layer n.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit along the ray.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kAllLayers);
  // Every collider the swept box touches, one hit each, nearest first; colliders that the
  // box overlaps where it starts come at distance 0.
  static std::vector<RaycastHit> BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                            const glm::vec3& direction,
                                            const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                            float maxDistance = kInfinity, int layerMask = kAllLayers);

  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& value);
};

}  // namespace tr
