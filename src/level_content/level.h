#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "level_content/level_object.h"
#include "level_content/path_stage.h"
#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/paths/path_creator.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace tr {

class Template;

// The level object: the road as paths in driving order, the objects along it and the
// per-level settings the level manager reads.
class Level : public Component {
  TR_COMPONENT(Level)

 public:
  std::vector<Ref<PathCreator>> path;
  std::vector<Ref<GameObject>> spikes;
  std::vector<PathStage> stages;        // authoring record, never read by the game
  Ref<GameObject> generatedObjects;     // authoring only
  AssetRef<Template> boxPrefab;         // authoring only
  AssetRef<Template> spikePrefab;       // authoring only
  glm::vec4 hardColor{1.0f};
  glm::vec4 skyboxColor{1.0f};          // kept with the level, never read
  AssetRef<Material> sky;
  std::vector<Ref<Renderer>> roadRenderers;
  Ref<GameObject> finishInst;           // kept with the level, never read
  Ref<GameObject> customStart;
  int startLevel = 2;
  int maxLevel = 11;

  void Describe(FieldVisitor& v) override;

  // Snaps target onto the nearest road point, in the road frame. Needs at least one path.
  void PutOnPath(Transform& target);
  void SetSpikes(bool activate);
  // Tints the road and installs the sky for hard-level play; call before the level starts.
  void SetHardColor();
};

}  // namespace tr
