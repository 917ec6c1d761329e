/*
 * Colours a ring for its level and breaks it when the flyer hits. AttachColor also stores the
 * level, which the collision later uses to choose the braking segment, so it must run before the
 * flyer arrives unless selfLevel was set in the scene.
 */
#include "level_flow/finish_ring.h"

#include "level_flow/finish_move.h"
#include "platform/core/field_visitor.h"
#include "platform/physics/collision.h"
#include "run/color_scheme.h"

namespace tr {

void FinishRing::Describe(FieldVisitor& v) {
  Field(v, "shards", shards);
  Field(v, "glass", glass);
  Field(v, "points", points);
  Field(v, "selfLevel", selfLevel);
}

void FinishRing::AttachColor(const ColorScheme& scheme, int level) {
  scheme.ApplyTransperentColor(glass.Get(), level);
  if (points) scheme.ApplyNumberStandart(*points, level);
  for (const Ref<Rigidbody>& shard : shards)
    if (shard) scheme.ApplyTransperentColor(shard->GetComponentInChildren<Renderer>(), level);
  selfLevel = level;
}

void FinishRing::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject) return;
  FinishMove* flyer = collision.gameObject->GetComponent<FinishMove>();
  // Other bodies touching the ring leave it whole.
  if (!flyer) return;
  // The flyer's position is the blast centre, so the shards are pushed away from where it came
  // through.
  const glm::vec3 centre = flyer->transform().position();
  for (const Ref<Rigidbody>& shard : shards) {
    if (!shard) continue;
    // Detached with the world pose kept, so a shard moves on its own and is not hidden with the
    // glass below.
    shard->transform().SetParent(nullptr, true);
    // The pieces hang still in the intact ring; only the break hands them to physics.
    shard->isKinematic = false;
    shard->useGravity = true;
    shard->AddExplosionForce(EXPLOSION_FORCE, centre, EXPLOSION_RADIUS);
  }
  if (glass) glass->gameObject().SetActive(false);
  // Levels count from 1 and segments from 0: the ring of level 3 plays the segment between
  // timings[2] and timings[3].
  flyer->PlayBrake(selfLevel - 1);
}

}  // namespace tr
