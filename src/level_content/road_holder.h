#pragma once
#include <string>

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace tr {

// The object that carries a built road mesh: "MeshHolder [builder]", a child of the builder
// (so it goes with its level), with a frozen kinematic body for its mesh collider.
GameObject& CreateRoadHolder(Component& builder, CollisionDetectionMode detection);

// Puts the holder at the world origin with unit scale: the road's vertices are world positions.
void PlaceRoadHolder(GameObject& holder);

}  // namespace tr
