/*
 * Builds the game's sounds as mono float samples: oscillators and noise are shaped by an envelope,
 * the edges are faded, and the result becomes an AudioClip. Time is derived from the sample index,
 * and the noise starts from a fixed seed in every call, so nothing depends on a clock or on
 * earlier calls.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tr {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A fixed-seed noise source, so that every build makes the same sounds.
class Noise {
 public:
  // The state wraps modulo 2^32. Its top 24 bits fit a float exactly and are scaled to the range
  // from -1 up to, but not including, 1.
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

// Fractions are cut off: 0.004 s at 44100 Hz is 176.4, which gives 176 samples.
std::size_t SampleCount(float seconds) {
  return static_cast<std::size_t>(seconds * static_cast<float>(SoundSynth::kSampleRate));
}

float Seconds(std::size_t sample) { return static_cast<float>(sample) / static_cast<float>(SoundSynth::kSampleRate); }

// Linear attack, exponential decay.
float Envelope(float t, float attack, float decay) {
  // Both branches meet at 1 when t equals the attack, so the envelope has no jump.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A few milliseconds of fade at both ends keep segment cuts from clicking.
void FadeEdges(std::vector<float>& samples, std::size_t from, std::size_t to) {
  // Capping at half the range keeps the two ramps from overlapping in a very short segment.
  const std::size_t fade = std::min<std::size_t>(SampleCount(0.004f), (to - from) / 2);
  for (std::size_t i = 0; i < fade; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(fade);
    samples[from + i] *= gain;
    samples[to - 1 - i] *= gain;
  }
}

}  // namespace

std::shared_ptr<AudioClip> SoundSynth::MergePop() {
  const float length = 0.16f;
  std::vector<float> samples(SampleCount(length));
  float phase = 0.0f;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = Seconds(i);
    // The pitch glides up quickly, like a bubble closing.
    const float frequency = 320.0f + 620.0f * (1.0f - std::exp(-t / 0.03f));
    // The phase is summed step by step because the frequency changes; sin of frequency times t
    // would bend the glide. The pitch starts at 320 Hz, is near 712 Hz after 0.03 s and approaches
    // 940 Hz.
    phase += kTwoPi * frequency / static_cast<float>(kSampleRate);
    const float tone = std::sin(phase) + 0.3f * std::sin(2.0f * phase);
    samples[i] = 0.6f * tone * Envelope(t, 0.004f, 0.045f);
  }
  FadeEdges(samples, 0, samples.size());
  return AudioClip::FromSamples("merge_pop", samples, 1, kSampleRate);
}

std::shared_ptr<AudioClip> SoundSynth::UiClick() {
  std::vector<float> samples(SampleCount(0.035f));
  Noise noise;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = Seconds(i);
    const float tone = std::sin(kTwoPi * 1800.0f * t);
    samples[i] = 0.5f * (0.7f * tone + 0.3f * noise.Next()) * Envelope(t, 0.001f, 0.006f);
  }
  FadeEdges(samples, 0, samples.size());
  return AudioClip::FromSamples("ui_click", samples, 1, kSampleRate);
}

BrakingSound SoundSynth::Braking(int rings, float segmentSeconds) {
  rings = std::max(1, rings);
  // The lower bounds guarantee one ring and a segment of about 882 samples, longer than both fades
  // together.
  segmentSeconds = std::max(0.02f, segmentSeconds);
  const std::size_t segment = SampleCount(segmentSeconds);
  std::vector<float> samples(segment * static_cast<std::size_t>(rings));
  BrakingSound sound;
  Noise noise;
  for (int ring = 0; ring < rings; ++ring) {
    const std::size_t from = segment * static_cast<std::size_t>(ring);
    // Timings come from whole sample counts, so they match the real cuts. Three rings of 0.25 s
    // give 0, 0.25, 0.5 and, from the push after the loop, the end at 0.75.
    sound.timings.push_back(Seconds(from));
    // Each ring knocks a semitone lower, so the fall sounds like it slows down.
    const float base = 1400.0f * std::pow(2.0f, -static_cast<float>(ring) / 12.0f);
    for (std::size_t i = 0; i < segment; ++i) {
      const float t = Seconds(i);
      const float glass = std::sin(kTwoPi * base * t) + 0.5f * std::sin(kTwoPi * base * 2.76f * t) +
                          0.25f * std::sin(kTwoPi * base * 5.4f * t);
      const float crack = noise.Next() * Envelope(t, 0.0005f, 0.01f);
      // The partials sum to at most 1.75, so the peak stays below 0.35 * 1.75 + 0.3 = 0.9125 and
      // does not clip.
      samples[from + i] = 0.35f * glass * Envelope(t, 0.002f, segmentSeconds * 0.3f) + 0.3f * crack;
    }
    FadeEdges(samples, from, from + segment);
  }
  sound.timings.push_back(Seconds(samples.size()));
  sound.clip = AudioClip::FromSamples("finish_braking", samples, 1, kSampleRate);
  return sound;
}

}  // namespace tr
