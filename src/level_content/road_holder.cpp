#include "level_content/road_holder.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace tr {

GameObject& CreateRoadHolder(Component& builder, CollisionDetectionMode detection) {
  GameObject& holder = *Engine::Current().CreateGameObject("MeshHolder [" + builder.name() + "]", &builder.transform());
  // A ramp piece is on the ramp layer; its surface must be too, for the cubes' ramp probe.
  holder.SetLayer(builder.gameObject().layer());
  Rigidbody& body = *holder.AddComponent<Rigidbody>();
  body.constraints = RigidbodyConstraints::FreezeAll;
  body.useGravity = false;
  body.isKinematic = true;
  body.collisionDetectionMode = detection;
  return holder;
}

void PlaceRoadHolder(GameObject& holder) {
  // Sets the world pose, not the local one, so the builder's own position does not shift the road.
  holder.transform().SetPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
  holder.transform().SetLocalScale(glm::vec3(1));
}

}  // namespace tr
