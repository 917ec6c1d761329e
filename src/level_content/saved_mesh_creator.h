#pragma once
#include <memory>
#include <string>

#include "level_content/mesh_saver.h"
#include "level_content/road_profile.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gfx/mesh.h"
#include "platform/paths/path_creator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace tr {

// Builds a road mesh from a path and a road profile into a holder whose MeshSaver keeps it,
// so templates built once restore their road instead of rebuilding it.
class SavedMeshCreator : public Component {
  TR_COMPONENT(SavedMeshCreator)

 public:
  Ref<PathCreator> roadPath;
  bool flattenSurface = false;
  bool forceInst = false;
  std::string profile;  // a road profile under the asset folder
  AssetRef<Material> roadMaterial;
  float textureTiling = 1;  // kept; the builder makes no texture coordinates
  Ref<MeshSaver> meshSaver;
  Ref<GameObject> meshHolder;
  Ref<MeshRenderer> meshRenderer;

  void Describe(FieldVisitor& v) override;
  void Start() override;

  const VertexPath& path() const { return roadPath->path(); }
  void Build();
  // Null (with an error in the log) when the profile cannot be read.
  std::shared_ptr<Mesh> CreateRoadMesh();
  void AssignMeshComponents(std::shared_ptr<Mesh> mesh);
  void AssignMaterials();
};

}  // namespace tr
