/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, and turns what Bullet
 * finds into contact callbacks and query results. Colliders become slots, slots are grouped into
 * pieces, and a piece owns one Bullet body. The enable and disable notices only record what
 * changed; Sync later rebuilds shapes and copies poses, and both the fixed step and the queries
 * run it first. A step then simulates, writes dynamic poses back to the transforms, and compares
 * the touching pairs with those of the step before to send enter, stay and exit calls.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/pair_table.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace tr {
namespace {

// Our own filter groups, so that Bullet's broadphase already drops the pairs that give no
// callbacks: kinematic or static against static, kinematic against kinematic.
constexpr int kDynamic = 1 << 6;
constexpr int kKinematic = 1 << 7;
constexpr int kStatic = 1 << 8;
constexpr int kBodyTrigger = 1 << 9;
constexpr int kStaticTrigger = 1 << 10;
constexpr int kTriggers = kBodyTrigger | kStaticTrigger;

// Bullet tests a pair when each side's mask contains the other's group, so this table must stay
// symmetric. For example, a static piece accepts body triggers and body triggers accept static
// pieces, while static triggers and static pieces leave each other out.
int MaskFor(int group) {
  switch (group) {
    case kDynamic: return kDynamic | kKinematic | kStatic | kTriggers;
    case kKinematic: return kDynamic | kTriggers;
    case kStatic: return kDynamic | kBodyTrigger;
    case kBodyTrigger: return kDynamic | kKinematic | kStatic | kTriggers;
    default: return kDynamic | kKinematic | kBodyTrigger;
  }
}

// Manifold points farther apart than this are near misses, not contacts.
constexpr float kTouchDistance = 0.01f;
// Queries clamp to this, because the default reach is infinity and an infinite end point would
// spoil the arithmetic of the ray and sweep tests.
constexpr float kMaxQueryDistance = 1.0e5f;
constexpr std::size_t kContactsPerPair = 8;

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// The two libraries order quaternion parts differently: Bullet's constructor takes w last, glm's
// takes it first.
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Changes whenever a local pose or a parent anywhere up the chain changes.
std::uint64_t PoseStamp(const Transform& t) {
  // The stamp mixes in each ancestor's address as well as its version, so moving an object under
  // another parent changes the result even if the version numbers happen to match. Stamps are only
  // compared for equality; their size says nothing about which pose is newer.
  std::uint64_t h = 1469598103934665603ull;
  for (const Transform* p = &t; p; p = p->parent()) {
    h = (h ^ p->version()) * 1099511628211ull;
    h = (h ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))) * 1099511628211ull;
  }
  return h;
}

glm::vec3 Abs(const glm::vec3& v) { return glm::abs(v); }

// Everything a collider's shape and its place in the compound are derived from. RefreshSlot
// compares it with the last one to decide on a rebuild; meshVersion catches a mesh edited in
// place, where the pointer stays the same.
struct ShapeKey {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 size{0.0f};
  glm::vec3 center{0.0f};
  glm::vec3 scale{1.0f};
  const Mesh* mesh = nullptr;
  std::uint32_t meshVersion = 0;
  bool operator==(const ShapeKey&) const = default;
};

}  // namespace

struct Piece;

// A collider as the world knows it.
struct Slot {
  Collider* collider = nullptr;
  Ref<Collider> ref;
  // Null while the collider is detached; otherwise that piece lists this slot among its members,
  // and both ends must be changed together.
  Piece* piece = nullptr;
  // The body this collider counts as part of, also when it rides on a follower piece of its own.
  // Null if the world has no piece for that body.
  Rigidbody* attached = nullptr;
  // The value of isTrigger when the slot was last attached, kept to notice that the field has been
  // switched since.
  bool trigger = false;
  bool needsAttach = true;
  std::uint64_t stamp = 0;
  ShapeKey key;
  bool keyValid = false;
  // Bullet's triangle array points into these two buffers instead of copying them, so they must
  // outlive the shape and stay unchanged while it exists. Members are destroyed in reverse order,
  // which takes the shape down first.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionShape> shape;
};

// One Bullet body: a rigid body with its solid convex colliders, or one collider of its own
// (static, trigger or mesh) that follows its transform.
struct Piece {
  Rigidbody* body = nullptr;  // the owner, or for a follower the attached body
  bool follower = false;
  // The transform that gives the body its pose: the rigid body's own, or for a follower the
  // collider's.
  Transform* anchor = nullptr;
  std::unique_ptr<btDefaultMotionState> motion = std::make_unique<btDefaultMotionState>();
  btCompoundShape compound{false};
  std::unique_ptr<btRigidBody> bt;
  std::vector<Slot*> members;
  // Maps a child index of the compound to its slot. It can be shorter than members, since a
  // collider without a usable shape gets no child.
  std::vector<Slot*> byChild;
  bool inWorld = false;
  bool shapeDirty = true;
  // The PoseStamp last handed to Bullet or taken from it; a different stamp on the anchor means
  // that something else moved it.
  std::uint64_t stamp = 0;
  std::uint64_t stampAtLastStep = 0;
  int stillSteps = 0;
  int group = 0;
  // The body fields as last given to Bullet. Sync compares them with the current ones, so plain
  // assignments to a Rigidbody's fields take effect without a setter.
  struct Settings {
    float mass = 0, drag = 0, angularDrag = 0;
    bool useGravity = false, isKinematic = false;
    int constraints = 0;
    CollisionDetectionMode mode = CollisionDetectionMode::Discrete;
    bool operator==(const Settings&) const = default;
  } applied;

  Piece() {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, motion.get(), &compound);
    bt = std::make_unique<btRigidBody>(info);
    // Contacts and query callbacks get from a Bullet object back to its piece through this
    // pointer, so a piece must not change its address.
    bt->setUserPointer(this);
  }
  // A follower with a body is kinematic even if that body is dynamic: it is carried along by its
  // transform and is not simulated itself.
  bool kinematic() const { return body && (follower || body->isKinematic); }
  bool dynamic() const { return body && !follower && !body->isKinematic; }
  Slot* SlotFor(int childIndex) const {
    // With a single child the index is ignored, because Bullet may pass a triangle number or -1
    // instead of a child index. Mesh colliders rely on this: they sit alone in their piece, so
    // triangle 57 still leads to the mesh's slot.
    if (byChild.size() == 1) return byChild[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(byChild.size())) return nullptr;
    return byChild[childIndex];
  }
};

namespace {

Piece::Settings SettingsOf(const Rigidbody& b) {
  return {b.mass, b.drag, b.angularDrag, b.useGravity, b.isKinematic, b.constraints, b.collisionDetectionMode};
}

bool Queryable(const Slot& s, int layerMask) {
  const Collider& c = *s.collider;
  if (!s.ref || !c.enabled() || c.isTrigger || !c.gameObject().activeInHierarchy()) return false;
  // The mask is shifted as unsigned, so kAllLayers (-1) has a set bit for each layer. A mask of 8
  // accepts layer 3: 8 >> 3 is 1.
  return (static_cast<unsigned>(layerMask) >> c.gameObject().layer()) & 1u;
}

bool Live(const Ref<Collider>& c) {
  return c && c->enabled() && c->gameObject().IsAlive() && c->gameObject().activeInHierarchy();
}

enum class Hook { Enter, Stay, Exit };

// The components of one side's objects (the collider's, then its body's if that is another)
// that take contact calls: found when the pair begins, and again only when one of those
// objects' components change.
struct Listeners {
  const GameObject* objects[2] = {nullptr, nullptr};
  std::uint64_t stamps[2] = {0, 0};
  unsigned hooks = 0;      // the contact hooks they were picked for (collision or trigger)
  // Components before this index belong to the first object, those from it on to the second.
  std::size_t split = 0;  // the first object's come first
  std::vector<Ref<Component>> components;

  // Clearing the objects is enough to make For fail, since the first receiver is the collider's
  // own object and so not null.
  void Forget() { objects[0] = objects[1] = nullptr; }
  bool For(GameObject* const receivers[2], unsigned wanted) const {
    if (hooks != wanted) return false;
    for (int i = 0; i < 2; ++i) {
      if (objects[i] != receivers[i]) return false;
      if (receivers[i] && stamps[i] != receivers[i]->componentsStamp()) return false;
    }
    return true;
  }
  // Collects components that take at least one of the wanted hooks, so one list serves the enter,
  // stay and exit calls of a pair. SendTo still has to test for the particular hook.
  void Find(GameObject* const receivers[2], unsigned wanted) {
    hooks = wanted;
    components.clear();
    for (int i = 0; i < 2; ++i) {
      objects[i] = receivers[i];
      stamps[i] = receivers[i] ? receivers[i]->componentsStamp() : 0;
      if (i == 1) split = components.size();
      if (!receivers[i]) continue;
      for (const auto& c : receivers[i]->components())
        if (c->IsAlive() && c->HasContactHook(static_cast<Component::ContactHook>(hooks))) components.emplace_back(c.get());
    }
  }
};

struct PairRecord {
  std::uint64_t key = 0;
  Ref<Collider> a, b;
  bool trigger = false;
  bool stays = false;    // touched in the step before too
  bool resting = false;  // neither side awake: no stay is reported, as for sleeping bodies elsewhere
  Collision forA, forB;
  Listeners onA, onB;  // what hears of the pair on a's side and on b's
};

// Asleep, or never moving: a pair of such has nothing new to report while it lasts.
bool AtRest(const btCollisionObject& o) { return o.isStaticObject() || o.getActivationState() == ISLAND_SLEEPING; }

// The order of the arguments matters: Gather passes the collider with the smaller id first, so a
// pair has one key whichever body Bullet names first. Ids 5 and 9 give 5 in the upper half and 9
// in the lower. The casts to 32 bits keep the halves apart.
std::uint64_t PairKey(const Collider& a, const Collider& b) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a.InstanceId())) << 32) |
         static_cast<std::uint32_t>(b.InstanceId());
}

}  // namespace

struct PhysicsWorld::Impl {
  // The world uses the four objects declared before it, so this order lets them be built earlier
  // and destroyed later than the world.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Stands in as the shape of a rigid body without solid colliders, which can still fall and be
  // moved by its velocity.
  btEmptyShape empty;
  btVector3 gravity{0.0f, -9.81f, 0.0f};

  std::vector<std::unique_ptr<Piece>> pieces;  // in creation order: keeps steps deterministic
  std::unordered_map<const Rigidbody*, Piece*> bodyPieces;
  std::vector<std::unique_ptr<Slot>> slots;  // in creation order
  std::unordered_map<const Collider*, Slot*> slotOf;

  // A pair keeps its record for as long as it touches, so a lasting contact refills nothing but
  // its points; records of pairs that parted are reused. `touching` lists this step's records in
  // manifold order, `previousTouching` the step before's; the tables map pair keys to records.
  // Everything keeps its capacity between steps, so a step allocates nothing once grown.
  std::vector<PairRecord> records;
  std::vector<std::uint32_t> freeRecords;
  std::vector<std::uint32_t> touching, previousTouching;
  PairTable pairIndex, previousIndex;

  Impl() { world.setGravity(gravity); }
  // The pieces are declared after the world and die before it, so their bodies must leave it here;
  // otherwise the world's destructor would walk over freed bodies.
  ~Impl() {
    for (auto& p : pieces)
      if (p->inWorld) world.removeRigidBody(p->bt.get());
  }

  // ---- structure ----

  Piece* NewPiece(Rigidbody* body, bool follower, Transform* anchor) {
    auto piece = std::make_unique<Piece>();
    piece->body = body;
    piece->follower = follower;
    piece->anchor = anchor;
    // The vector holds pointers, so a piece stays where it is when the vector grows; slots, the
    // body map and Bullet's user pointers depend on that. A new piece starts with shapeDirty set
    // and enters the world at the next Sync.
    pieces.push_back(std::move(piece));
    return pieces.back().get();
  }

  void RemovePiece(Piece* piece) {
    if (piece->inWorld) world.removeRigidBody(piece->bt.get());
    for (Slot* s : piece->members) s->piece = nullptr;
    std::erase_if(pieces, [&](const auto& p) { return p.get() == piece; });
  }

  // Takes a collider out of its piece. A body's piece survives and is rebuilt without it, but a
  // follower exists for this one collider and is destroyed, so pointers to it must not be used
  // afterwards.
  void Detach(Slot& s) {
    Piece* piece = s.piece;
    if (!piece) return;
    s.piece = nullptr;
    s.attached = nullptr;
    std::erase(piece->members, &s);
    piece->shapeDirty = true;
    if (piece->follower) RemovePiece(piece);
  }

  void Attach(Slot& s) {
    Rigidbody* rb = s.collider->attachedRigidbody();
    auto found = rb ? bodyPieces.find(rb) : bodyPieces.end();
    // A body that is not registered, such as a disabled one, counts as no body, and the collider
    // becomes static.
    if (found == bodyPieces.end()) rb = nullptr;
    // Triggers and meshes get a piece of their own even under a body, because the body's compound
    // takes solid convex shapes only.
    bool follower = !rb || s.collider->isTrigger || s.collider->shape() == ColliderShape::Mesh;
    if (s.piece && s.attached == rb && s.piece->follower == follower && s.trigger == s.collider->isTrigger) return;
    // This may erase a follower from pieces, but it leaves bodyPieces alone, so the iterator found
    // above still holds.
    Detach(s);
    s.trigger = s.collider->isTrigger;
    s.attached = rb;
    Piece* target = follower ? NewPiece(rb, true, &s.collider->transform()) : found->second;
    target->members.push_back(&s);
    target->shapeDirty = true;
    s.piece = target;
    // A follower overlaps the body it rides on, and without this Bullet would push the two apart.
    if (follower && rb) target->bt->setIgnoreCollisionCheck(found->second->bt.get(), true);
  }

  ShapeKey KeyOf(const Slot& s, const glm::vec3& scale) const {
    const Collider& c = *s.collider;
    ShapeKey key;
    key.shape = c.shape();
    key.center = c.center;
    key.scale = scale;
    // The result of shape() decides the cast, so a class that returns Box, Sphere or Mesh must
    // really derive from the matching collider.
    switch (key.shape) {
      case ColliderShape::Box: key.size = static_cast<const BoxCollider&>(c).size; break;
      case ColliderShape::Sphere: key.size = glm::vec3(static_cast<const SphereCollider&>(c).radius); break;
      case ColliderShape::Mesh:
        key.mesh = static_cast<const MeshCollider&>(c).sharedMesh.Get();
        key.meshVersion = key.mesh ? key.mesh->version() : 0;
        break;
    }
    return key;
  }

  void RefreshSlot(Slot& s) {
    const Transform& t = s.collider->transform();
    std::uint64_t stamp = PoseStamp(t);
    bool moved = stamp != s.stamp;
    // A move may really be a change of parent, which can put the collider under another body, so
    // Attach looks again. It returns early if nothing about the attachment differs.
    if (s.needsAttach || moved || s.trigger != s.collider->isTrigger) {
      Attach(s);
      s.needsAttach = false;
    }
    glm::vec3 scale = moved || !s.keyValid ? t.lossyScale() : s.key.scale;
    if (moved) {
      s.stamp = stamp;
      // A collider on a child object has its offset baked into the compound, so the compound must
      // be rebuilt. One that sits on the anchor itself moves with the whole body, and SyncPose
      // handles that.
      if (s.piece && &t != s.piece->anchor) s.piece->shapeDirty = true;
    }
    ShapeKey key = KeyOf(s, scale);
    if (!s.keyValid || !(key == s.key)) {
      s.key = key;
      s.keyValid = true;
      // The compound still refers to the old shape at this point. Marking the piece makes Sync
      // rebuild it before Bullet steps or answers a query.
      s.shape.reset();
      if (s.piece) s.piece->shapeDirty = true;
    }
  }

  void BuildMesh(Slot& s) {
    const Mesh* mesh = s.key.mesh;
    // Without triangles the slot keeps no shape, and Rebuild leaves it out of the compound.
    if (!mesh || mesh->data.Empty()) return;
    const MeshData& data = mesh->data;
    // Bullet reads the vertex buffer through these indices unchecked, so an incomplete triangle or
    // an index past the end has to be refused here.
    if (data.triangles.size() % 3 != 0 ||
        std::any_of(data.triangles.begin(), data.triangles.end(),
                    [&](std::uint32_t i) { return i >= data.vertices.size(); })) {
      Log::Error("Mesh collider on \"" + s.collider->gameObject().name() +
                 "\": the mesh has a triangle index outside its vertices; the collider takes no contacts");
      return;
    }
    s.meshVertices.clear();
    for (const glm::vec3& v : data.vertices) {
      // Scale is baked into the vertices with its sign, so a negative scale mirrors the mesh;
      // boxes and spheres use the absolute scale.
      glm::vec3 scaled = v * s.key.scale;
      s.meshVertices.insert(s.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    s.meshIndices.assign(data.triangles.begin(), data.triangles.end());
    s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(data.vertices.size()), s.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
  }

  void BuildShape(Slot& s) {
    // A shape outlives rebuilds of its piece and is made anew only after RefreshSlot dropped it,
    // so adding one collider does not rebuild its neighbours' shapes.
    if (s.shape) return;
    glm::vec3 scale = Abs(s.key.scale);
    switch (s.key.shape) {
      case ColliderShape::Box: {
        // A size of (2, 1, 4) at scale (1, 2, 1) gives half extents of (1, 1, 2). The lower bound
        // keeps a flat or zero-sized box from degenerating.
        glm::vec3 half = glm::max(Abs(s.key.size) * scale * 0.5f, glm::vec3(1e-4f));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin shrinks for thin boxes so that it does not swallow them: a smallest half
        // extent of 0.1 gives 0.02, while from 0.2 upwards it stays at 0.04.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        s.shape = std::move(box);
        break;
      }
      case ColliderShape::Sphere: {
        // A sphere cannot be stretched, so the largest axis of the scale counts: radius 0.5 at
        // scale (1, 3, 2) becomes 1.5.
        float radius = std::max(std::abs(s.key.size.x) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
        s.shape = std::make_unique<btSphereShape>(radius);
        break;
      }
      case ColliderShape::Mesh: BuildMesh(s); break;
    }
  }

  // Where the collider sits in its piece's frame.
  btTransform ChildTransform(const Piece& p, const Slot& s) const {
    const Transform& t = s.collider->transform();
    glm::vec3 offset = s.key.center * s.key.scale;
    if (&t == p.anchor) return btTransform(btQuaternion::getIdentity(), ToBt(offset));
    // The collider's world pose is expressed in the anchor's rotation and position without the
    // anchor's scale, since scale is already part of the shape and of the offset.
    glm::quat inverse = glm::inverse(p.anchor->rotation());
    glm::vec3 world = t.position() + t.rotation() * offset;
    return btTransform(ToBt(inverse * t.rotation()), ToBt(inverse * (world - p.anchor->position())));
  }

  int GroupOf(const Piece& p) const {
    // Triggers must be tested first, because a trigger that belongs to a body also passes as
    // kinematic and would otherwise land in that group.
    if (p.follower && !p.members.empty() && p.members[0]->trigger) return p.body ? kBodyTrigger : kStaticTrigger;
    if (!p.body) return kStatic;
    return p.kinematic() ? kKinematic : kDynamic;
  }

  void Rebuild(Piece& p) {
    p.shapeDirty = false;
    // The body leaves the world before its shape, flags or group change and is added again
    // afterwards, so that the broadphase forms its pairs from the new values.
    if (p.inWorld) {
      world.removeRigidBody(p.bt.get());
      p.inWorld = false;
    }
    while (p.compound.getNumChildShapes() > 0) p.compound.removeChildShapeByIndex(p.compound.getNumChildShapes() - 1);
    p.byChild.clear();
    for (Slot* s : p.members) {
      BuildShape(*s);
      if (!s->shape) continue;
      p.compound.addChildShape(ChildTransform(p, *s), s->shape.get());
      p.byChild.push_back(s);
    }
    // A follower with no shape has nothing to collide with and stays out of the world. A rigid
    // body goes on with the empty shape, so that it still moves.
    if (p.follower && p.byChild.empty()) return;
    btRigidBody& bt = *p.bt;
    bt.setCollisionShape(p.byChild.empty() ? static_cast<btCollisionShape*>(&empty) : &p.compound);
    // Flags and mass must be set before the body is added, because Bullet then decides from them
    // whether to treat it as static.
    Configure(p);
    p.group = GroupOf(p);
    world.addRigidBody(&bt, p.group, MaskFor(p.group));
    // Adding a dynamic body gives it the world's gravity, so the body's own choice has to come
    // after that.
    if (p.dynamic()) bt.setGravity(p.body->useGravity ? gravity : btVector3(0, 0, 0));
    p.inWorld = true;
    // Makes SyncPose see a changed stamp and place the body, even if its transform has not moved.
    p.stamp = 0;
  }

  void Configure(Piece& p) {
    btRigidBody& bt = *p.bt;
    // Clears the flags of an earlier configuration first, so a body that was kinematic can become
    // dynamic again.
    int flags = bt.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!p.members.empty() && p.follower && p.members[0]->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (!p.body) {
      bt.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
      bt.setMassProps(0, btVector3(0, 0, 0));
      return;
    }
    const Rigidbody& rb = *p.body;
    if (p.kinematic()) {
      bt.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      bt.setMassProps(0, btVector3(0, 0, 0));
      bt.setLinearVelocity(btVector3(0, 0, 0));
      bt.setAngularVelocity(btVector3(0, 0, 0));
      // Still kinematic bodies may sleep, so that cubes resting on the road can too; moving one
      // wakes it, and it wakes what it touches.
      bt.forceActivationState(ACTIVE_TAG);
    } else {
      bt.setCollisionFlags(flags);
      // Bullet takes a mass of zero to mean immovable, so a dynamic body keeps a tiny mass at
      // least.
      float mass = std::max(rb.mass, 1e-4f);
      btVector3 inertia(0, 0, 0);
      if (!p.byChild.empty()) p.compound.calculateLocalInertia(mass, inertia);
      bt.setMassProps(mass, inertia);
      bt.forceActivationState(ACTIVE_TAG);
      bt.activate(true);
    }
    // What follows belongs to the rigid body's own piece; a follower just borrows the body and
    // must not take over its damping or constraints.
    if (p.follower) return;
    // Recorded here so that the next Sync finds no difference; otherwise the piece would be
    // rebuilt at each Sync.
    p.applied = SettingsOf(rb);
    int c = rb.constraints;
    // A factor of 0 cancels motion along that axis: FreezePositionX alone gives (0, 1, 1).
    bt.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    bt.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    // Bullet damps by (1 - d)^dt; this matches a drag of 1 / (1 + drag * dt) at our fixed step.
    auto damping = [](float drag) { return drag <= 0 ? 0.0f : 1.0f - std::pow(1.0f + drag * 0.02f, -50.0f); };
    // A drag of 1 gives d = 1 - 1.02^-50, about 0.63, and (1 - d)^0.02 is then 1 / 1.02 per step.
    // The constants 0.02 and 50 belong together and hold for a fixed step of 0.02 seconds.
    bt.setDamping(damping(rb.drag), damping(rb.angularDrag));
    bool continuous = rb.collisionDetectionMode != CollisionDetectionMode::Discrete && !p.byChild.empty();
    if (continuous) {
      btVector3 lo, hi;
      p.compound.getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 extent = hi - lo;
      // The thinnest side decides when a body could pass through something within one step. Bounds
      // of 1 by 2 by 1 start the sweep at 0.5 of motion per step, with a sphere of radius 0.2.
      float smallest = std::min({extent.x(), extent.y(), extent.z()});
      bt.setCcdMotionThreshold(smallest * 0.5f);
      bt.setCcdSweptSphereRadius(smallest * 0.2f);
    } else {
      // A threshold of zero switches Bullet's continuous test off for this body.
      bt.setCcdMotionThreshold(0);
    }
  }

  void SyncPose(Piece& p) {
    if (!p.inWorld) return;
    std::uint64_t stamp = PoseStamp(*p.anchor);
    if (stamp == p.stamp) return;
    p.stamp = stamp;
    btTransform pose(ToBt(p.anchor->rotation()), ToBt(p.anchor->position()));
    btRigidBody& bt = *p.bt;
    // Bullet reads a kinematic body's pose from its motion state during the step, so setting the
    // body's transform alone would not last.
    p.motion->setWorldTransform(pose);
    bt.setWorldTransform(pose);
    // For a kinematic body the interpolation pose is left at the old place, since Bullet derives
    // its velocity from the difference. Other bodies are teleported, and the jump must not count
    // as motion.
    if (!p.kinematic()) bt.setInterpolationWorldTransform(pose);
    if (p.kinematic()) bt.forceActivationState(ACTIVE_TAG);
    if (p.dynamic()) bt.activate(true);
    // Updates the broadphase box at once, so that a query made before the next step finds the body
    // at its new place.
    world.updateSingleAabb(&bt);
  }

  void Sync() {
    // The slots come first because refreshing them creates, removes and marks pieces; the second
    // loop then works on the settled list. In that loop a rebuild comes before SyncPose, which
    // ignores pieces outside the world.
    for (std::size_t i = 0; i < slots.size(); ++i) RefreshSlot(*slots[i]);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      Piece& p = *pieces[i];
      if (p.body && !p.follower && !(SettingsOf(*p.body) == p.applied)) {
        bool wasKinematic = p.applied.isKinematic;
        p.shapeDirty = true;
        // A body let go by its transform starts from rest, like one that was never moved by physics.
        if (wasKinematic && !p.body->isKinematic) {
          p.bt->setLinearVelocity(btVector3(0, 0, 0));
          p.bt->setAngularVelocity(btVector3(0, 0, 0));
        }
      }
      if (p.shapeDirty) Rebuild(p);
      SyncPose(p);
    }
  }

  // Bullet never lets a kinematic body sleep, and an awake one keeps everything it touches
  // awake. One that stood still for a whole step is put to sleep here (its velocity is zero by
  // then); moving it wakes it again.
  void SettleKinematics() {
    for (auto& piece : pieces) {
      Piece& p = *piece;
      if (!p.inWorld || !p.kinematic()) continue;
      // Runs after Sync, so stamp is this step's pose. A body that moves in step 10 has a count of
      // 0 there, 1 in step 11 and 2 in step 12, where it is put to sleep.
      p.stillSteps = p.stamp == p.stampAtLastStep ? p.stillSteps + 1 : 0;
      p.stampAtLastStep = p.stamp;
      btRigidBody& bt = *p.bt;
      if (p.stillSteps >= 2) {
        if (bt.getActivationState() != ISLAND_SLEEPING) bt.forceActivationState(ISLAND_SLEEPING);
      } else if (bt.getActivationState() == ISLAND_SLEEPING) {
        bt.forceActivationState(ACTIVE_TAG);
      }
    }
  }

  void WriteBack() {
    for (auto& piece : pieces) {
      Piece& p = *piece;
      // Kinematic bodies are driven by their transforms and sleeping ones have not moved, so
      // neither is written back.
      if (!p.inWorld || !p.dynamic() || !p.bt->isActive()) continue;
      const btTransform& pose = p.bt->getWorldTransform();
      p.anchor->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
      // Writing the transform changes its version. Taking over the new stamp keeps the next
      // SyncPose from mistaking Bullet's own move for one made by a script and waking the body
      // again.
      p.stamp = PoseStamp(*p.anchor);
      // The same goes for the colliders: with an old stamp, those on child objects would have the
      // compound rebuilt after each step that moves the body.
      for (Slot* s : p.members) s->stamp = PoseStamp(s->collider->transform());
    }
    for (auto& piece : pieces)  // followers riding on a body that moved
      if (piece->follower && piece->body) SyncPose(*piece);
  }

  // ---- contacts ----

  static glm::vec3 VelocityOf(const Piece& p) { return p.body ? ToGlm(p.bt->getLinearVelocity()) : glm::vec3(0); }

  // Records are reused step after step, mostly for the same pairs: Reset keeps a handle that
  // already points at the object.
  static void Fill(Collision& c, const Slot& other) {
    c.collider.Reset(other.collider);
    c.gameObject.Reset(&other.collider->gameObject());
    c.rigidbody.Reset(other.attached);
  }

  // Returns an index and not a pointer, because adding a record can move the whole vector. Gather
  // therefore takes its reference to a record after this call.
  std::uint32_t NewRecord() {
    if (!freeRecords.empty()) {
      std::uint32_t at = freeRecords.back();
      freeRecords.pop_back();
      return at;
    }
    // Room for a full manifold each way, so that a pair's points seldom grow its buffers.
    PairRecord& r = records.emplace_back();
    r.forA.contacts.reserve(kContactsPerPair);
    r.forB.contacts.reserve(kContactsPerPair);
    return static_cast<std::uint32_t>(records.size() - 1);
  }

  // This step's touching pairs into `touching` and `pairIndex`.
  void Gather() {
    // Last step's pairs become the previous ones, and the older buffers are emptied and filled
    // again, which keeps their capacity.
    std::swap(touching, previousTouching);
    std::swap(pairIndex, previousIndex);
    touching.clear();
    pairIndex.Clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      auto* p0 = static_cast<Piece*>(m->getBody0()->getUserPointer());
      auto* p1 = static_cast<Piece*>(m->getBody1()->getUserPointer());
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        if (pt.getDistance() > kTouchDistance) continue;
        Slot* s0 = p0->SlotFor(pt.m_index0);
        Slot* s1 = p1->SlotFor(pt.m_index1);
        // Skips colliders of the same body, such as a trigger and a solid one next to it. Two
        // static colliders both have a null body, which does not count as the same.
        if (!s0 || !s1 || (s0->attached && s0->attached == s1->attached)) continue;
        // Sides are ordered by instance id, not by Bullet's body order, so that a pair keeps its
        // key and its a and b from step to step.
        bool swap = s1->collider->InstanceId() < s0->collider->InstanceId();
        Slot* a = swap ? s1 : s0;
        Slot* b = swap ? s0 : s1;
        std::uint64_t key = PairKey(*a->collider, *b->collider);
        bool added = false;
        std::uint32_t& slot = pairIndex.FindOrAdd(key, added);
        // The first touching point of a pair sets up the record; further points, also from another
        // manifold, are added to the same one.
        if (added) {
          std::uint32_t previous = previousIndex.Find(key);
          // Fills the table entry through the reference from FindOrAdd, which must happen before
          // the next call to that table. A pair that touched in the last step gets its old record
          // back, listeners included.
          slot = previous != PairTable::kMissing ? previous : NewRecord();
          touching.push_back(slot);
          PairRecord& r = records[slot];
          r.stays = previous != PairTable::kMissing;
          if (!r.stays) {
            // A new pair may have been given a recycled record, whose listeners belong to other
            // colliders.
            r.onA.Forget();
            r.onB.Forget();
          }
          r.forA.contacts.clear();
          r.forB.contacts.clear();
          r.key = key;
          r.a.Reset(a->collider);
          r.b.Reset(b->collider);
          r.trigger = a->trigger || b->trigger;
          r.resting = AtRest(*m->getBody0()) && AtRest(*m->getBody1());
          Fill(r.forA, *b);
          Fill(r.forB, *a);
          Piece& pa = swap ? *p1 : *p0;
          Piece& pb = swap ? *p0 : *p1;
          // Read after the simulation step, so these are the velocities the solver left behind,
          // not those of the approach.
          r.forA.relativeVelocity = VelocityOf(pa) - VelocityOf(pb);
          r.forB.relativeVelocity = -r.forA.relativeVelocity;
        }
        PairRecord& r = records[slot];
        // A trigger pair needs only the fact that it touches; its contact lists stay empty.
        if (r.trigger) continue;
        glm::vec3 point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        glm::vec3 towardsBody0 = ToGlm(pt.m_normalWorldOnB);
        // Bullet's normal points from body 1 to body 0. If a is body 0 it already points towards
        // a; if the sides were swapped it has to be turned. For a box lying on a floor, the box
        // gets (0, 1, 0) and the floor (0, -1, 0).
        glm::vec3 normalA = swap ? -towardsBody0 : towardsBody0;
        r.forA.contacts.push_back({point, normalA, pt.getDistance()});
        r.forB.contacts.push_back({point, -normalA, pt.getDistance()});
      }
    }
  }

  static bool PairLive(const PairRecord& r) { return Live(r.a) && Live(r.b); }

  static Component::ContactHook HookBit(Hook hook, bool trigger) {
    // Stay has no trigger version; Dispatch returns before a trigger pair could get here with it.
    if (trigger) return hook == Hook::Enter ? Component::kTriggerEnter : Component::kTriggerExit;
    switch (hook) {
      case Hook::Enter: return Component::kCollisionEnter;
      case Hook::Stay: return Component::kCollisionStay;
      case Hook::Exit: break;
    }
    return Component::kCollisionExit;
  }

  static void Call(Component& c, Hook hook, bool trigger, const Collision& collision, Collider& other) {
    Engine* engine = c.gameObject().engine();
    if (!engine) return;
    if (trigger) {
      if (hook == Hook::Enter) engine->Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
      else engine->Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
      return;
    }
    switch (hook) {
      case Hook::Enter: engine->Guarded(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); }); break;
      case Hook::Stay: engine->Guarded(c, "OnCollisionStay", [&] { c.OnCollisionStay(collision); }); break;
      case Hook::Exit: engine->Guarded(c, "OnCollisionExit", [&] { c.OnCollisionExit(collision); }); break;
    }
  }

  static unsigned HooksOf(bool trigger) {
    return trigger ? Component::kTriggerEnter | Component::kTriggerExit
                   : Component::kCollisionEnter | Component::kCollisionStay | Component::kCollisionExit;
  }

  // The listeners among the components of the collider's object, then those of its body's
  // object if that is another. Every call first checks that both colliders are still there: a
  // callback may destroy, deactivate or disable them.
  static void SendTo(const PairRecord& r, Listeners& to, const Ref<Collider>& self, const Ref<Rigidbody>& selfBody,
                     const Ref<Collider>& other, const Collision& collision, Hook hook) {
    if (!PairLive(r)) return;
    GameObject* receivers[2] = {&self->gameObject(), nullptr};
    // The body's object is a second receiver only if it differs from the collider's, so that a
    // component on a shared object is not called twice.
    if (selfBody && &selfBody->gameObject() != receivers[0]) receivers[1] = &selfBody->gameObject();
    if (unsigned hooks = HooksOf(r.trigger); !to.For(receivers, hooks)) to.Find(receivers, hooks);
    Component::ContactHook bit = HookBit(hook, r.trigger);
    for (int part = 0; part < 2; ++part) {
      GameObject* go = receivers[part];
      if (!go) continue;
      const ObjectLife& life = *go->Life();  // the object's memory lasts the frame, its life longer
      if (!life.alive) return;
      std::size_t from = part == 0 ? 0 : to.split, until = part == 0 ? to.split : to.components.size();
      for (std::size_t i = from; i < until && life.alive; ++i) {
        Component* c = to.components[i].Get();
        // The list holds takers of any contact hook of this kind, and components destroyed since
        // it was made read as null, so both are sorted out here.
        if (!c || !c->HasContactHook(bit)) continue;
        // Each call may have ended the pair or switched the object off for the next one.
        if (!PairLive(r) || !go->activeInHierarchy()) return;
        Call(*c, hook, r.trigger, collision, *other);
      }
    }
  }

  static void Dispatch(PairRecord& r, Hook hook) {
    if (r.trigger && hook == Hook::Stay) return;
    // forB describes a to the other side, so its rigidbody is a's own body. That is why the two
    // sides look crossed over.
    SendTo(r, r.onA, r.a, r.forB.rigidbody, r.b, r.forA, hook);
    SendTo(r, r.onB, r.b, r.forA.rigidbody, r.a, r.forB, hook);
  }

  void Contacts() {
    Gather();
    // The records hold handles, so they stay valid whatever the callbacks destroy; callbacks
    // cannot add records, so the references hold too.
    for (std::uint32_t at : touching) {
      PairRecord& r = records[at];
      // A pair that begins at rest still gets its enter call; only the repeated stay calls are
      // left out.
      if (r.stays && r.resting) continue;
      Dispatch(r, r.stays ? Hook::Stay : Hook::Enter);
    }
    for (std::uint32_t at : previousTouching) {
      // A pair that still touches has handed its record on to this step, so the record must be
      // neither closed nor freed.
      if (pairIndex.Contains(records[at].key)) continue;
      Dispatch(records[at], Hook::Exit);  // silent when a side is gone
      // Freed only after the exit call, which still reads it. The next Gather looks up just the
      // pairs of this step, so a freed record cannot pass for a lasting contact.
      freeRecords.push_back(at);
    }
  }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_((InstallBulletMemory(), std::make_unique<Impl>())) {}
PhysicsWorld::~PhysicsWorld() = default;

// Gives null if the component's object has no engine or the engine has no physics world installed.
PhysicsWorld* PhysicsWorld::Of(const Component& component) {
  Engine* engine = component.gameObject().engine();
  return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float fixedDelta) {
  // The order matters: edits made by scripts reach Bullet before it steps, and callbacks run last,
  // when the transforms already show the result and Bullet is no longer in the middle of a step.
  impl_->Sync();
  impl_->SettleKinematics();
  // With zero substeps Bullet advances once by exactly fixedDelta, with no time accumulator or
  // interpolation of its own.
  impl_->world.stepSimulation(fixedDelta, 0, fixedDelta);
  impl_->WriteBack();
  impl_->Contacts();
}

void PhysicsWorld::SetGravity(const glm::vec3& value) {
  gravity_ = value;
  impl_->gravity = ToBt(value);
  impl_->world.setGravity(impl_->gravity);
  for (auto& p : impl_->pieces)
    if (p->inWorld && p->dynamic() && p->body->useGravity) {
      p->bt->setGravity(impl_->gravity);
      // A sleeping body would not react to the new gravity until something else woke it.
      p->bt->activate(true);
    }
}

void PhysicsWorld::OnColliderEnabled(Collider& collider) {
  // A repeated notice for the same collider is ignored. A new slot starts with needsAttach set, so
  // the next Sync finds its piece.
  if (impl_->slotOf.count(&collider)) return;
  auto slot = std::make_unique<Slot>();
  slot->collider = &collider;
  slot->ref = &collider;
  impl_->slotOf[&collider] = slot.get();
  impl_->slots.push_back(std::move(slot));
}

void PhysicsWorld::OnColliderDisabled(Collider& collider) {
  auto it = impl_->slotOf.find(&collider);
  if (it == impl_->slotOf.end()) return;
  Slot* slot = it->second;
  // The piece holds a bare pointer to the slot, so the link has to be cut before the slot is
  // freed.
  impl_->Detach(*slot);
  impl_->slotOf.erase(it);
  std::erase_if(impl_->slots, [&](const auto& s) { return s.get() == slot; });
}

void PhysicsWorld::OnBodyEnabled(Rigidbody& body) {
  if (impl_->bodyPieces.count(&body)) return;
  impl_->bodyPieces[&body] = impl_->NewPiece(&body, false, &body.transform());
  // A collider on this object or below it may now belong to the new body, so all slots look for
  // their body again.
  for (auto& s : impl_->slots) s->needsAttach = true;
}

void PhysicsWorld::OnBodyDisabled(Rigidbody& body) {
  auto it = impl_->bodyPieces.find(&body);
  if (it == impl_->bodyPieces.end()) return;
  Piece* piece = it->second;
  // Removed from the map first, so that the next Attach no longer finds this body and its
  // colliders turn static or join another.
  impl_->bodyPieces.erase(it);
  for (auto& s : impl_->slots) {
    // The second condition catches triggers and meshes on pieces of their own. Those followers are
    // destroyed here, before the body's piece that they refer to.
    if (s->piece == piece || s->attached == &body) impl_->Detach(*s);
    s->needsAttach = true;
  }
  impl_->RemovePiece(piece);
}

void* PhysicsWorld::NativeBody(Rigidbody& body) {
  // Brings in a body that was enabled only just now. The returned pointer survives rebuilds, which
  // reuse the Bullet body, but ends with the piece when the Rigidbody is disabled.
  impl_->Sync();
  auto it = impl_->bodyPieces.find(&body);
  return it != impl_->bodyPieces.end() && it->second->inWorld ? it->second->bt.get() : nullptr;
}

void* PhysicsWorld::NativeWorld() { return &impl_->world; }

// ---- queries ----

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
  int layerMask;
  Slot* best = nullptr;
  btVector3 normal;
  explicit RayCallback(int mask) : layerMask(mask) {}
  // Replaces Bullet's usual group and mask test: triggers are dropped early, while layers are
  // checked per collider at the hit, since one piece can hold colliders of different layers.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & kTriggers) == 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* piece = static_cast<Piece*>(r.m_collisionObject->getUserPointer());
    // For a compound, Bullet passes the child's index in the triangle field.
    Slot* slot = piece->SlotFor(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Returning the unchanged fraction rejects this hit but lets the ray go on to what lies behind
    // it.
    if (!slot || !Queryable(*slot, layerMask) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = slot;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }
};

struct Found {
  Slot* slot;
  RaycastHit hit;
};

// Keeps one hit per collider, the nearest, as a mesh can report several triangles. The strict
// comparison lets an overlap found at distance 0 stand against a later sweep hit at 0.
void Keep(std::vector<Found>& found, Slot* slot, const RaycastHit& hit) {
  for (Found& f : found)
    if (f.slot == slot) {
      if (hit.distance < f.hit.distance) f.hit = hit;
      return;
    }
  found.push_back({slot, hit});
}

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  int layerMask;
  float length;
  std::vector<Found>& found;
  SweepCallback(int mask, float len, std::vector<Found>& out) : layerMask(mask), length(len), found(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & kTriggers) == 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    auto* piece = static_cast<Piece*>(r.m_hitCollisionObject->getUserPointer());
    Slot* slot = piece->SlotFor(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!slot || !Queryable(*slot, layerMask)) return 1.0f;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The fraction is relative to the whole sweep: 0.25 of a sweep of length 8 is a distance of 2.
    Keep(found, slot, {ToGlm(r.m_hitPointLocal), ToGlm(normal), r.m_hitFraction * length, slot->collider});
    return 1.0f;  // keep sweeping: every hit counts
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  int layerMask;
  std::vector<Found>& found;
  OverlapCallback(const btCollisionObject* p, int mask, std::vector<Found>& out) : probe(p), layerMask(mask), found(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (proxy->m_collisionFilterGroup & kTriggers) == 0;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points where the two shapes are merely close; a positive distance means
    // they do not overlap.
    if (cp.getDistance() > 0) return 0;
    // Bullet may name the two objects in either order, so the probe has to be identified before
    // the other object's child index is chosen.
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    auto* piece = static_cast<Piece*>(other->getUserPointer());
    if (!piece) return 0;
    Slot* slot = piece->SlotFor(probeFirst ? index1 : index0);
    if (!slot || !Queryable(*slot, layerMask)) return 0;
    btVector3 normal = probeFirst ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
    Keep(found, slot, {ToGlm(cp.getPositionWorldOnB()), ToGlm(normal), 0.0f, slot->collider});
    return 0;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
  float length = glm::length(direction);
  // Written with a negation so that NaN is refused as well as zero and negative values. On a miss,
  // hit is left as it was.
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
  // Picks up moves made since the last step, so the ray sees the scene as the transforms have it
  // now.
  impl_->Sync();
  float distance = std::min(maxDistance, kMaxQueryDistance);
  glm::vec3 to = origin + direction / length * distance;
  RayCallback callback(layerMask);
  impl_->world.rayTest(ToBt(origin), ToBt(to), callback);
  if (!callback.best) return false;
  // The fraction applies to the clamped ray, whose direction was normalised: 0.3 of a ray of
  // length 10 is 3, however long the given direction is.
  hit.distance = callback.m_closestHitFraction * distance;
  hit.point = origin + direction / length * hit.distance;
  hit.normal = glm::normalize(ToGlm(callback.normal));
  hit.collider = callback.best->collider;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                                 const glm::vec3& direction, const glm::quat& orientation,
                                                 float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  float length = glm::length(direction);
  // Unlike Raycast, a distance of zero is allowed here and gives just the colliders that overlap
  // the box where it stands.
  if (!(length > 0.0f) || maxDistance < 0.0f) return hits;
  impl_->Sync();
  float distance = std::min(maxDistance, kMaxQueryDistance);
  btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
  btTransform from(ToBt(orientation), ToBt(center));
  btTransform to(ToBt(orientation), ToBt(center + direction / length * distance));
  std::vector<Found> found;
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(from);
  OverlapCallback overlaps(&probe, layerMask, found);
  // Runs before the sweep so that colliders overlapping the start are already listed at distance
  // 0. The probe itself is not added to the world.
  impl_->world.contactTest(&probe, overlaps);
  if (distance > 0.0f) {
    SweepCallback sweep(layerMask, distance, found);
    impl_->world.convexSweepTest(&box, from, to, sweep);
  }
  // Stable, so that hits at equal distance, such as several overlaps at 0, keep the order in which
  // they were found.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.hit.distance < b.hit.distance; });
  for (const Found& f : found) hits.push_back(f.hit);
  return hits;
}

PhysicsWorld& InstallPhysics(Engine& engine) {
  // A second call returns the world that is already there.
  if (PhysicsWorld* existing = engine.GetSystem<PhysicsWorld>()) return *existing;
  PhysicsWorld& world = *engine.AddSystem(std::make_unique<PhysicsWorld>());
  // Bodies and colliders that came alive before the world did.
  for (const auto& object : engine.objects()) {
    if (!object->IsAlive() || !object->activeInHierarchy()) continue;
    for (Rigidbody* body : object->GetComponents<Rigidbody>())
      if (body->enabled()) world.OnBodyEnabled(*body);
    // Registering bodies before colliders is not essential: slots look for their body at the next
    // Sync, and both methods ignore an object they already know.
    for (Collider* collider : object->GetComponents<Collider>())
      if (collider->enabled()) world.OnColliderEnabled(*collider);
  }
  return world;
}

}  // namespace tr
