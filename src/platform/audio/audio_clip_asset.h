#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset.h"

namespace tr {

// An audio clip as an asset: a WAV file under assets/, or one of the sounds our own code
// makes at start-up ("sounds/merge_pop", "sounds/ui_click", "sounds/braking").
class AudioClipAsset : public Asset {
  TR_ASSET(AudioClipAsset)
 public:
  std::shared_ptr<const AudioClip> clip;
};

// Registers the asset type, the ".wav" loader and the generated sounds.
void RegisterAudioTypes();

}  // namespace tr
