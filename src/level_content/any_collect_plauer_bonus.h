#pragma once
#include "level_content/player_bonus.h"
#include "platform/core/component.h"
#include "platform/render/particle_system.h"

namespace tr {

class Box;

// The any-merge bonus: for `duration` seconds each of the player's cubes merges with any cube
// it meets, not only with equal ones.
class AnyCollectPlauerBonus : public Component, public IPlayerBonus {
  TR_COMPONENT(AnyCollectPlauerBonus)

 public:
  float duration = 5.0f;
  Ref<ParticleSystem> pickParticle;

  void Describe(FieldVisitor& v) override;
  void OnCollisionEnter(const Collision& collision) override;

  float Duration() const override { return duration; }
  void OnAttach(Player& player) override;
  void OnDetach(Player& player) override;
  static void ActivateBox(Box& box);
  static void DeactivateBox(Box& box);
  // Runs on the player, so that it outlives the picked bonus.
  static Routine EndBonus(Ref<Player> player, float duration);

 private:
  bool picked_ = false;
};

}  // namespace tr
