#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/paths/bezier_path.h"

namespace tr {

// Paths as authored in JSON:
//   { "space": "xyz" | "xz", "closed": false, "globalUp": [0, 1, 0],
//     "anchors": [[x, y, z], ...] }                                  automatic smooth handles
//   "anchors": [{ "position": [x, y, z], "handleIn": [..], "handleOut": [..] }, ...]
//                                                                    explicit handles (offsets)
// Only "anchors" is required. On failure the error names the field and what is wrong with it.
std::optional<BezierPath> ParseBezierPath(const nlohmann::json& json, std::string& error);
// Reads and parses a file; errors start with the file's path.
std::optional<BezierPath> LoadBezierPath(const std::filesystem::path& file, std::string& error);

}  // namespace tr
