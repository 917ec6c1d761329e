/*
 * Forwards the global pause switch to AudioSystem and keeps no state itself.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"

namespace tr {

void AudioListener::SetPaused(bool paused) { AudioSystem::SetPaused(paused); }
bool AudioListener::Paused() { return AudioSystem::Paused(); }

}  // namespace tr
