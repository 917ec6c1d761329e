/*
 * Carries a road mesh across saving and loading, and shares one Mesh between the renderer and the
 * collider. SaveMesh copies the mesh into the described fields and sets isInit; on a later load
 * Awake sees that flag and RestoreMesh builds the mesh again. The live mesh_ pointer isn't
 * described, so it has to be rebuilt this way.
 */
#include "level_content/mesh_saver.h"

#include "level_content/mesh_file.h"
#include "platform/core/asset_database.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"

namespace tr {

void MeshSaver::Describe(FieldVisitor& v) {
  Field(v, "isInit", isInit);
  Field(v, "meshFilter", meshFilter);
  Field(v, "meshCollider", meshCollider);
  Field(v, "verts", verts);
  Field(v, "triangles", triangles);
  Field(v, "normals", normals);
  Field(v, "tangents", tangents);
  Field(v, "colors", colors);
  Field(v, "meshFile", meshFile);
}

void MeshSaver::Awake() {
  if (isInit) RestoreMesh();
}

void MeshSaver::Initialize() {
  // A set meshFilter counts as fully initialised, so the collider isn't looked for again. This
  // makes repeated calls harmless.
  if (meshFilter) return;
  meshFilter = GetComponent<MeshRenderer>();
  if (!meshFilter) meshFilter = gameObject().AddComponent<MeshRenderer>();
  meshCollider = GetComponent<MeshCollider>();
  if (!meshCollider) meshCollider = gameObject().AddComponent<MeshCollider>();
}

// The mesh must not be null, as its data is read below. It stays shared, while the fields receive
// copies.
void MeshSaver::SaveMesh(std::shared_ptr<Mesh> mesh) {
  Initialize();
  Give(mesh);
  const MeshData& data = mesh->data;
  verts = data.vertices;
  triangles.assign(data.triangles.begin(), data.triangles.end());
  normals = data.normals;
  colors = data.colors;
  // Drops tangents from an earlier mesh, which would not match the new vertices.
  tangents.clear();
  isInit = true;
}

void MeshSaver::RestoreMesh() {
  MeshData data;
  // Arrays in the fields win; the file is read only when there are no vertices.
  if (verts.empty() && !meshFile.empty()) {
    std::string error;
    std::optional<MeshData> stored = ReadMeshFile(ResolvedMeshFile(), error);
    if (!stored) {
      Log::Error("[MeshSaver] " + name() + ": " + error);
      return;
    }
    data = std::move(*stored);
  } else {
    data.vertices = verts;
    data.normals = normals;
    data.colors = colors;
    data.triangles.reserve(triangles.size());
    for (int index : triangles) {
      // The fields hold signed indices, so negatives are refused before the conversion to
      // unsigned.
      if (index < 0 || static_cast<std::size_t>(index) >= verts.size()) {
        Log::Error("[MeshSaver] " + name() + ": stored triangle index " + std::to_string(index) + " out of range");
        return;
      }
      data.triangles.push_back(static_cast<std::uint32_t>(index));
    }
  }
  auto mesh = std::make_shared<Mesh>(std::move(data));
  mesh->SetPath("Saved");
  // Comes after all the checks, so a failed restore neither adds components nor replaces the
  // current mesh.
  Initialize();
  Give(std::move(mesh));
}

void MeshSaver::Give(std::shared_ptr<Mesh> mesh) {
  mesh_ = mesh;
  if (meshFilter) meshFilter->mesh = AssetRef<Mesh>(mesh);
  if (meshCollider) meshCollider->SetMesh(mesh);
}

std::filesystem::path MeshSaver::ResolvedMeshFile() const {
  std::filesystem::path file(meshFile);
  return file.is_absolute() ? file : AssetDatabase::Root() / file;
}

// Writes the live mesh_, so SaveMesh or a successful RestoreMesh must come first.
bool MeshSaver::WriteMeshFile(std::string& error) const {
  if (meshFile.empty() || !mesh_) {
    error = "[MeshSaver] " + name() + ": nothing to write (no mesh or no meshFile)";
    return false;
  }
  // The tr:: prefix is needed, because the member of the same name hides the free function here.
  return tr::WriteMeshFile(ResolvedMeshFile(), mesh_->data, error);
}

}  // namespace tr
