/*
 * Makes the audio types known to the engine: it registers the clip asset and the source component,
 * installs the loader for .wav files, and provides two synthesised sounds under fixed asset names.
 */
#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/audio_source_component.h"
#include "platform/audio/sound_synth.h"
#include "platform/core/asset_database.h"
#include "platform/core/type_registry.h"

namespace tr {
namespace {

std::shared_ptr<AudioClipAsset> Wrap(std::shared_ptr<const AudioClip> clip) {
  auto asset = std::make_shared<AudioClipAsset>();
  asset->clip = std::move(clip);
  return asset;
}

}  // namespace

void RegisterAudioTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterAsset<AudioClipAsset>();
  registry.RegisterComponent<AudioSourceComponent>()
      .Method("Play", &AudioSourceComponent::Play)
      .Method("Stop", &AudioSourceComponent::Stop);
  AssetDatabase::RegisterLoader(".wav", [](const std::filesystem::path& file, std::string* error) -> std::shared_ptr<Asset> {
    // A failed decode gives a null asset, and the reason travels back through the same error
    // pointer.
    auto clip = AudioClip::FromWavFile(file, error);
    return clip ? Wrap(clip) : nullptr;
  });
  // These names have no file behind them; the samples are synthesised during this call.
  AssetDatabase::Provide("sounds/merge_pop", Wrap(SoundSynth::MergePop()));
  AssetDatabase::Provide("sounds/ui_click", Wrap(SoundSynth::UiClick()));
}

}  // namespace tr
