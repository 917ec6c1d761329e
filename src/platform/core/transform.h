/*
 * Declares the pose and tree node of a game object. Only the local position, rotation and scale
 * are stored; world values are computed through the parent chain, so reading one costs time in
 * proportion to the depth. Links between nodes are plain pointers kept consistent in both
 * directions by the reparenting code.
 */
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tr {

class GameObject;

// Position, rotation and scale of a game object in its parent's space, and the hierarchy.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  // Not copyable, because parents and children refer to a transform by its address.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& value);
  void SetLocalRotation(const glm::quat& value);
  void SetLocalScale(const glm::vec3& value);
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  glm::vec3 eulerAngles() const;
  void SetPosition(const glm::vec3& value);
  void SetRotation(const glm::quat& value);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  // The local Z axis is forward; since only rotation is applied, these axis vectors keep unit
  // length under scaling.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  glm::vec3 TransformDirection(const glm::vec3& direction) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

  // Moves along world axes, unlike Rotate, which turns about the transform's own axes.
  void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
  void Rotate(const glm::vec3& eulerDegrees);  // in local space

  Transform* parent() const { return parent_; }
  Transform* root();
  // Keeps the world pose unless told not to.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& other) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or by a "a/b/c" path below this transform.
  Transform* Find(std::string_view path) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Bumped whenever this transform's local pose changes (the physics follows moved bodies).
  std::uint32_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();

  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  // The first argument is w, so this is the identity rotation.
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // Null for a root. Neither this pointer nor those in children_ own what they point to.
  Transform* parent_ = nullptr;
  // The order is the sibling index, and it decides which of several equal names Find returns.
  std::vector<Transform*> children_;
  // Compare for a difference, not for a step of one: a SetParent that keeps the world pose raises
  // it by four. Moving a parent doesn't raise the counters of its children.
  std::uint32_t version_ = 0;
};

}  // namespace tr
