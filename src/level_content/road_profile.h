#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace tr {

// The cross-section swept along a road path, and the triangles that close the road's start.
struct RoadProfile {
  // x across the road (positive to the road's right), y up.
  std::vector<glm::vec2> pattern;
  // Three indices per triangle, counted from the first vertex of the cap ring.
  std::vector<int> capScheme;

  // As authored: { "pattern": [[x, y], ...], "capScheme": [i, j, k, ...] }.
  static std::optional<RoadProfile> Parse(const nlohmann::json& json, std::string& error);
  // Reads and parses a file; errors start with the file's path.
  static std::optional<RoadProfile> Load(const std::filesystem::path& file, std::string& error);
  // A profile under the asset folder ("road_profiles/kerb_road.json"), read once and shared.
  static std::shared_ptr<const RoadProfile> LoadAsset(const std::string& assetPath, std::string& error);
};

// Empty when the cap triangles fit a pattern of patternSize points, otherwise what is wrong.
std::string CheckCapScheme(std::span<const int> capScheme, std::size_t patternSize);

}  // namespace tr
