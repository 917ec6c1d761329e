/*
 * Presents values that sit behind getters and setters as plain fields, so one FieldVisitor pass
 * can read or write them. DescribeBuiltIn picks the group by component name, and each value goes
 * through Property.
 */
#include "app/driver/object_fields.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace tr {
namespace {

// The visitor works on a copy, and the setter runs only if that copy ends up different. With layer
// 3, a visitor that only reads causes no SetLayer call, while one that writes 5 causes
// SetLayer(5).
template <class T, class Setter> void Property(FieldVisitor& v, std::string_view name, T current, Setter set) {
  T value = current;
  Field(v, name, value);
  if (value != current) set(value);
}

}  // namespace

void DescribeGameObject(FieldVisitor& v, GameObject& object) {
  Property(v, "name", object.name(), [&](const std::string& s) { object.SetName(s); });
  Property(v, "tag", object.tag(), [&](const std::string& s) { object.SetTag(s); });
  Property(v, "layer", object.layer(), [&](int layer) { object.SetLayer(layer); });
  Property(v, "active", object.activeSelf(), [&](bool active) { object.SetActive(active); });
}

void DescribeTransform(FieldVisitor& v, GameObject& object) {
  Transform& t = object.transform();
  Property(v, "localPosition", t.localPosition(), [&](const glm::vec3& p) { t.SetLocalPosition(p); });
  Property(v, "localRotation", t.localRotation(), [&](const glm::quat& q) { t.SetLocalRotation(q); });
  Property(v, "localScale", t.localScale(), [&](const glm::vec3& s) { t.SetLocalScale(s); });
  // Read after the local setters have run, so it compares against the already updated pose. When a
  // visitor changes both positions, this one is applied last.
  Property(v, "position", t.position(), [&](const glm::vec3& p) { t.SetPosition(p); });
}

// Names must match exactly. False means that nothing was visited and the name belongs to neither
// group.
bool DescribeBuiltIn(std::string_view component, FieldVisitor& v, GameObject& object) {
  if (component == "GameObject") {
    DescribeGameObject(v, object);
    return true;
  }
  if (component == "Transform") {
    DescribeTransform(v, object);
    return true;
  }
  return false;
}

}  // namespace tr
