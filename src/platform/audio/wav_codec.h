#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tr {

// PCM sound as the audio layer keeps it: 16-bit samples, channels interleaved.
struct PcmData {
  int channels = 1;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;
};

// Reads a RIFF/WAVE file: PCM of 8, 16, 24 or 32 bits, or 32-bit float, mono or stereo
// (also in the extensible header). Anything else fails with a message in `error`.
std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// Writes 16-bit PCM.
std::vector<std::uint8_t> EncodeWav(const PcmData& pcm);

}  // namespace tr
