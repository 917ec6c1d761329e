#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gfx/mesh.h"
#include "platform/paths/path_creator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace tr {

// Sweeps its cross-section along the path on its object when the level starts (unless the
// template already holds a built holder) into one mesh it keeps and reuses.
class PatternMeshCreator : public Component {
  TR_COMPONENT(PatternMeshCreator)

 public:
  Ref<PathCreator> pathCreator;  // the path on this object when not set
  bool autoUpdate = true;        // rebuild when the path changes
  bool flattenSurface = false;
  bool forceInst = false;
  std::vector<glm::vec2> pattern;
  std::vector<glm::vec2> patternSub;  // kept, never used
  AssetRef<Material> roadMaterial;
  AssetRef<Material> undersideMaterial;
  float textureTiling = 1;  // kept, never used
  std::vector<int> capScheme;
  // A road profile under the asset folder; fills pattern and capScheme when pattern is empty.
  std::string profile;
  Ref<GameObject> meshHolder;
  Ref<MeshRenderer> meshFilter;
  Ref<MeshRenderer> meshRenderer;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PathUpdated();
  void CreateRoadMesh();
  void AssignMeshComponents();
  void AssignMaterials();

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

 private:
  bool LoadProfile();
  std::shared_ptr<Mesh> mesh_;
  PathCreator* subscribed_ = nullptr;
};

}  // namespace tr
