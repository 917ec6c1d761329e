/*
 * Enters the three collider types and Rigidbody in the process-wide type registry; by the header,
 * this is what makes them available to authored data.
 */
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace tr {

void RegisterPhysicsTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterComponent<BoxCollider>();
  registry.RegisterComponent<SphereCollider>();
  registry.RegisterComponent<MeshCollider>();
  registry.RegisterComponent<Rigidbody>();
}

}  // namespace tr
