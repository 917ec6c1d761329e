/*
 * Reads road cross-sections from JSON and checks them before a mesh is built from them. LoadAsset
 * looks in a shared cache and calls Load on a miss; Load reads the text and passes the JSON to
 * Parse, which ends with CheckCapScheme. Failures travel back as an empty result plus a message in
 * error, and Load puts the file's path in front.
 */
#include "level_content/road_profile.h"

#include <cmath>
#include <map>
#include <mutex>

#include "platform/core/asset_database.h"

#include "platform/storage/file_system.h"

namespace tr {

std::string CheckCapScheme(std::span<const int> capScheme, std::size_t patternSize) {
  if (capScheme.size() % 3 != 0) return "capScheme: needs three indices per triangle";
  // The mesh keeps two spare rings past the cap ring's start; nothing lies beyond them.
  long long limit = 2 * static_cast<long long>(patternSize);
  // Stops at the first index that does not fit. An empty scheme passes and means a road without a
  // cap.
  for (std::size_t i = 0; i < capScheme.size(); ++i) {
    if (capScheme[i] < 0 || capScheme[i] >= limit) {
      return "capScheme[" + std::to_string(i) + "]: " + std::to_string(capScheme[i]) +
             " is outside 0.." + std::to_string(limit - 1);
    }
  }
  return {};
}

std::optional<RoadProfile> RoadProfile::Parse(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "expected an object";
    return std::nullopt;
  }
  // A misspelt key is reported here instead of being dropped silently.
  for (const auto& [key, value] : json.items()) {
    if (key != "pattern" && key != "capScheme") {
      error = key + ": unknown field";
      return std::nullopt;
    }
  }
  RoadProfile profile;
  // The contains test must come first: operator[] on a const json object requires the key to
  // exist.
  const nlohmann::json* pattern = json.contains("pattern") ? &json["pattern"] : nullptr;
  if (!pattern || !pattern->is_array() || pattern->empty()) {
    error = "pattern: expected a non-empty array of [x, y] points";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < pattern->size(); ++i) {
    const nlohmann::json& p = (*pattern)[i];
    bool ok = p.is_array() && p.size() == 2;
    // ok is tested before each access, so p is indexed only once it is known to be an array of
    // two.
    for (std::size_t c = 0; ok && c < 2; ++c) ok = p[c].is_number() && std::isfinite(p[c].get<double>());
    if (!ok) {
      error = "pattern[" + std::to_string(i) + "]: expected [x, y] with two finite numbers";
      return std::nullopt;
    }
    profile.pattern.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  if (json.contains("capScheme")) {
    const nlohmann::json& cap = json["capScheme"];
    if (!cap.is_array()) {
      error = "capScheme: expected an array of integers";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < cap.size(); ++i) {
      if (!cap[i].is_number_integer()) {
        error = "capScheme[" + std::to_string(i) + "]: expected an integer";
        return std::nullopt;
      }
      profile.capScheme.push_back(cap[i].get<int>());
    }
  }
  // Runs last because the limit depends on the number of pattern points. On success it also leaves
  // error empty.
  error = CheckCapScheme(profile.capScheme, profile.pattern.size());
  if (!error.empty()) return std::nullopt;
  return profile;
}

std::optional<RoadProfile> RoadProfile::Load(const std::filesystem::path& file, std::string& error) {
  std::optional<std::string> text = FileSystem::ReadText(file);
  if (!text) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  // The false turns exceptions off, so malformed text comes back as a discarded value.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return std::nullopt;
  }
  std::optional<RoadProfile> profile = Parse(json, error);
  if (!profile) error = file.string() + ": " + error;
  return profile;
}

std::shared_ptr<const RoadProfile> RoadProfile::LoadAsset(const std::string& assetPath, std::string& error) {
  static std::mutex guard;
  static std::map<std::filesystem::path, std::shared_ptr<const RoadProfile>> loaded;
  std::filesystem::path file = AssetDatabase::Root() / assetPath;
  // Held through the file read as well, so two threads asking for the same profile load it once
  // and share the result.
  std::lock_guard lock(guard);
  auto found = loaded.find(file);
  // A hit returns the profile as first read, so later edits to the file are not seen, and error is
  // left untouched.
  if (found != loaded.end()) return found->second;
  std::optional<RoadProfile> profile = Load(file, error);
  // Failures are not cached; the next call tries the file again.
  if (!profile) return nullptr;
  auto shared = std::make_shared<const RoadProfile>(std::move(*profile));
  loaded.emplace(file, shared);
  return shared;
}

}  // namespace tr
