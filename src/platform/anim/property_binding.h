#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/object.h"

namespace tr {

class GameObject;

// One animatable float of an object: how to read and write it, and the life of what owns it
// (a binding to a destroyed component stops writing).
struct PropertyBinding {
  std::function<float()> get;
  std::function<void(float)> set;
  std::shared_ptr<ObjectLife> life;
  bool alive() const { return life && life->alive; }
};

// Turns (object, component type, property) into a binding. Binders registered by other modules
// are asked first ("material._Color.r" on a renderer); then the transform channels; then the
// float, vector and colour fields that a component describes.
class PropertyBinders {
 public:
  using Binder = std::function<std::optional<PropertyBinding>(GameObject& target, std::string_view component,
                                                              std::string_view property)>;
  static void Register(Binder binder);
  static std::optional<PropertyBinding> Bind(GameObject& target, std::string_view component,
                                             std::string_view property);
};

}  // namespace tr
