/*
 * Saves a mesh as one flat block of bytes and loads it back. Writing builds the whole file in
 * memory, then swaps it into place. Reading trusts no count until the header, the total size and
 * the array lengths agree, and only then copies the arrays out. Both directions must keep the same
 * order of counts and arrays, since the file holds no labels.
 */
#include "level_content/mesh_file.h"

#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace tr {
namespace {

constexpr std::array<char, 8> kMagic{'T', 'R', 'M', 'E', 'S', 'H', '1', '\0'};
// 8 bytes of magic and five 4-byte counts make 28; the arrays start right after.
constexpr std::size_t kHeaderSize = kMagic.size() + 5 * sizeof(std::uint32_t);
static_assert(std::endian::native == std::endian::little, "mesh files are written little-endian");

// Copies the raw memory of the elements, so T must be trivially copyable and its layout is part of
// the file format.
template <class T> void Append(std::vector<char>& bytes, const std::vector<T>& values) {
  const char* begin = reinterpret_cast<const char*>(values.data());
  bytes.insert(bytes.end(), begin, begin + values.size() * sizeof(T));
}

// Counts are narrowed to 32 bits, so an array must have fewer than 2^32 elements.
void AppendCount(std::vector<char>& bytes, std::size_t count) {
  auto value = static_cast<std::uint32_t>(count);
  const char* begin = reinterpret_cast<const char*>(&value);
  bytes.insert(bytes.end(), begin, begin + sizeof(value));
}

// Slots follow the order of the AppendCount calls in WriteMeshFile. The memcpy avoids reading a
// misaligned integer through a cast pointer.
std::uint32_t CountAt(const std::vector<char>& bytes, std::size_t slot) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + kMagic.size() + slot * sizeof(value), sizeof(value));
  return value;
}

// Moves at past the array, so successive calls walk through the file. The caller must already know
// that count elements are there.
template <class T> void Take(const std::vector<char>& bytes, std::size_t& at, std::vector<T>& values, std::size_t count) {
  values.resize(count);
  std::memcpy(values.data(), bytes.data() + at, count * sizeof(T));
  at += count * sizeof(T);
}

}  // namespace

// The mesh isn't checked here: one whose normals or colours are neither empty nor one per vertex
// is written, but ReadMeshFile will refuse it.
bool WriteMeshFile(const std::filesystem::path& file, const MeshData& mesh, std::string& error) {
  std::vector<char> bytes(kMagic.begin(), kMagic.end());
  AppendCount(bytes, mesh.vertices.size());
  AppendCount(bytes, mesh.normals.size());
  AppendCount(bytes, mesh.colors.size());
  AppendCount(bytes, mesh.triangles.size());
  AppendCount(bytes, 0);
  Append(bytes, mesh.vertices);
  Append(bytes, mesh.normals);
  Append(bytes, mesh.colors);
  Append(bytes, mesh.triangles);

  // Write beside and rename, so a failed write never leaves half a mesh behind.
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    // The inner block closes the stream before the rename, so buffered bytes are flushed while the
    // file still has its temporary name.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = file.string() + ": cannot write";
      return false;
    }
  }
  // The error_code form reports a failed rename through error instead of throwing. An existing
  // file of that name is replaced.
  std::error_code renameError;
  std::filesystem::rename(partial, file, renameError);
  if (renameError) {
    error = file.string() + ": " + renameError.message();
    return false;
  }
  return true;
}

std::optional<MeshData> ReadMeshFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open";
    return std::nullopt;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size test comes first, so the magic comparison and CountAt can't read past a short file.
  if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    error = file.string() + ": not a mesh file";
    return std::nullopt;
  }
  std::size_t vertices = CountAt(bytes, 0), normals = CountAt(bytes, 1), colors = CountAt(bytes, 2),
              indices = CountAt(bytes, 3);
  // A single triangle with 3 vertices and no normals or colours needs 28 + 36 + 12 = 76 bytes. An
  // exact match is what keeps the Take calls inside the buffer.
  std::size_t expected = kHeaderSize + vertices * sizeof(glm::vec3) + normals * sizeof(glm::vec3) +
                         colors * sizeof(glm::vec4) + indices * sizeof(std::uint32_t);
  if (bytes.size() != expected) {
    error = file.string() + ": size does not match its counts";
    return std::nullopt;
  }
  // Normals and colours are optional, but when present there is one per vertex. Indices come in
  // threes.
  if ((normals != 0 && normals != vertices) || (colors != 0 && colors != vertices) || indices % 3 != 0) {
    error = file.string() + ": inconsistent arrays";
    return std::nullopt;
  }
  MeshData mesh;
  std::size_t at = kHeaderSize;
  Take(bytes, at, mesh.vertices, vertices);
  Take(bytes, at, mesh.normals, normals);
  Take(bytes, at, mesh.colors, colors);
  Take(bytes, at, mesh.triangles, indices);
  // With 4 vertices only indices 0 to 3 pass; one bad index rejects the whole mesh.
  for (std::uint32_t index : mesh.triangles) {
    if (index >= vertices) {
      error = file.string() + ": triangle index " + std::to_string(index) + " out of range";
      return std::nullopt;
    }
  }
  return mesh;
}

}  // namespace tr
