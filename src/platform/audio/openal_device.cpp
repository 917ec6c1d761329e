/*
 * Opens an OpenAL output or loopback device, makes its context current and uploads clips into AL
 * buffers on first use. Each device takes a new generation number and stamps it on its buffers,
 * which decides whether a buffer can be reused and whether its destructor may delete it. The
 * define has to come before the OpenAL headers, so that alext.h declares the extension functions
 * called here.
 */
#define AL_ALEXT_PROTOTYPES
#include "platform/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>

namespace tr {
namespace {

// Buffers outlive a device when their clips do; a buffer deletes itself only on the device
// that made it.
std::atomic<std::uint64_t> liveGeneration{0};
// Starts at 1 because a live generation of 0 means that no device is open.
std::atomic<std::uint64_t> nextGeneration{1};

struct AlBuffer {
  ALuint id = 0;
  std::uint64_t generation = 0;
  ~AlBuffer() {
    if (id != 0 && generation == liveGeneration.load()) alDeleteBuffers(1, &id);
  }
};

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(bool loopback, std::string* error) {
  ALCdevice* device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
  if (device == nullptr) {
    if (error != nullptr) *error = loopback ? "no OpenAL loopback device" : "no OpenAL output device";
    return nullptr;
  }
  // A list of key and value pairs ended by 0. Stereo and 16-bit match the sample buffer that
  // Render fills.
  const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                       ALC_SHORT_SOFT, ALC_FREQUENCY, kLoopbackRate, 0};
  ALCcontext* context = alcCreateContext(device, loopback ? loopbackAttributes : nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    if (error != nullptr) *error = "the OpenAL context could not be created";
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, loopback, name ? name : ""));
}

OpenAlDevice::OpenAlDevice(void* device, void* context, bool loopback, std::string name)
    : device_(device), context_(context), loopback_(loopback), name_(std::move(name)),
      generation_(nextGeneration++) {
  liveGeneration = generation_;
}

OpenAlDevice::~OpenAlDevice() {
  // Cleared first, so a buffer released from here on skips alDeleteBuffers, as its context is
  // going away.
  liveGeneration = 0;
  // A context must not be current when it is destroyed, and the device closes only after its
  // context.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlDevice::BufferFor(const AudioClip& clip) {
  // The cast is unchecked, so BackendData may hold nothing but an AlBuffer while this device is in
  // use.
  auto existing = std::static_pointer_cast<AlBuffer>(clip.BackendData());
  // A buffer from an earlier device fails this test, and the clip is uploaded again.
  if (existing && existing->generation == generation_) return existing->id;
  auto buffer = std::make_shared<AlBuffer>();
  buffer->generation = generation_;
  alGenBuffers(1, &buffer->id);
  const auto& pcm = clip.Pcm();
  alBufferData(buffer->id, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
               static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
  // Replaces a stale buffer, whose destructor then leaves AL alone because its generation is no
  // longer live.
  clip.SetBackendData(buffer);
  return buffer->id;
}

void OpenAlDevice::Render(std::span<std::int16_t> interleavedStereo) {
  if (!loopback_) return;
  // OpenAL counts frames, not values: a span of 1024 values holds 512 stereo frames.
  alcRenderSamplesSOFT(static_cast<ALCdevice*>(device_), interleavedStereo.data(),
                       static_cast<ALCsizei>(interleavedStereo.size() / 2));
}

}  // namespace tr
