#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gfx/mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"

namespace tr {

// Keeps a built road mesh with its holder object, so a template restores the mesh when it is
// loaded instead of rebuilding it. The arrays live in the object's fields, or, for templates
// on disk, in a mesh file (meshFile, under the asset folder) written by WriteMeshFile.
class MeshSaver : public Component {
  TR_COMPONENT(MeshSaver)

 public:
  bool isInit = false;
  Ref<MeshRenderer> meshFilter;
  Ref<MeshCollider> meshCollider;
  std::vector<glm::vec3> verts;
  std::vector<int> triangles;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> tangents;  // our meshes carry none; kept for the stored layout
  std::vector<glm::vec4> colors;
  std::string meshFile;

  void Describe(FieldVisitor& v) override;
  void Awake() override;

  void SaveMesh(std::shared_ptr<Mesh> mesh);
  void RestoreMesh();
  void Initialize();
  // Stores the saved arrays as meshFile (a path under the asset folder, or absolute).
  bool WriteMeshFile(std::string& error) const;

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

 private:
  std::filesystem::path ResolvedMeshFile() const;
  void Give(std::shared_ptr<Mesh> mesh);
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace tr
