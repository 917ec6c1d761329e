#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/audio_source.h"

namespace tr {

enum class AudioBackend {
  Headless,  // no device: bookkeeping only
  Device,    // the default OpenAL output
  Loopback,  // the OpenAL mixer rendering into memory (tests)
};

// Runs every audio source on one backend. Until Start, sources run headless.
class AudioSystem {
 public:
  // Returns the backend now running: a device that cannot be opened falls back to headless
  // with one log line. Existing sources move over with their settings.
  static AudioBackend Start(AudioBackend wanted);
  static void Shutdown();
  static AudioBackend Current();

  // Once per frame with real time: audio goes on while the game's time scale is 0.
  static void Update(float unscaledDelta);

  static void SetPaused(bool paused);
  static bool Paused();

  // Every play request of every source, in order.
  static std::size_t Mark();
  static std::vector<PlayedSound> Since(std::size_t mark);

  // Mixes stereo 16-bit frames on the loopback backend; false on any other.
  static bool RenderLoopback(std::span<std::int16_t> interleavedStereo);

 private:
  friend class AudioSource;
  static void Register(AudioSource& source);
  static void Unregister(AudioSource& source);
  static std::unique_ptr<AudioVoice> CreateVoice();
  static void Record(const PlayedSound& sound);
};

}  // namespace tr
