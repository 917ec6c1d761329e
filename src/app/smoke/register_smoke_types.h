#pragma once

namespace tr {
// The components of the smoke scene that shows the engine working end to end.
void RegisterSmokeTypes();
}
