/*
 * Keeps a tree of local poses and derives world values on demand by walking up through the
 * parents, with nothing cached. World setters convert into the parent's space and then use the
 * local setters, which also raise the version counter. Reparenting captures the world pose,
 * relinks the two child lists and solves for new local values before telling the owner.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/math/rotation.h"

namespace tr {

void Transform::SetLocalPosition(const glm::vec3& value) {
  localPosition_ = value;
  ++version_;
}

void Transform::SetLocalRotation(const glm::quat& value) {
  // Normalised because the products and inverses elsewhere expect a pure rotation.
  localRotation_ = glm::normalize(value);
  ++version_;
}

void Transform::SetLocalScale(const glm::vec3& value) {
  localScale_ = value;
  ++version_;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }

void Transform::SetPosition(const glm::vec3& value) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const glm::quat& value) {
  // Takes the parent's rotation off the left: a target yaw of 120 degrees under a parent turned by
  // 90 leaves a local yaw of 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * value : value);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Scale applies first, then rotation, then translation, the same order as in TransformPoint.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// With scale 2, no rotation and local position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0) in
// the parent's space, and the parents repeat the step up to the root.
glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  glm::vec3 p = localRotation_ * (localScale_ * point) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, starting from the root: subtract the position, rotate back,
// then divide by the scale.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  glm::vec3 p = parent_ ? parent_->InverseTransformPoint(point) : point;
  glm::vec3 local = glm::inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to zero has no inverse; it yields 0 here, which avoids infinities.
  auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return local * glm::vec3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

// Uses rotation only, so position and scale have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return rotation() * direction; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
  return glm::inverse(rotation()) * direction;
}

void Transform::Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// The walk starts at this transform, so a transform counts as its own child. SetParent relies on
// that to refuse parenting to itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Only cuts the links. Raising the version and telling the owner is left to the caller, as
// SetParent does.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // World pose and active state must be read before the links change, since both may depend on the
  // old parents.
  glm::vec3 worldPosition = position();
  glm::quat worldRotation = rotation();
  glm::vec3 worldScale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. If the parent's scale is 0
    // on an axis, the world value is taken as it is.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                   div(worldScale.z, parentScale.z)});
  }
  // Needed even when the local values are kept, because the same local pose means another world
  // pose under a new parent.
  ++version_;
  owner_.OnHierarchyChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Consumes one path segment per turn. Among children of the same name the first one wins, an empty
// path returns this transform, and a missing segment gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : owner_.RootSiblings();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // roots keep their creation order
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after the removal, so the index counts positions among the other siblings: moving a to
  // 2 in [a, b, c] gives [b, c, a].
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// The child count is one past the last valid index; SetSiblingIndex clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }

}  // namespace tr
