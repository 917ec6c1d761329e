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
  // Not started by any flow of the game: for scene events. Each starts a routine that stops
  // the source after `delay` seconds, or once its play position reaches `time`.
  void StopSound(float delay);
  void StopOn(float time);

 private:
  Routine StopAfter(float delay);
  Routine StopAtPosition(float time);
};

}  // namespace tr
