/*
 * Converts between WAV bytes and interleaved 16-bit samples. Decoding walks the RIFF chunks in
 * file order, remembers the format chunk, skips unknown chunks and returns at the first data
 * chunk, so the format has to come before the data. Every failure goes through one helper that
 * fills the optional message and returns an empty result. Encoding writes a plain 44-byte header
 * followed by the samples, in little-endian order whatever the host.
 */
#include "platform/audio/wav_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tr {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// A little-endian cursor over the bytes. U32 and U16 do not check bounds, so the caller must ask
// Has first.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;

  bool Has(std::size_t count) const { return pos + count <= bytes.size(); }
  std::uint32_t U32() {
    const std::uint32_t v = bytes[pos] | bytes[pos + 1] << 8 | bytes[pos + 2] << 16 |
                            static_cast<std::uint32_t>(bytes[pos + 3]) << 24;
    pos += 4;
    return v;
  }
  std::uint16_t U16() {
    const auto v = static_cast<std::uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
    pos += 2;
    return v;
  }
  // Moves on only when the tag matches; on a mismatch the position is unchanged.
  bool Tag(const char* tag) {
    const bool match = Has(4) && std::memcmp(bytes.data() + pos, tag, 4) == 0;
    if (match) pos += 4;
    return match;
  }
};

struct FormatChunk {
  std::uint16_t format = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

std::optional<PcmData> Fail(std::string* error, const std::string& message) {
  if (error != nullptr) *error = "Not a readable WAV file: " + message;
  return std::nullopt;
}

std::int16_t ToInt16(const std::uint8_t* p, const FormatChunk& fmt) {
  if (fmt.format == kFormatFloat) {
    float value;
    std::memcpy(&value, p, 4);
    // NaN and infinities become silence, since clamp would let a NaN through to the rounding.
    if (!std::isfinite(value)) value = 0.0f;
    // Scaling by 32767 keeps +1.0 in range; -1.0 becomes -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
  }
  switch (fmt.bits) {
    // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    case 8: return static_cast<std::int16_t>((p[0] - 128) * 256);
    case 16: return static_cast<std::int16_t>(p[0] | p[1] << 8);
    // Wider samples keep their top two bytes; the lower bits are dropped without rounding.
    case 24: return static_cast<std::int16_t>(p[1] | p[2] << 8);
    default: return static_cast<std::int16_t>(p[2] | p[3] << 8);
  }
}

// Checked before any sample is read, as ToInt16 treats float as four bytes and any unlisted PCM
// width as 32 bits.
bool Supported(const FormatChunk& fmt) {
  if (fmt.format == kFormatFloat) return fmt.bits == 32;
  return fmt.format == kFormatPcm && (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string* error) {
  Reader in{bytes};
  if (!in.Tag("RIFF") || !in.Has(4)) return Fail(error, "no RIFF header");
  // The RIFF size is skipped and not compared with the real length; each chunk is checked against
  // the buffer instead.
  in.U32();
  if (!in.Tag("WAVE")) return Fail(error, "the RIFF form is not WAVE");

  std::optional<FormatChunk> fmt;
  while (in.Has(8)) {
    const std::size_t tagAt = in.pos;
    in.pos += 4;
    const std::uint32_t size = in.U32();
    // Once this passes, the whole body is in the buffer, so the format reads below need only check
    // the chunk's own size.
    if (!in.Has(size)) return Fail(error, "a chunk runs past the end of the file");
    const std::size_t body = in.pos;
    const std::string tag(reinterpret_cast<const char*>(bytes.data() + tagAt), 4);
    if (tag == "fmt ") {
      if (size < 16) return Fail(error, "the format chunk is too short");
      FormatChunk f;
      f.format = in.U16();
      f.channels = in.U16();
      f.sampleRate = static_cast<int>(in.U32());
      in.pos += 6;  // byte rate, block align
      f.bits = in.U16();
      if (f.format == kFormatExtensible) {
        if (size < 40) return Fail(error, "the extensible format chunk is too short");
        // The code sits 24 bytes into the body, after the 18 basic bytes, the valid bits (2) and
        // the channel mask (4). The size check above covers the read.
        in.pos = body + 24;  // the sub-format GUID starts with the format code
        f.format = in.U16();
      }
      fmt = f;
    } else if (tag == "data") {
      if (!fmt) return Fail(error, "the data chunk comes before the format chunk");
      if (!Supported(*fmt)) {
        return Fail(error, "sample format " + std::to_string(fmt->format) + " with " + std::to_string(fmt->bits) +
                               " bits is not supported");
      }
      if (fmt->channels < 1 || fmt->channels > 2) return Fail(error, "only mono and stereo are supported");
      if (fmt->sampleRate < 1000 || fmt->sampleRate > 192000) return Fail(error, "the sample rate is out of range");
      const std::size_t sampleBytes = static_cast<std::size_t>(fmt->bits / 8);
      const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(fmt->channels);
      PcmData pcm;
      pcm.channels = fmt->channels;
      pcm.sampleRate = fmt->sampleRate;
      // Division drops an incomplete last frame. For 24-bit stereo a frame is 6 bytes, so 100
      // bytes give 16 frames, or 32 samples, and 4 bytes are ignored.
      const std::size_t frames = size / frameBytes;
      pcm.samples.reserve(frames * static_cast<std::size_t>(fmt->channels));
      for (std::size_t i = 0; i < frames * static_cast<std::size_t>(fmt->channels); ++i) {
        pcm.samples.push_back(ToInt16(bytes.data() + body + i * sampleBytes, *fmt));
      }
      return pcm;
    }
    // Set from the body start, so it holds however much of the chunk was read. A 5-byte chunk
    // moves 6 bytes on.
    in.pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return Fail(error, "no data chunk");
}

std::vector<std::uint8_t> EncodeWav(const PcmData& pcm) {
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(pcm.channels);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format chunk
  // and 8 for the data header make 36. Two-byte samples keep the data even, so no padding is
  // needed.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, static_cast<std::uint32_t>(pcm.sampleRate));
  // Byte rate: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  Put32(out, static_cast<std::uint32_t>(pcm.sampleRate) * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (const std::int16_t s : pcm.samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace tr
