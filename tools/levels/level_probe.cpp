/*
 * Turns a campaign level into a LevelReport by building it in the engine and measuring it. Build
 * empties the world with Clear, lets Choose put one level into it, runs a zero-length frame so the
 * road meshes exist, and hands the level to Read. Read gathers the objects, joins the level's road
 * pieces into one path and projects what Classify recognises onto it. The generator object is
 * shared by these steps and survives each Clear, while the level itself is replaced on each Build.
 */
#include "level_probe.h"

#include <algorithm>
#include <stdexcept>

#include "level_content/any_collect_plauer_bonus.h"
#include "level_content/bonus_spawner.h"
#include "level_content/box_pusher.h"
#include "level_content/level.h"
#include "level_content/level_changer.h"
#include "level_content/level_description.h"
#include "level_content/level_generator.h"
#include "level_content/level_helper.h"
#include "level_content/limited_zone.h"
#include "level_content/obstacle.h"
#include "level_content/path_combiner.h"
#include "level_content/pattern_mesh_creator.h"
#include "level_flow/finish.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/template.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "run/box.h"

namespace tr {
namespace {

// Ramps are recognised by this layer together with a box collider, not by a component of their
// own.
constexpr int kRampLayer = 10;
// Spacing of the centre line samples, measured along the road.
constexpr float kCentreLineStep = 1.0f;

// Depth first, with a parent ahead of its children. Activity is not tested here, so users of the
// list have to test it themselves.
void Collect(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

// Collider size times world scale on x and z: a box 2 wide scaled by 3 gives 6. The object's
// rotation is not applied. Without a box collider the result is 1 by 1, the same as RoadThing's
// default.
glm::vec2 Footprint(const GameObject& object) {
  if (const BoxCollider* box = object.GetComponent<BoxCollider>()) {
    const glm::vec3 scale = object.transform().lossyScale();
    return {box->size.x * scale.x, box->size.z * scale.z};
  }
  return {1, 1};
}

// What the object is on the road, if it is anything a player meets.
std::optional<RoadThing> Classify(GameObject& object) {
  // The first matching branch decides the kind, so the order matters: an object with both a Box
  // and an Obstacle is reported as a cube. The player's own cubes are left out.
  RoadThing thing;
  thing.name = object.name();
  if (Box* cube = object.GetComponent<Box>()) {
    if (cube->IsPlayer()) return std::nullopt;
    thing.kind = "cube";
    thing.level = cube->level;
  } else if (object.GetComponent<Obstacle>()) {
    // BoxPusher is consulted just for objects that carry an Obstacle; alone it does not make a
    // thing.
    thing.kind = object.GetComponent<BoxPusher>() ? "pusher" : "spike";
  } else if (LevelChanger* changer = object.GetComponent<LevelChanger>()) {
    thing.kind = "changer";
    thing.level = changer->Delta();
  } else if (LimitedZone* zone = object.GetComponent<LimitedZone>()) {
    thing.kind = "zone";
    thing.limits = zone->limits;
  } else if (BonusSpawner* spawner = object.GetComponent<BonusSpawner>()) {
    thing.kind = "bonusGate";
    thing.level = spawner->targetLevel;
  } else if (LevelHelper* helper = object.GetComponent<LevelHelper>()) {
    if (!object.activeInHierarchy()) return std::nullopt;
    thing.kind = "helper";
    thing.level = helper->targetLevel;
  } else if (object.GetComponent<AnyCollectPlauerBonus>()) {
    thing.kind = "bonus";
  } else if (object.layer() == kRampLayer && object.GetComponent<BoxCollider>()) {
    thing.kind = "ramp";
  } else {
    return std::nullopt;
  }
  if (!object.activeInHierarchy()) return std::nullopt;
  thing.position = object.transform().position();
  thing.footprint = Footprint(object);
  return thing;
}

}  // namespace

// Throws std::runtime_error with the loader's message when either asset fails to load. The
// generator is instantiated once here and reused by later builds.
LevelProbe::LevelProbe(Engine& engine, const std::string& cataloguePath) : engine_(engine) {
  std::string error;
  auto catalogue = AssetDatabase::Load<LevelDescription>(cataloguePath, &error);
  if (!catalogue) throw std::runtime_error(error);
  auto generator = AssetDatabase::LoadTemplate(GENERATOR, &error);
  if (!generator) throw std::runtime_error(error);
  // The probe keeps both alive as long as the engine: the catalogue through the asset
  // database, the generator as an object in the world.
  catalogue_ = catalogue.get();
  generator_ = engine_.Instantiate(*generator->root())->GetComponent<LevelGenerator>();
  if (generator_ == nullptr) throw std::runtime_error(std::string(GENERATOR) + ": no LevelGenerator on its root");
}

// The generator is itself a root that must stay, so its chunks are destroyed separately; the loop
// over the roots skips it and would leave them behind.
void LevelProbe::Clear() {
  for (Transform* chunk : generator_->transform().children()) Destroy(&chunk->gameObject());
  // A copy of the root list, so changes to the engine's own list during the loop do not affect the
  // iteration.
  std::vector<Transform*> roots = engine_.roots();
  for (Transform* root : roots)
    if (&root->gameObject() != &generator_->gameObject()) Destroy(&root->gameObject());
  engine_.Frame(0.0f);
}

// Integer division raises the target by one every four raw levels: raw 20 gives 21 / 4 + 11 = 16.
// Raw 74 gives 29, and from raw 75 on the result stays at 30.
int LevelProbe::GeneratedTarget(int raw) { return std::min((raw + 1) / 4 + 11, 30); }

LevelReport LevelProbe::Build(int raw, bool hard) {
  if (raw < 0) throw std::runtime_error("level " + std::to_string(raw) + ": raw levels start at 0");
  // Runs before the level is chosen, so a Choose that throws still leaves the previous level
  // removed.
  Clear();
  LevelReport report;
  report.raw = raw;
  report.hard = hard;
  Level* level = Choose(raw, hard, report);
  if (level == nullptr) throw std::runtime_error("level " + std::to_string(raw) + ": no level object was built");
  engine_.Frame(0.0f);  // starts: the road builders sweep their meshes
  // The generator is passed just for a generated level, whose chunks hang under it and not under
  // the level object.
  Read(engine_, *level, report.kind == "generated" ? generator_ : nullptr, report);
  return report;
}

// Hard is tested first, then the tutorial, the hand-made list and last the generator. With a
// levelsCount of 40, raw 0 is the tutorial, 39 is hand-made and 40 is generated. Fills in the
// report's kind and layout on the way. Returns null when the layout's root has no Level, which
// Build turns into an exception.
Level* LevelProbe::Choose(int raw, bool hard, LevelReport& report) {
  auto instantiate = [&](const std::shared_ptr<Template>& layout) -> Level* {
    if (!layout || layout->root() == nullptr) throw std::runtime_error("level " + std::to_string(raw) + ": empty layout");
    report.layout = layout->path();
    return engine_.Instantiate(*layout->root())->GetComponent<Level>();
  };
  if (hard) {
    if (!catalogue_->IsHard(raw)) throw std::runtime_error("no hard level is offered after level " + std::to_string(raw));
    report.kind = "hard";
    Level* level = instantiate(catalogue_->GetHardLevel(raw));
    if (level) level->SetHardColor();
    return level;
  }
  if (raw < 1) {
    report.kind = "tutorial";
    return instantiate(catalogue_->GetTutorialLevel());
  }
  if (raw < catalogue_->levelsCount()) {
    report.kind = "hand-made";
    return instantiate(catalogue_->GetLevel(raw));
  }
  report.kind = "generated";
  report.layout = GENERATOR;
  report.targetLevel = GeneratedTarget(raw);
  return generator_->GenerateLevel(raw, report.targetLevel);
}

// Expects a level whose starting frame has run, since road meshes are read from the builders. It
// appends to the report's lists and keeps a finish position already set, so pass a fresh report.
void LevelProbe::Read(Engine& engine, Level& level, const LevelGenerator* generator, LevelReport& report) {
  report.name = level.gameObject().name();
  report.startLevel = level.startLevel;
  report.maxLevel = level.maxLevel;

  std::vector<GameObject*> objects;
  Collect(level.gameObject(), objects);
  if (generator != nullptr) {
    for (Transform* chunk : generator->transform().children()) report.pieces.push_back(chunk->gameObject().name());
    Collect(generator->gameObject(), objects);
  } else {
    for (const Ref<PathCreator>& piece : level.path)
      if (piece) report.pieces.push_back(piece->gameObject().name());
  }
  // The finish of a generated level stands at the scene root; a hand-made level holds its own.
  for (Transform* root : engine.roots())
    if (&root->gameObject() != &level.gameObject() && root->gameObject().GetComponent<Finish>())
      Collect(root->gameObject(), objects);

  // Holds the addresses of the pieces' own paths, in road order and skipping empty references.
  std::vector<const VertexPath*> paths;
  for (const Ref<PathCreator>& piece : level.path)
    if (piece) paths.push_back(&piece->path());
  if (paths.empty()) throw std::runtime_error(report.name + ": the level has no road");
  PathCombiner road(paths);
  report.roadLength = road.TotalDistance();
  // The loop stops short of the end and the line after it adds the exact end point: a road of 2.5
  // gives samples at 0, 1, 2 and 2.5.
  for (float d = 0; d < report.roadLength; d += kCentreLineStep) report.centreLine.push_back(road.GetPoint(d).position);
  report.centreLine.push_back(road.GetPoint(report.roadLength).position);

  for (GameObject* object : objects) {
    // The first active finish in collection order wins, so one inside the level comes before one
    // at the scene root.
    if (!report.finishPosition && object->GetComponent<Finish>() && object->activeInHierarchy()) {
      report.finishPosition = object->transform().position();
      report.finishRotation = EulerAngles(object->transform().rotation());
    }
    // Done before Classify, because a road surface need not be a thing. Indices are expanded, so
    // three consecutive points form one triangle and shared vertices repeat.
    if (PatternMeshCreator* builder = object->GetComponent<PatternMeshCreator>(); builder && builder->mesh()) {
      const MeshData& mesh = builder->mesh()->data;
      for (std::uint32_t index : mesh.triangles) report.roadTriangles.push_back(mesh.vertices[index]);
    }
    std::optional<RoadThing> thing = Classify(*object);
    if (!thing) continue;
    // The nearest road point supplies a local frame, and the offset from it is projected on that
    // frame's right and up axes. With an unrotated frame, an offset of (2, 0.5, 0) gives side 2
    // and height 0.5.
    thing->distance = road.GetNearDistance(thing->position);
    const PathPoint onRoad = road.GetPoint(thing->distance);
    const glm::quat frame = onRoad.RoadRotation();
    const glm::vec3 offset = thing->position - onRoad.position;
    thing->side = glm::dot(offset, frame * glm::vec3(1, 0, 0));
    thing->height = glm::dot(offset, frame * glm::vec3(0, 1, 0));
    thing->right = frame * glm::vec3(1, 0, 0);
    thing->forward = frame * glm::vec3(0, 0, 1);
    report.things.push_back(*thing);
  }
  // Things at exactly the same distance go by ascending side; full ties keep their collection
  // order.
  std::stable_sort(report.things.begin(), report.things.end(), [](const RoadThing& a, const RoadThing& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.side < b.side;
  });
}

}  // namespace tr
