/*
 * Runs small scenes through the engine and checks contacts, triggers, queries, forces and
 * repeatability. The fixture installs physics on its own Engine, Cube and Road build the scenery,
 * and Steps advances the frames in which the simulation runs. Recorder components turn callbacks
 * into text entries that the tests count or compare. Ray and box queries are also made without
 * running a frame first, so they must see colliders as they stand at that moment.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace tr {
namespace {

// Notes every physics callback as "<hook> <other object>".
class Recorder : public Component {
  TR_COMPONENT(Recorder)
 public:
  std::vector<std::string> log;
  // Runs after the entry is logged, so a test can change the scene from inside a callback and
  // still count the call that did it.
  std::function<void(const Collision&)> onStay;
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  void OnCollisionEnter(const Collision& c) override { log.push_back("enter " + c.gameObject->name()); }
  void OnCollisionStay(const Collision& c) override {
    log.push_back("stay " + c.gameObject->name());
    if (onStay) onStay(c);
  }
  void OnCollisionExit(const Collision& c) override { log.push_back("exit " + c.gameObject->name()); }
  void OnTriggerEnter(Collider& other) override { log.push_back("trigger-enter " + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { log.push_back("trigger-exit " + other.gameObject().name()); }
};

// Static means a collider with no Rigidbody at all. Kinematic and Dynamic both have one, and only
// Dynamic starts with gravity on.
enum class Kind { Static, Kinematic, Dynamic };

// Gives each test a new engine with physics installed, along with builders for the usual scenery.
// The engine member is declared last but is already constructed when the constructor body runs.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    RegisterPhysicsTypes();
    InstallPhysics(engine);
  }

  GameObject* Cube(const std::string& name, glm::vec3 position, Kind kind, glm::vec3 size = glm::vec3(1)) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform().SetPosition(position);
    // The size is the full edge length. A floor of height 1 centred at y = -0.5 has its top at 0,
    // so a unit cube rests on it with its centre at 0.5.
    go->AddComponent<BoxCollider>()->size = size;
    if (kind != Kind::Static) {
      auto* body = go->AddComponent<Rigidbody>();
      body->isKinematic = kind == Kind::Kinematic;
      body->useGravity = kind == Kind::Dynamic;
    }
    return go;
  }
  Recorder* Record(GameObject* go) { return go->AddComponent<Recorder>(); }
  void Steps(int n) {
    // A frame is 0.02 s, so Steps(60) covers 1.2 s of simulated time.
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }

  // A flat road 4 wide (x in -2..2) from z = -5 to z = 100, at height 0, as one triangle strip.
  GameObject* Road() {
    auto mesh = std::make_shared<Mesh>();
    // 22 rows of two vertices, the last at z = -5 + 5 * 21 = 100. Even indices lie on the left
    // edge, x = -2, and odd ones on the right.
    for (int i = 0; i <= 21; ++i) {
      float z = -5.0f + 5.0f * static_cast<float>(i);
      mesh->data.vertices.push_back({-2, 0, z});
      mesh->data.vertices.push_back({2, 0, z});
    }
    for (std::uint32_t i = 0; i < 21; ++i) {
      std::uint32_t a = 2 * i;
      // Two triangles for each of the 21 quads. The first quad gives 0, 2, 1 and 1, 2, 3, and by
      // the right-hand rule both normals point up, so the winding is the same along the whole
      // road.
      mesh->data.triangles.insert(mesh->data.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    GameObject* holder = engine.CreateGameObject("Road");
    // The road carries a kinematic body, not just a collider, and the ray test expects the hit to
    // report that body.
    auto* body = holder->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->constraints = FreezeAll;
    holder->AddComponent<MeshCollider>()->SetMesh(mesh);
    return holder;
  }

  Engine engine;
};

TEST_F(PhysicsTest, ContactBeginsStaysAndEnds) {
  Cube("Floor", {0, -0.5f, 0}, Kind::Static, {10, 1, 10});
  GameObject* cube = Cube("Cube", {0, 1.0f, 0}, Kind::Dynamic);
  Recorder* rec = Record(cube);
  // The cube starts with its lower face 0.5 above the floor. Under ordinary gravity that drop
  // takes about 0.32 s, or 16 frames, which leaves well over 20 frames of resting contact. A
  // single enter also means that it must not bounce free.
  Steps(60);
  EXPECT_EQ(rec->Count("enter Floor"), 1);
  EXPECT_GT(rec->Count("stay Floor"), 20);
  EXPECT_NEAR(cube->transform().position().y, 0.5f, 0.05f);

  // Moving the transform moves the body: it leaves the floor and the contact ends once.
  cube->transform().SetPosition({0, 5, 0});
  Steps(2);
  EXPECT_EQ(rec->Count("exit Floor"), 1);
  // A fall from rest covers less than 1 cm in two frames, so a height above 4.9 shows that the
  // body took the new position and was not pulled back to the floor.
  EXPECT_GT(cube->transform().position().y, 4.9f);
}

// Who hears of a lasting contact follows the components the objects have now: one added
// during the contact hears its stays (not an enter), one destroyed hears nothing more.
TEST_F(PhysicsTest, ComponentsAddedOrDestroyedDuringAContactFollowIt) {
  Cube("Floor", {0, -0.5f, 0}, Kind::Static, {10, 1, 10});
  GameObject* cube = Cube("Cube", {0, 0.5f, 0}, Kind::Dynamic);
  Recorder* first = Record(cube);
  Steps(3);
  ASSERT_EQ(first->Count("enter Floor"), 1);
  Recorder* second = Record(cube);
  Steps(5);
  EXPECT_EQ(second->Count("enter Floor"), 0);
  // Four of the five steps are enough, which leaves room for one step before the new component is
  // heard.
  EXPECT_GE(second->Count("stay Floor"), 4);
  engine.Destroy(first);
  Steps(1);  // the destroy pass frees it at the end of this frame
  // The count is taken after the frame that frees the first recorder, and from here on only the
  // second pointer may be used.
  std::size_t secondSeen = second->log.size();
  Steps(5);
  EXPECT_GT(second->log.size(), secondSeen);
  cube->transform().SetPosition({0, 5, 0});
  Steps(2);
  EXPECT_EQ(second->Count("exit Floor"), 1);
}

TEST_F(PhysicsTest, ChildColliderReportsToItsBodysObjectToo) {
  Cube("Floor", {0, -0.5f, 0}, Kind::Static, {10, 1, 10});
  GameObject* parent = engine.CreateGameObject("Parent");
  parent->transform().SetPosition({0, 1, 0});
  parent->AddComponent<Rigidbody>();
  GameObject* child = engine.CreateGameObject("Child", &parent->transform());
  // The child has no Rigidbody, so its box belongs to the parent's body. The callback must reach
  // both the object with the collider and the object with the body.
  child->AddComponent<BoxCollider>();
  Recorder* onParent = Record(parent);
  Recorder* onChild = Record(child);
  Steps(40);
  EXPECT_EQ(onChild->Count("enter Floor"), 1);
  EXPECT_EQ(onParent->Count("enter Floor"), 1);
  EXPECT_NEAR(parent->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, WhichPairsGiveContacts) {
  struct Case {
    Kind mover, other;
    bool contacts;
  };
  const Case cases[] = {{Kind::Kinematic, Kind::Dynamic, true},
                        {Kind::Kinematic, Kind::Static, false},
                        {Kind::Kinematic, Kind::Kinematic, false}};
  float z = 0;
  for (const Case& c : cases) {
    // Objects of earlier cases stay in the scene, so each case gets a lane 20 units from the last
    // and cannot touch them.
    z += 20;
    GameObject* mover = Cube("Mover", {-3, 0, z}, c.mover);
    GameObject* other = Cube("Other", {0, 0, z}, c.other);
    // There is no floor in these lanes, and with gravity on the cube would drop out of the mover's
    // path.
    if (c.other == Kind::Dynamic) other->GetComponent<Rigidbody>()->useGravity = false;
    Recorder* onMover = Record(mover);
    Recorder* onOther = Record(other);
    // 30 moves of 0.2 carry the mover from x = -3 to 3, straight through the other cube. The unit
    // boxes overlap while the centres are less than 1 apart, so a missing contact is due to the
    // pair's kinds and not to distance.
    for (int i = 0; i < 30; ++i) {
      mover->transform().Translate({0.2f, 0, 0});
      Steps(1);
    }
    EXPECT_EQ(onMover->Count("enter Other") > 0, c.contacts);
    EXPECT_EQ(onOther->Count("enter Mover") > 0, c.contacts);
  }
}

TEST_F(PhysicsTest, SleepingCubesStillGetContactsFromKinematicCubes) {
  Road();
  GameObject* resting = Cube("Resting", {0, 0.5f, 10}, Kind::Dynamic);
  Recorder* rec = Record(resting);
  Steps(150);
  // Asserted because the rest of the test means nothing if the cube is still awake after 3 s.
  ASSERT_TRUE(resting->GetComponent<Rigidbody>()->IsSleeping());
  GameObject* player = Cube("Player", {0, 0.5f, 5}, Kind::Kinematic);
  // The player travels from z = 5 to 15. Its front face reaches the resting cube when its centre
  // is at z = 9, after 16 moves, and the remaining moves push the cube along.
  for (int i = 0; i < 40; ++i) {
    player->transform().Translate({0, 0, 0.25f});
    Steps(1);
  }
  EXPECT_GE(rec->Count("enter Player"), 1);
  EXPECT_GT(resting->transform().position().z, 10.5f);  // woken and pushed
}

TEST_F(PhysicsTest, TriggersReportEnterAndLeaveToBothSides) {
  GameObject* zone = Cube("Zone", {0, 0, 0}, Kind::Static, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* loose = Cube("Loose", {0, 0, 5}, Kind::Static);  // no body: no trigger events
  GameObject* player = Cube("Player", {-4, 0, 0}, Kind::Kinematic);
  Recorder* onZone = Record(zone);
  Recorder* onPlayer = Record(player);
  // The zone reaches from -1 to 1, so the player overlaps it while its centre is within 1.5 of the
  // middle, and 40 moves of 0.2 take it from -4 to 4. Loose crosses the same zone along z, from 5
  // to -5.
  for (int i = 0; i < 40; ++i) {
    player->transform().Translate({0.2f, 0, 0});
    loose->transform().Translate({0, 0, -0.25f});
    Steps(1);
  }
  // The whole log is compared, so this also rules out collision entries for the trigger and events
  // from Loose, which meets the player in the middle.
  EXPECT_EQ(onZone->log, (std::vector<std::string>{"trigger-enter Player", "trigger-exit Player"}));
  EXPECT_EQ(onPlayer->log, (std::vector<std::string>{"trigger-enter Zone", "trigger-exit Zone"}));
}

TEST_F(PhysicsTest, CallbacksMayDestroyAndDisableWithoutHarm) {
  GameObject* player = Cube("Player", {0, 0, 0}, Kind::Kinematic);
  // At 0.9 from the player, A and B each overlap its box by 0.1, so two contacts are present at
  // once.
  GameObject* a = Cube("A", {0.9f, 0, 0}, Kind::Dynamic);
  GameObject* b = Cube("B", {-0.9f, 0, 0}, Kind::Dynamic);
  a->GetComponent<Rigidbody>()->useGravity = false;
  b->GetComponent<Rigidbody>()->useGravity = false;
  Recorder* onPlayer = Record(player);
  Recorder* onA = Record(a);
  Recorder* onB = Record(b);
  // The first stay destroys the partner and disables the player's box, which makes the second
  // contact out of date while callbacks are being delivered. It also adds a component to the very
  // object being notified.
  onPlayer->onStay = [&](const Collision& c) {
    Destroy(c.gameObject.Get());
    player->GetComponent<BoxCollider>()->SetEnabled(false);
    player->AddComponent<SphereCollider>();
  };
  // Destroyed recorders leave raw pointers dangling, whereas a Ref tests false once its target is
  // gone.
  Ref<Recorder> refA(onA), refB(onB);
  Steps(3);
  // Which cube is met first is left open, so the two counts are summed.
  EXPECT_EQ(onPlayer->Count("stay A") + onPlayer->Count("stay B"), 1);
  // One cube is gone; the other heard nothing more once the player's box went away.
  int survivors = 0;
  for (const Ref<Recorder>& r : {refA, refB})
    if (r) {
      ++survivors;
      EXPECT_EQ(r->Count("stay Player"), 0);
    }
  EXPECT_EQ(survivors, 1);
}

TEST_F(PhysicsTest, RayHitsTheSweptRoadAndMissesPastItsEdge) {
  GameObject* road = Road();
  road->SetLayer(3);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 0.5f, 20}, {0, -1, 0}, hit, 3.0f));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
  // The absolute value accepts a normal on either side of the surface.
  EXPECT_NEAR(std::abs(hit.normal.y), 1.0f, 1e-4f);
  EXPECT_EQ(hit.collider, road->GetComponent<MeshCollider>());
  EXPECT_EQ(hit.rigidbody(), road->GetComponent<Rigidbody>());

  EXPECT_FALSE(Physics::Raycast({2.5f, 0.5f, 20}, {0, -1, 0}, hit, 3.0f));  // past the edge
  // The road is 5 below the origin, beyond the ray's length of 3.
  EXPECT_FALSE(Physics::Raycast({1, 5.0f, 20}, {0, -1, 0}, hit, 3.0f));    // too short
  // The last argument is a mask with one bit per layer. The road is on layer 3, so 1 << 10 leaves
  // it out and 1 << 3 lets it in.
  EXPECT_FALSE(Physics::Raycast({1, 0.5f, 20}, {0, -1, 0}, hit, 3.0f, 1 << 10));
  EXPECT_TRUE(Physics::Raycast({1, 0.5f, 20}, {0, -1, 0}, hit, 3.0f, 1 << 3));

  // The nearest hit wins; triggers and disabled colliders are not seen.
  GameObject* trigger = Cube("Trigger", {1, 2, 20}, Kind::Static);
  trigger->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* box = Cube("Box", {1, 1, 20}, Kind::Static);
  // Going down, the ray meets the trigger from y = 2.5 to 1.5, then the box with its top at 1.5,
  // then the road at 0. Skipping the trigger gives 1.5, and once the box is disabled the road is
  // next, still within 20.
  ASSERT_TRUE(Physics::Raycast({1, 10, 20}, {0, -1, 0}, hit, 20.0f));
  EXPECT_EQ(&hit.collider->gameObject(), box);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({1, 10, 20}, {0, -1, 0}, hit, 20.0f));
  EXPECT_EQ(&hit.collider->gameObject(), road);
}

TEST_F(PhysicsTest, BoxSweepCollectsEveryColliderOnItsWay) {
  Cube("Start", {0, 0, 0}, Kind::Static);  // overlapped where the sweep starts
  Cube("Near", {0, 0, 2}, Kind::Kinematic);
  Cube("Far", {0.5f, 0, 4}, Kind::Dynamic)->GetComponent<Rigidbody>()->useGravity = false;
  Cube("Aside", {4, 0, 2}, Kind::Static);
  Cube("Beyond", {0, 0, 9}, Kind::Static);
  Cube("Trigger", {0, 0, 3}, Kind::Static)->GetComponent<BoxCollider>()->isTrigger = true;
  // The second argument holds half extents, so the box is 2 wide and its front face starts at z =
  // 1 and ends at 5. Near begins at 1.5, giving a distance of 0.5, and Far at 3.5. Aside begins at
  // x = 3.5, outside the box's reach of 1, and Beyond begins at 8.5.
  std::vector<RaycastHit> hits = Physics::BoxCastAll({0, 0, 0}, {1, 1, 1}, {0, 0, 1}, glm::quat(1, 0, 0, 0), 4.0f);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Start", "Near", "Far"}));
  EXPECT_NEAR(hits[1].distance, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ExplosionPushesShardsOutward) {
  // With gravity off, any speed comes from the explosion, so the far cube can be required to stay
  // at exactly zero.
  Physics::SetGravity({0, 0, 0});
  const glm::vec3 centre{0, 0, 0};
  std::vector<GameObject*> shards;
  for (glm::vec3 p : {glm::vec3(1, 0, 0), glm::vec3(-1, 0.5f, 0), glm::vec3(0, 1, 1), glm::vec3(0, -1, -1)})
    shards.push_back(Cube("Shard", p, Kind::Dynamic, glm::vec3(0.3f)));
  GameObject* far = Cube("Far", {20, 0, 0}, Kind::Dynamic, glm::vec3(0.3f));
  for (GameObject* s : shards) s->GetComponent<Rigidbody>()->AddExplosionForce(80, centre, 10);
  // The far cube is 20 from the centre, twice the radius of 10, and must receive nothing at all.
  far->GetComponent<Rigidbody>()->AddExplosionForce(80, centre, 10);
  Steps(5);
  for (GameObject* s : shards) {
    glm::vec3 start = glm::normalize(s->transform().position() - centre);
    // The dot product is the speed along the line from the centre to the shard's present position,
    // so sideways motion does not count.
    EXPECT_GT(glm::dot(s->GetComponent<Rigidbody>()->velocity(), start), 0.5f);
  }
  EXPECT_EQ(far->GetComponent<Rigidbody>()->velocity(), glm::vec3(0));
  EXPECT_EQ(far->transform().position(), glm::vec3(20, 0, 0));
}

TEST_F(PhysicsTest, CubeDrivenOffTheRoadEdgeFalls) {
  Road();
  GameObject* cube = Cube("Cube", {0, 0.5f, 10}, Kind::Kinematic);
  bool grounded = true;
  for (int frame = 0; frame < 150; ++frame) {
    if (grounded) {
      cube->transform().Translate({0.1f, 0, 0});
      RaycastHit hit;
      // The ray starts at the top of the cube, y = 1, and finds the road 1 below. Once x passes 2
      // it finds nothing, which happens after about 20 moves and leaves some 2.5 s for the fall.
      if (!Physics::Raycast(cube->transform().position() + glm::vec3(0, 0.5f, 0), {0, -1, 0}, hit, 3.0f)) {
        grounded = false;
        auto* body = cube->GetComponent<Rigidbody>();
        body->isKinematic = false;
        body->useGravity = true;
        // Just past the edge the box would still reach back over the road, to about x = 1.6. The
        // sphere put in its place has its centre beyond the edge and can roll off.
        cube->GetComponent<BoxCollider>()->SetEnabled(false);
        cube->AddComponent<SphereCollider>();
      }
    }
    Steps(1);
  }
  EXPECT_FALSE(grounded);
  EXPECT_LT(cube->transform().position().y, -4.0f);
  EXPECT_GT(cube->transform().position().x, 2.0f);
}

TEST_F(PhysicsTest, SameInputsGiveTheSameRun) {
  // Each run builds its own engine, so nothing carries over between them but process-wide state.
  // The types were already registered by the fixture.
  auto run = [] {
    Engine engine;
    InstallPhysics(engine);
    std::vector<GameObject*> cubes;
    GameObject* floor = engine.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    for (int i = 0; i < 10; ++i) {
      GameObject* go = engine.CreateGameObject("Cube");
      // The x offsets repeat 0, 0.3, 0.6 and the gaps are 0.1 high, so the stack lands unevenly
      // and makes many contacts whose order could affect the result.
      go->transform().SetPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0});
      go->AddComponent<BoxCollider>();
      go->AddComponent<Rigidbody>();
      cubes.push_back(go);
    }
    for (int i = 0; i < 100; ++i) engine.Frame(0.02f);
    std::vector<glm::vec3> poses;
    for (GameObject* go : cubes) poses.push_back(go->transform().position());
    return poses;
  };
  // Positions are compared exactly, without a tolerance, after 100 frames.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace tr
