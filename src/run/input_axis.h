#pragma once

namespace tr {

// How far apart the player's side cubes should stand: 0 together, 1 fully apart.
class IInputAxis {
 public:
  virtual ~IInputAxis() = default;
  virtual float value() = 0;  // not const: the tap axes toggle on read
  virtual float speed() const = 0;
};

enum class InputType { Swipe = 0, Hold = 1, Tap = 2 };

}  // namespace tr
