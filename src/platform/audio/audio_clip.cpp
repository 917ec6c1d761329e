/*
 * Builds in-memory clips from float samples, finished PCM data or a WAV file. All three routes end
 * in the constructor, which limits the channels to 1 or 2 and replaces a sample rate of zero or
 * less, so Frames() and Length() never divide by zero.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/storage/file_system.h"

namespace tr {

AudioClip::AudioClip(std::string name, PcmData pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {
  pcm_.channels = std::clamp(pcm_.channels, 1, 2);
  if (pcm_.sampleRate <= 0) pcm_.sampleRate = 44100;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels,
                                                  int sampleRate) {
  PcmData pcm;
  pcm.channels = channels;
  pcm.sampleRate = sampleRate;
  pcm.samples.reserve(samples.size());
  for (const float s : samples) {
    // NaN and infinity become silence, since lround has no defined result for them. The scale is
    // symmetric: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    pcm.samples.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
  }
  return FromPcm(std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmData pcm) {
  return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::FromWavFile(const std::filesystem::path& path, std::string* error) {
  const auto bytes = FileSystem::ReadBytes(path);
  if (!bytes) {
    if (error != nullptr) *error = "Can't read " + path.string();
    return nullptr;
  }
  std::string reason;
  auto pcm = DecodeWav(*bytes, &reason);
  if (!pcm) {
    if (error != nullptr) *error = reason + " (" + path.string() + ")";
    return nullptr;
  }
  return FromPcm(path.stem().string(), std::move(*pcm));
}

}  // namespace tr
