/*
 * Turns a path and a cross-section into a road mesh carried by a child holder object. Start and
 * the path's update event both go through PathUpdated, which prepares the holder with its renderer
 * and collider, then the material, then the vertices. One Mesh object is kept across rebuilds and
 * shared by renderer and collider, so a rebuild replaces its data and not the object.
 */
#include "level_content/pattern_mesh_creator.h"

#include "level_content/road_holder.h"
#include "level_content/road_mesh.h"
#include "level_content/road_profile.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/physics/mesh_collider.h"

namespace tr {

void PatternMeshCreator::Describe(FieldVisitor& v) {
  Field(v, "pathCreator", pathCreator);
  Field(v, "autoUpdate", autoUpdate);
  Field(v, "flattenSurface", flattenSurface);
  Field(v, "forceInst", forceInst);
  Field(v, "pattern", pattern);
  Field(v, "patternSub", patternSub);
  Field(v, "roadMaterial", roadMaterial);
  Field(v, "undersideMaterial", undersideMaterial);
  Field(v, "textureTiling", textureTiling);
  Field(v, "capScheme", capScheme);
  Field(v, "profile", profile);
  Field(v, "meshHolder", meshHolder);
  Field(v, "meshFilter", meshFilter);
  Field(v, "meshRenderer", meshRenderer);
}

// Subscribes only if autoUpdate is set at this moment. subscribed_ remembers which path was
// joined, so OnDestroy leaves that same one.
void PatternMeshCreator::Awake() {
  if (!pathCreator) pathCreator = GetComponent<PathCreator>();
  if (autoUpdate && pathCreator) {
    subscribed_ = pathCreator.Get();
    subscribed_->pathUpdated.Add(this, &PatternMeshCreator::PathUpdated);
  }
}

void PatternMeshCreator::OnDestroy() {
  if (subscribed_ != nullptr && pathCreator) subscribed_->pathUpdated.Remove(this, &PatternMeshCreator::PathUpdated);
  subscribed_ = nullptr;
}

void PatternMeshCreator::Start() {
  // With forceInst a holder that is already set is refilled; no second one is created.
  if (!meshHolder || forceInst) PathUpdated();
  if (meshHolder)
    if (MeshCollider* collider = meshHolder->GetComponent<MeshCollider>()) collider->SetEnabled(true);
}

void PatternMeshCreator::PathUpdated() {
  if (!pathCreator) return;
  AssignMeshComponents();
  AssignMaterials();
  CreateRoadMesh();
}

void PatternMeshCreator::AssignMeshComponents() {
  if (!meshHolder) {
    GameObject& holder = CreateRoadHolder(*this, CollisionDetectionMode::ContinuousSpeculative);
    holder.SetTag("AutoMesh");
    meshHolder = &holder;
  }
  PlaceRoadHolder(*meshHolder);
  if (!meshHolder->GetComponent<MeshRenderer>()) meshHolder->AddComponent<MeshRenderer>();
  meshFilter = meshHolder->GetComponent<MeshRenderer>();
  // Both references name the same component, since MeshRenderer also carries the mesh.
  meshRenderer = meshFilter;
  if (!mesh_) mesh_ = std::make_shared<Mesh>();
  meshFilter->mesh = AssetRef<Mesh>(mesh_);
  MeshCollider* collider = meshHolder->GetComponent<MeshCollider>();
  if (collider == nullptr) collider = meshHolder->AddComponent<MeshCollider>();
  collider->SetMesh(mesh_);
  collider->SetEnabled(false);  // Start enables it once the mesh is built
}

void PatternMeshCreator::AssignMaterials() {
  // With either material missing the renderer stays as it is, shadow setting included.
  if (!roadMaterial || !undersideMaterial) return;
  meshRenderer->castShadows = false;
  meshRenderer->SetSharedMaterial(roadMaterial.Shared());
}

bool PatternMeshCreator::LoadProfile() {
  // A pattern that is already set wins over the profile. Once a load has filled pattern, later
  // rebuilds return here and reuse it. With both empty this still succeeds, and the sweep yields
  // an empty mesh.
  if (!pattern.empty() || profile.empty()) return true;
  std::string error;
  std::shared_ptr<const RoadProfile> road = RoadProfile::LoadAsset(profile, error);
  if (!road) {
    Log::Error("[PatternMeshCreator] " + name() + ": " + error);
    return false;
  }
  pattern = road->pattern;
  capScheme = road->capScheme;
  return true;
}

void PatternMeshCreator::CreateRoadMesh() {
  if (!mesh_) mesh_ = std::make_shared<Mesh>();
  // Cleared first, so a profile that fails to load leaves an empty mesh and not the previous road.
  mesh_->data = MeshData{};
  if (LoadProfile()) mesh_->data = BuildRoadMesh(pathCreator->path(), pattern, capScheme, flattenSurface);
  mesh_->MarkChanged();
}

}  // namespace tr
