#pragma once
#include <nlohmann/json.hpp>

#include "level_probe.h"

namespace tr {

// A level report as JSON with every length to the millimetre, so that the same level prints
// the same bytes on every build and machine.
nlohmann::ordered_json DescribeLevel(const LevelReport& report);

}  // namespace tr
