#pragma once
#include <string_view>

#include "platform/core/field_visitor.h"

namespace tr {

class GameObject;

// The fields of a game object and of its transform, so that the driver reads and writes
// them like a component's ("GameObject": name, tag, layer, active; "Transform": local pose
// and world position). A value is applied only when the visitor changed it.
void DescribeGameObject(FieldVisitor& v, GameObject& object);
void DescribeTransform(FieldVisitor& v, GameObject& object);

// Whether `component` names one of the two above, and visits it.
bool DescribeBuiltIn(std::string_view component, FieldVisitor& v, GameObject& object);

}  // namespace tr
