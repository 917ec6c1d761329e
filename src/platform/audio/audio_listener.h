#pragma once

namespace tr {

// The global listener: pausing it pauses every source, real or headless.
class AudioListener {
 public:
  static void SetPaused(bool paused);
  static bool Paused();
};

}  // namespace tr
