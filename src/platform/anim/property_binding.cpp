/*
 * Turns a component type and a property name into closures that read and write one float, together
 * with the life of the float's owner. Bind asks the registered binders first, then sends
 * "Transform" to the per-axis accessors and any other type to a field lookup. The closures made
 * here capture raw pointers and don't check the owner's life themselves, so callers test alive()
 * before using get or set.
 */
#include "platform/anim/property_binding.h"

#include <vector>

#include "platform/anim/field_locator.h"
#include "platform/core/game_object.h"
#include "platform/math/rotation.h"

namespace tr {

namespace {

// A function-local static is built on first use, so Register works even from another file's static
// initialiser.
std::vector<PropertyBinders::Binder>& Binders() {
  static std::vector<PropertyBinders::Binder> binders;
  return binders;
}

int AxisOf(std::string_view axis) {
  if (axis == "x") return 0;
  if (axis == "y") return 1;
  if (axis == "z") return 2;
  return -1;
}

// Each axis of an animated rotation is kept here so that the three curves compose into one
// rotation instead of fighting over a decomposition (a flip passes through 90 degrees).
struct EulerState {
  glm::vec3 degrees{0.0f};
  glm::quat written{1.0f, 0.0f, 0.0f, 0.0f};
  bool known = false;
};

std::optional<PropertyBinding> BindTransform(GameObject& target, std::string_view property) {
  // Splits at the last dot: "localPosition.y" gives the channel "localPosition" and axis 1. A name
  // without a dot, or with a suffix other than x, y or z, gets no binding.
  std::size_t dot = property.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view channel = property.substr(0, dot);
  int axis = AxisOf(property.substr(dot + 1));
  if (axis < 0) return std::nullopt;
  Transform* t = &target.transform();
  PropertyBinding b;
  b.life = target.Life();
  if (channel == "localPosition") {
    b.get = [t, axis] { return t->localPosition()[axis]; };
    b.set = [t, axis](float v) {
      glm::vec3 p = t->localPosition();
      p[axis] = v;
      t->SetLocalPosition(p);
    };
  } else if (channel == "localScale") {
    b.get = [t, axis] { return t->localScale()[axis]; };
    b.set = [t, axis](float v) {
      glm::vec3 s = t->localScale();
      s[axis] = v;
      t->SetLocalScale(s);
    };
  } else if (channel == "localEulerAngles" || channel == "localRotation") {
    auto state = std::make_shared<EulerState>();
    auto refresh = [t, state] {
      // Scale and position writes change the transform too; only a rotation set by someone
      // else makes the kept angles stale.
      if (state->known && state->written == t->localRotation()) return;
      state->degrees = EulerAngles(t->localRotation());
      // Angles above 180 drop by a full turn, so 350 is kept as -10.
      for (int i = 0; i < 3; ++i)
        if (state->degrees[i] > 180.0f) state->degrees[i] -= 360.0f;
      state->known = true;
      state->written = t->localRotation();
    };
    b.get = [refresh, state, axis] {
      refresh();
      return state->degrees[axis];
    };
    b.set = [t, refresh, state, axis](float v) {
      refresh();
      state->degrees[axis] = v;
      t->SetLocalRotation(Euler(state->degrees));
      // Read back from the transform instead of kept from the computation, so the equality test in
      // refresh compares with what the transform really holds.
      state->written = t->localRotation();
    };
  } else {
    return std::nullopt;
  }
  return b;
}

std::optional<PropertyBinding> BindField(GameObject& target, std::string_view component, std::string_view property) {
  for (const auto& c : target.components()) {
    if (!c->IsAlive() || component != c->TypeName()) continue;
    float* value = FieldLocator::Find(*c, property);
    // The first living component of the type decides. If it lacks the field, a second component of
    // the same type isn't tried.
    if (!value) return std::nullopt;
    PropertyBinding b;
    // The pointer leads into the component, so the binding follows the component's life and not
    // the game object's.
    b.life = c->Life();
    b.get = [value] { return *value; };
    b.set = [value](float v) { *value = v; };
    return b;
  }
  return std::nullopt;
}

}  // namespace

void PropertyBinders::Register(Binder binder) { Binders().push_back(std::move(binder)); }

std::optional<PropertyBinding> PropertyBinders::Bind(GameObject& target, std::string_view component,
                                                     std::string_view property) {
  // Registration order is priority: the first binder that returns a value wins, even for a
  // "Transform" property.
  for (const Binder& binder : Binders())
    if (auto bound = binder(target, component, property)) return bound;
  if (component == "Transform") return BindTransform(target, property);
  return BindField(target, component, property);
}

}  // namespace tr

