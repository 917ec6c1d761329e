/*
 * Builds a road mesh from a path and a profile and hands it to the MeshSaver on a holder object.
 * Build is the whole sequence and can also be called directly: mesh first, then holder and
 * components, then the material, which needs the renderer found in the step before.
 */
#include "level_content/saved_mesh_creator.h"

#include "level_content/road_holder.h"
#include "level_content/road_mesh.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"

namespace tr {

void SavedMeshCreator::Describe(FieldVisitor& v) {
  Field(v, "roadPath", roadPath);
  Field(v, "flattenSurface", flattenSurface);
  Field(v, "forceInst", forceInst);
  Field(v, "profile", profile);
  Field(v, "roadMaterial", roadMaterial);
  Field(v, "textureTiling", textureTiling);
  Field(v, "meshSaver", meshSaver);
  Field(v, "meshHolder", meshHolder);
  Field(v, "meshRenderer", meshRenderer);
}

void SavedMeshCreator::Start() {
  // A holder that is already set means the road was built before; forceInst builds again into that
  // same holder.
  if (!meshHolder || forceInst) Build();
}

void SavedMeshCreator::Build() {
  if (!roadPath) return;
  std::shared_ptr<Mesh> mesh = CreateRoadMesh();
  // Nothing has been touched yet, so a profile that fails to load leaves any existing holder and
  // its mesh in place.
  if (!mesh) return;
  AssignMeshComponents(std::move(mesh));
  AssignMaterials();
}

std::shared_ptr<Mesh> SavedMeshCreator::CreateRoadMesh() {
  Log::Info("CALL Create mesh");
  std::string error;
  std::shared_ptr<const RoadProfile> road = RoadProfile::LoadAsset(profile, error);
  if (!road) {
    Log::Error("[SavedMeshCreator] " + name() + ": " + error);
    return nullptr;
  }
  // Each build makes a new Mesh. path() dereferences roadPath, so it must be set; Build checks
  // that before calling.
  return std::make_shared<Mesh>(BuildRoadMesh(path(), road->pattern, road->capScheme, flattenSurface));
}

void SavedMeshCreator::AssignMeshComponents(std::shared_ptr<Mesh> mesh) {
  if (!meshHolder) meshHolder = &CreateRoadHolder(*this, CollisionDetectionMode::Discrete);
  PlaceRoadHolder(*meshHolder);
  // Looked up on the holder each time, so references left over from another holder are replaced.
  meshSaver = meshHolder->GetComponent<MeshSaver>();
  if (!meshSaver) meshSaver = meshHolder->AddComponent<MeshSaver>();
  if (!meshHolder->GetComponent<MeshRenderer>()) meshHolder->AddComponent<MeshRenderer>();
  meshRenderer = meshHolder->GetComponent<MeshRenderer>();
  meshSaver->SaveMesh(std::move(mesh));
}

void SavedMeshCreator::AssignMaterials() {
  if (roadMaterial && meshRenderer) meshRenderer->SetSharedMaterial(roadMaterial.Shared());
}

}  // namespace tr
