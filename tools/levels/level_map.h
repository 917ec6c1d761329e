#pragma once
#include <filesystem>
#include <string>

#include "level_probe.h"

namespace tr {

// Draws a level top-down into a PNG: the road surfaces, ramps, zones, gates, obstacles, the
// cubes coloured by the shipped colour scheme and labelled with their numbers, and the finish.
// The road runs up the picture; false with a reason when the file cannot be written.
bool DrawLevelMap(const LevelReport& report, const std::filesystem::path& file, std::string* error);

}  // namespace tr
