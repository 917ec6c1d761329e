/*
 * Places objects on the level's road and switches its look and spikes. The road is a list of
 * separate paths, so placement first picks the nearest path and then the nearest spot on it.
 * Hard-level colouring works either on finished road renderers or on the materials that the mesh
 * builders will use, which is why it has to come before the road is built.
 */
#include "level_content/level.h"

#include <limits>
#include <memory>
#include <sstream>

#include "level_content/path_point.h"
#include "level_content/pattern_mesh_creator.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"

namespace tr {
namespace {

std::string FloatText(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

void Level::Describe(FieldVisitor& v) {
  Field(v, "path", path);
  Field(v, "spikes", spikes);
  Field(v, "stages", stages);
  Field(v, "generatedObjects", generatedObjects);
  Field(v, "boxPrefab", boxPrefab);
  Field(v, "spikePrefab", spikePrefab);
  Field(v, "hardColor", hardColor);
  Field(v, "skyboxColor", skyboxColor);
  Field(v, "sky", sky);
  Field(v, "roadRenderers", roadRenderers);
  Field(v, "finishInst", finishInst);
  Field(v, "customStart", customStart);
  Field(v, "startLevel", startLevel);
  Field(v, "maxLevel", maxLevel);
}

// Each entry of path must be set. An empty list makes path.at throw.
void Level::PutOnPath(Transform& target) {
  glm::vec3 position = target.position();
  std::size_t best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < path.size(); ++i) {
    const VertexPath& candidate = path[i]->path();
    float distance = glm::distance(position, candidate.GetClosestPointOnPath(position));
    Log::Info("dist [" + std::to_string(i) + "] : " + FloatText(distance));
    // The first path is taken unconditionally, and a later one must be strictly closer, so a tie
    // keeps the earlier path.
    if (i == 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  const VertexPath& road = path.at(best)->path();
  // The position is still the original one, as target moves only once both the point and the
  // rotation are known.
  float time = road.GetClosestTimeOnPath(position);
  target.SetPositionAndRotation(road.GetPointAtTime(time, EndOfPathInstruction::Loop),
                                RoadRotation(road.GetRotationAtTime(time, EndOfPathInstruction::Loop)));
}

void Level::SetSpikes(bool activate) {
  for (Ref<GameObject>& spike : spikes)
    if (spike) spike->SetActive(activate);
}

void Level::SetHardColor() {
  // The sky shows only if the camera clears to it.
  if (Camera* camera = Camera::main()) camera->clearFlags = CameraClearFlags::Skybox;
  if (sky) RenderSettings::skybox() = sky.Shared();

  for (Ref<Renderer>& renderer : roadRenderers)
    if (renderer) renderer->material()->SetColor("_MainColor", hardColor);
  // With three or more renderers the tint above is enough; with two or fewer the builders are
  // tinted as well.
  if (roadRenderers.size() > 2) return;

  // Few road renderers: the road is built from its paths, so tint what the builders will use.
  std::shared_ptr<Material> tinted;
  for (Ref<PathCreator>& creator : path) {
    if (!creator) continue;
    PatternMeshCreator* builder = creator->GetComponent<PatternMeshCreator>();
    if (builder == nullptr) continue;
    if (!tinted) {
      // Tints a copy, so the material asset the builder pointed to keeps its colour. The first
      // builder found supplies the copy, and all later builders share it.
      tinted = builder->roadMaterial ? std::make_shared<Material>(*builder->roadMaterial) : std::make_shared<Material>("road");
      tinted->SetColor("_MainColor", hardColor);
    }
    builder->roadMaterial = AssetRef<Material>(tinted);
  }
}

}  // namespace tr
