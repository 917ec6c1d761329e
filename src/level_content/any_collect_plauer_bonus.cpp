/*
 * Lets a player's cubes merge with any other cube for a limited time after a pick-up. The first
 * collision that leads to a player marks the cubes, starts a timer routine on that player and
 * destroys the bonus; the routine later clears the marks.
 */
#include "level_content/any_collect_plauer_bonus.h"

#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "run/box.h"
#include "run/player.h"

namespace tr {

void AnyCollectPlauerBonus::Describe(FieldVisitor& v) {
  Field(v, "duration", duration);
  Field(v, "pickParticle", pickParticle);
}

void AnyCollectPlauerBonus::OnCollisionEnter(const Collision& collision) {
  // One pick-up per bonus, however many cubes touch it before it is gone.
  if (picked_ || !collision.gameObject) return;
  // The touching object may be a cube deep in the hierarchy, so the Player is looked up on its
  // root.
  Player* player = collision.gameObject->transform().root()->gameObject().GetComponent<Player>();
  if (player == nullptr) return;
  picked_ = true;
  OnAttach(*player);
  player->StartRoutine(EndBonus(player, duration));
  Destroy(&gameObject());
}

void AnyCollectPlauerBonus::OnAttach(Player& player) {
  player.SetBoxes(&AnyCollectPlauerBonus::ActivateBox);
  if (pickParticle) {
    // Detached first, because as a child of the bonus the effect would be destroyed along with it.
    pickParticle->transform().SetParent(nullptr, true);
    pickParticle->Play();
  }
}

void AnyCollectPlauerBonus::OnDetach(Player& player) { player.SetBoxes(&AnyCollectPlauerBonus::DeactivateBox); }

void AnyCollectPlauerBonus::ActivateBox(Box& box) {
  box.anyMerge = true;
  box.SetHighlight(true);
  box.UpdateLevel();
}

void AnyCollectPlauerBonus::DeactivateBox(Box& box) {
  box.anyMerge = false;
  box.SetHighlight(false);
}

Routine AnyCollectPlauerBonus::EndBonus(Ref<Player> player, float duration) {
  co_await WaitForSeconds{duration};
  // The player may have been destroyed during the wait.
  if (!player) co_return;
  player->SetBoxes(&AnyCollectPlauerBonus::DeactivateBox);
}

}  // namespace tr
