/*
 * Keeps a list of registered audio sources and at most one output device, and gives each source a
 * voice that fits the current backend. Start and Shutdown change the device first and rebind the
 * sources afterwards, because CreateVoice picks the voice kind from whether a device is held. Play
 * requests pass through Record into a bounded queue, which Mark and Since address by running
 * position.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <deque>

#include "platform/audio/headless_voice.h"
#include "platform/audio/openal_device.h"
#include "platform/audio/openal_voice.h"
#include "platform/core/log.h"

namespace tr {
namespace {

// The play record keeps the latest requests only, so a long session cannot grow without bound.
constexpr std::size_t kRecordLimit = 1000;

struct AudioState {
  AudioBackend backend = AudioBackend::Headless;
  std::unique_ptr<OpenAlDevice> device;
  std::vector<AudioSource*> sources;
  bool paused = false;
  std::deque<PlayedSound> record;
  std::size_t dropped = 0;
};

// Never destroyed: sources held by other statics (the asset cache's templates) unregister
// during static destruction, in an order no one controls. Shutdown() releases the device.
AudioState& State() {
  static AudioState* state = new AudioState;
  return *state;
}

}  // namespace

AudioBackend AudioSystem::Start(AudioBackend wanted) {
  // Any earlier device is closed first, so the early return and a failed open below both report
  // Headless.
  Shutdown();
  if (wanted == AudioBackend::Headless) return Current();

  auto& state = State();
  std::string error;
  state.device = OpenAlDevice::Open(wanted == AudioBackend::Loopback, &error);
  if (!state.device) {
    Log::Error("[Audio] " + error + ": running without sound");
    return Current();
  }
  state.backend = wanted;
  for (AudioSource* source : state.sources) source->Bind(CreateVoice());
  return Current();
}

void AudioSystem::Shutdown() {
  auto& state = State();
  if (!state.device) return;
  // Voices first: their AL sources must go before the device does.
  state.backend = AudioBackend::Headless;
  // Taking the device out of the state makes CreateVoice hand out headless voices, while this
  // local pointer keeps it alive through the rebinding.
  auto device = std::move(state.device);
  for (AudioSource* source : state.sources) source->Bind(CreateVoice());
  device.reset();
}

AudioBackend AudioSystem::Current() { return State().backend; }

void AudioSystem::Update(float unscaledDelta) {
  for (AudioSource* source : State().sources) source->Update(unscaledDelta);
}

void AudioSystem::SetPaused(bool paused) {
  auto& state = State();
  state.paused = paused;
  for (AudioSource* source : state.sources) source->voice_->SetPaused(paused);
}

bool AudioSystem::Paused() { return State().paused; }

std::size_t AudioSystem::Mark() { return State().dropped + State().record.size(); }

std::vector<PlayedSound> AudioSystem::Since(std::size_t mark) {
  const auto& state = State();
  // A mark counts dropped entries too. With 200 dropped and 1000 kept, mark 1150 becomes index 950
  // and yields the last 50; mark 150 is older than the queue and yields all 1000.
  const std::size_t first = mark > state.dropped ? mark - state.dropped : 0;
  if (first >= state.record.size()) return {};
  return {state.record.begin() + static_cast<std::ptrdiff_t>(first), state.record.end()};
}

bool AudioSystem::RenderLoopback(std::span<std::int16_t> interleavedStereo) {
  auto& state = State();
  if (!state.device || !state.device->IsLoopback()) return false;
  state.device->Render(interleavedStereo);
  return true;
}

void AudioSystem::Register(AudioSource& source) { State().sources.push_back(&source); }

void AudioSystem::Unregister(AudioSource& source) { std::erase(State().sources, &source); }

std::unique_ptr<AudioVoice> AudioSystem::CreateVoice() {
  auto& state = State();
  std::unique_ptr<AudioVoice> voice;
  if (state.device) {
    voice = std::make_unique<OpenAlVoice>(*state.device);
  } else {
    voice = std::make_unique<HeadlessVoice>();
  }
  // A source moved to another backend during a pause stays paused.
  voice->SetPaused(state.paused);
  return voice;
}

void AudioSystem::Record(const PlayedSound& sound) {
  auto& state = State();
  state.record.push_back(sound);
  if (state.record.size() > kRecordLimit) {
    // Counting the dropped entry keeps Mark rising by one per request, so marks taken earlier stay
    // valid.
    state.record.pop_front();
    ++state.dropped;
  }
}

}  // namespace tr
