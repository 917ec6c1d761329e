#pragma once

namespace tr {

class Player;

// A pick-up that changes the player's cubes for a while.
class IPlayerBonus {
 public:
  virtual ~IPlayerBonus() = default;
  virtual float Duration() const = 0;
  virtual void OnAttach(Player& player) = 0;
  virtual void OnDetach(Player& player) = 0;
};

}  // namespace tr
