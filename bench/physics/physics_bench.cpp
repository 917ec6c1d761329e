// 300 dynamic cubes resting on a mesh road while 3 kinematic cubes move through them: one
// fixed step of our world (sync, Bullet step, write-back, contact dispatch) against Bullet's
// bare step of the same world.
#include <memory>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tr {
namespace {

// A game-like listener on every road cube: looks at what it touches.
class Toucher : public Component {
  TR_COMPONENT(Toucher)
 public:
  int touches = 0;
  void OnCollisionStay(const Collision& c) override { touches += c.gameObject ? 1 : 0; }
};

struct Scene {
  Engine engine;
  PhysicsWorld* world = nullptr;
  std::vector<GameObject*> players;
  float z = 0.0f;

  Scene() {
    world = &InstallPhysics(engine);
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i <= 100; ++i) {
      float zz = static_cast<float>(i) * 2.0f - 10.0f;
      mesh->data.vertices.push_back({-4, 0, zz});
      mesh->data.vertices.push_back({4, 0, zz});
    }
    for (std::uint32_t i = 0; i < 100; ++i) {
      std::uint32_t a = 2 * i;
      mesh->data.triangles.insert(mesh->data.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    GameObject* road = engine.CreateGameObject("Road");
    auto* roadBody = road->AddComponent<Rigidbody>();
    roadBody->isKinematic = true;
    road->AddComponent<MeshCollider>()->SetMesh(mesh);
    for (int i = 0; i < 300; ++i) {
      GameObject* cube = engine.CreateGameObject("Cube");
      cube->transform().SetPosition({-3.0f + 1.5f * static_cast<float>(i % 5), 0.5f, 1.5f * static_cast<float>(i / 5)});
      cube->AddComponent<BoxCollider>();
      cube->AddComponent<Rigidbody>();
      cube->AddComponent<Toucher>();
    }
    for (int i = 0; i < 3; ++i) {
      GameObject* player = engine.CreateGameObject("Player");
      player->transform().SetPosition({-2.0f + 2.0f * static_cast<float>(i), 0.5f, 0});
      player->AddComponent<BoxCollider>();
      player->AddComponent<Rigidbody>()->isKinematic = true;
      players.push_back(player);
    }
    for (int i = 0; i < 100; ++i) world->FixedStep(0.02f);  // let the cubes settle
  }

  void MovePlayers() {
    z = z > 85.0f ? 0.0f : z + 0.2f;
    for (GameObject* p : players) {
      glm::vec3 pos = p->transform().position();
      p->transform().SetPosition({pos.x, pos.y, z});
    }
  }
};

void BM_FixedStep(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.MovePlayers();
    scene.world->FixedStep(0.02f);
  }
}
// Both run the same number of steps of the same motion, so they see the same world.
BENCHMARK(BM_FixedStep)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(3);

void BM_BareBulletStep(benchmark::State& state) {
  Scene scene;
  auto* world = static_cast<btDiscreteDynamicsWorld*>(scene.world->NativeWorld());
  std::vector<btRigidBody*> players;
  for (GameObject* p : scene.players)
    players.push_back(static_cast<btRigidBody*>(scene.world->NativeBody(*p->GetComponent<Rigidbody>())));
  for (auto _ : state) {
    scene.z = scene.z > 85.0f ? 0.0f : scene.z + 0.2f;
    for (btRigidBody* body : players) {
      btTransform pose = body->getWorldTransform();
      pose.getOrigin().setZ(scene.z);
      body->getMotionState()->setWorldTransform(pose);
      body->forceActivationState(ACTIVE_TAG);
    }
    world->stepSimulation(0.02f, 0, 0.02f);
  }
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(3);

}  // namespace
}  // namespace tr
