#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

namespace tr {

// The OpenAL device and context. A loopback device mixes only when asked to render, which
// lets tests run the real mixer without a sound card.
class OpenAlDevice {
 public:
  static constexpr int kLoopbackRate = 44100;

  static std::unique_ptr<OpenAlDevice> Open(bool loopback, std::string* error);
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  // The AL buffer holding `clip`, uploaded on first use.
  unsigned BufferFor(const AudioClip& clip);
  bool IsLoopback() const { return loopback_; }
  // Mixes stereo 16-bit frames (loopback only).
  void Render(std::span<std::int16_t> interleavedStereo);
  const std::string& Name() const { return name_; }

 private:
  OpenAlDevice(void* device, void* context, bool loopback, std::string name);

  void* device_;
  void* context_;
  bool loopback_;
  std::string name_;
  std::uint64_t generation_;
};

}  // namespace tr
