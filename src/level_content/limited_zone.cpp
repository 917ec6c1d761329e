/*
 * Swaps the player's bounds for the zone's own on entry and puts the saved ones back on exit.
 */
#include "level_content/limited_zone.h"

#include "platform/core/field_visitor.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "run/player.h"

namespace tr {
namespace {

// Looks only at the collider's direct parent.
Player* PlayerOf(Collider& other) {
  Transform* parent = other.transform().parent();
  return parent != nullptr ? parent->gameObject().GetComponent<Player>() : nullptr;
}

}  // namespace

void LimitedZone::Describe(FieldVisitor& v) {
  Field(v, "limits", limits);
  Field(v, "playerInside", playerInside);
  Field(v, "savedLimit", savedLimit);
}

void LimitedZone::OnTriggerEnter(Collider& other) {
  // Without this test a second player collider would save the zone's limits as the old ones, and
  // leaving would restore those.
  if (playerInside) return;
  Player* player = PlayerOf(other);
  if (player == nullptr) return;
  savedLimit = player->Bounds();
  player->SetBounds(limits);
  playerInside = true;
}

void LimitedZone::OnTriggerExit(Collider& other) {
  Player* player = PlayerOf(other);
  if (player == nullptr) return;
  player->SetBounds(savedLimit);
  playerInside = false;
}

}  // namespace tr
