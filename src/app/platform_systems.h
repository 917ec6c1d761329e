#pragma once

namespace tr {

class Engine;

// Puts the engine layer's per-frame services into an engine: tweens, animators, audio
// bookkeeping and the analytics schedule. The window backend, when there is one, adds itself.
void InstallPlatformSystems(Engine& engine);

}  // namespace tr
