/*
 * Shoves a cube that hits it along its own forward direction. VelocityChange ignores mass, so
 * light and heavy cubes gain the same speed; objects without a body or a Box are only logged.
 */
#include "level_content/box_pusher.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "run/box.h"

namespace tr {

void BoxPusher::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject) return;
  const bool hasBody = static_cast<bool>(collision.rigidbody);
  Log::Info("[COL] " + collision.gameObject->name() + (hasBody ? "True" : "False"));
  if (hasBody && collision.gameObject->GetComponent<Box>() != nullptr)
    collision.rigidbody->AddForce(transform().forward() * PUSH, ForceMode::VelocityChange);
}

}  // namespace tr
