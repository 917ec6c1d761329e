/*
 * Checks WAV reading and writing with files assembled byte by byte, so that each test decides what
 * every field says. Good files must decode to the expected 16-bit samples, bad ones must be
 * refused with a fitting reason. The last test goes the whole way round: encode, write to disk,
 * load as a clip and compare.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_codec.h"

namespace tr {
namespace {

// A WAV file by hand: one fmt chunk (optionally extensible) and one data chunk.
std::vector<std::uint8_t> Wav(std::uint16_t format, int channels, int bits, const std::vector<std::uint8_t>& data,
                              bool extensible = false, bool junkFirst = false) {
  std::vector<std::uint8_t> out;
  // Writes the low bytes of v, lowest first, as WAV stores numbers: 0x1234 in two bytes becomes 34
  // 12.
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The overall size stays 0 and the files must still decode, so the decoder can't depend on it.
  put(0, 4);
  tag("WAVE");
  if (junkFirst) {
    tag("LIST");
    // The size says 3 but four bytes follow, since the padding byte is not counted. A reader that
    // skipped only 3 would look for the next tag one byte early.
    put(3, 4);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
  }
  tag("fmt ");
  // The extensible form has the usual 16 bytes, 2 for the size of the extension and 22 of
  // extension.
  put(extensible ? 40 : 16, 4);
  put(extensible ? 0xFFFE : format, 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(8000, 4);
  put(static_cast<std::uint32_t>(8000 * channels * bits / 8), 4);
  put(static_cast<std::uint32_t>(channels * bits / 8), 2);
  put(static_cast<std::uint32_t>(bits), 2);
  if (extensible) {
    put(22, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    put(3, 4);
    // In the extensible form the real format code moves here, to the first two bytes of a 16-byte
    // field.
    put(format, 2);
    for (int i = 0; i < 14; ++i) out.push_back(0);
  }
  tag("data");
  put(static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<std::uint8_t> FloatBytes(std::initializer_list<float> values) {
  std::vector<std::uint8_t> bytes(values.size() * 4);
  // Copied in the machine's own byte order, which matches WAV on a little-endian host.
  std::memcpy(bytes.data(), values.begin(), bytes.size());
  return bytes;
}

TEST(WavCodecTest, ReadsEverySupportedSampleFormatTo16Bits) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::vector<std::int16_t> samples;
  };
  // 8-bit samples are unsigned around 128, so 255 becomes 127 * 256 and 0 becomes -32768. Wider
  // integers keep their top 16 bits. Floats are scaled to the 16-bit range, and 3.0 is held at its
  // upper end.
  const std::vector<Case> cases = {
      {"8-bit", Wav(1, 1, 8, {128, 255, 0}), {0, 127 * 256, -32768}},
      {"16-bit stereo", Wav(1, 2, 16, {0x34, 0x12, 0xFF, 0xFF}), {0x1234, -1}},
      {"24-bit", Wav(1, 1, 24, {0x00, 0x34, 0x12}), {0x1234}},
      {"32-bit", Wav(1, 1, 32, {0, 0, 0x00, 0x80}), {-32768}},
      {"float", Wav(3, 1, 32, FloatBytes({1.0f, -0.5f, 3.0f})), {32767, -16384, 32767}},
      {"extensible", Wav(1, 1, 16, {0x01, 0x00}, true), {1}},
      {"chunk before fmt", Wav(1, 1, 16, {0x02, 0x00}, false, true), {2}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto pcm = DecodeWav(c.file, &error);
    ASSERT_TRUE(pcm) << c.name << ": " << error;
    EXPECT_EQ(pcm->samples, c.samples) << c.name;
    EXPECT_EQ(pcm->sampleRate, 8000) << c.name;
  }
}

TEST(WavCodecTest, RefusesWhatItCannotReadWithAReason) {
  auto truncated = Wav(1, 1, 16, {1, 0, 2, 0});
  // Three of the four data bytes go, while the chunk still claims four.
  truncated.erase(truncated.end() - 3, truncated.end());
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "no RIFF header"},
      {"not wave", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not WAVE"},
      {"truncated", truncated, "past the end"},
      {"adpcm", Wav(2, 1, 4, {0, 0}), "not supported"},
      {"surround", Wav(1, 6, 16, {0, 0}), "mono and stereo"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeWav(c.file, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(WavCodecTest, ClipsLoadFromFilesWeWrite) {
  // Six values in two channels make three frames; both 16-bit extremes are among them.
  PcmData pcm{2, 22050, {0, 1000, -1000, 32767, -32768, 5}};
  const auto path = std::filesystem::temp_directory_path() / "twinroad_wav_codec_test.wav";
  const auto bytes = EncodeWav(pcm);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  std::string error;
  const auto clip = AudioClip::FromWavFile(path, &error);
  // Removed before the assertions, so a failure leaves no file behind, and so that the second load
  // below finds nothing to read.
  std::filesystem::remove(path);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Name(), "twinroad_wav_codec_test");
  EXPECT_EQ(clip->Pcm().samples, pcm.samples);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frames(), 3u);

  EXPECT_FALSE(AudioClip::FromWavFile(path, &error));
  EXPECT_NE(error.find("Can't read"), std::string::npos);
}

}  // namespace
}  // namespace tr
