#pragma once

namespace tr {

// Xyz paths bend freely in 3D; Xz paths lie flat in the ground plane (y = 0).
enum class PathSpace { Xyz, Xz };

// What a query past either end of a path does: wrap around, or hold at the end.
enum class EndOfPathInstruction { Loop, Stop };

}  // namespace tr
