#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/math/mesh_data.h"

namespace tr {

// Our stored road meshes: "TRMESH1\0", then five little-endian uint32 counts (vertices,
// normals, colours, triangle indices, reserved 0) and the arrays as raw floats and uint32s.
bool WriteMeshFile(const std::filesystem::path& file, const MeshData& mesh, std::string& error);
// Checks sizes and indices; on failure nothing is returned and error names the file.
std::optional<MeshData> ReadMeshFile(const std::filesystem::path& file, std::string& error);

}  // namespace tr
