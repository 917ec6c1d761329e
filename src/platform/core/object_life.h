#pragma once

namespace tr {

// Shared between an object and every handle to it: outlives the object so that a handle
// (or a handler, a tween) can always tell whether its object is still there.
struct ObjectLife {
  bool alive = true;
};

}  // namespace tr
