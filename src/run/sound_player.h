#pragma once
#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/audio_source_component.h"
#include "platform/core/component.h"

namespace tr {

// Plays a cube's merge sound, higher for higher levels.
class SoundPlayer : public Component {
  TR_COMPONENT(SoundPlayer)

 public:
  AssetRef<AudioClipAsset> merge;
  Ref<AudioSourceComponent> audioSource;

  void Describe(FieldVisitor& v) override;
  void Awake() override;

  static float MergePitch(int level);
  void PlaySound(const AudioClipAsset& clip);
  void PlayMerge(int level);
  // Not started by any flow of the game; kept for scene events.
  Routine StopSound(float delay);
  Routine StopOn(float time);
};

}  // namespace tr
