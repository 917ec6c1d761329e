#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/wav_codec.h"

namespace tr {

// A sound held in memory as 16-bit PCM. Clips are shared: sources keep the clip they play.
class AudioClip {
 public:
  // Samples in -1..1, channels interleaved.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples, int channels,
                                                int sampleRate);
  static std::shared_ptr<AudioClip> FromPcm(std::string name, PcmData pcm);
  // Null with the reason in `error` when the file is missing or not a WAV we read.
  static std::shared_ptr<AudioClip> FromWavFile(const std::filesystem::path& path, std::string* error = nullptr);

  AudioClip(std::string name, PcmData pcm);

  const std::string& Name() const { return name_; }
  int Channels() const { return pcm_.channels; }
  int SampleRate() const { return pcm_.sampleRate; }
  std::size_t Frames() const { return pcm_.samples.size() / static_cast<std::size_t>(pcm_.channels); }
  float Length() const { return static_cast<float>(Frames()) / static_cast<float>(pcm_.sampleRate); }
  const PcmData& Pcm() const { return pcm_; }

  // What a backend uploaded for this clip (an OpenAL buffer); released with the clip.
  const std::shared_ptr<void>& BackendData() const { return backendData_; }
  void SetBackendData(std::shared_ptr<void> data) const { backendData_ = std::move(data); }

 private:
  std::string name_;
  PcmData pcm_;
  mutable std::shared_ptr<void> backendData_;
};

}  // namespace tr
