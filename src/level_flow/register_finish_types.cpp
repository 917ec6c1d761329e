/*
 * Makes the finish components known to the type registry and provides the shard meshes and the
 * braking sound they go with.
 */
#include "level_flow/register_finish_types.h"

#include <memory>

#include "level_flow/finish.h"
#include "level_flow/finish_move.h"
#include "level_flow/finish_ring.h"
#include "level_flow/finish_shard_mesh.h"
#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/sound_synth.h"
#include "platform/core/asset_database.h"
#include "platform/core/type_registry.h"

namespace tr {

void RegisterFinishTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Finish>().Method("Fly", &Finish::Fly);
  registry.RegisterComponent<FinishRing>();
  registry.RegisterComponent<FinishMove>().Method("Finish", &FinishMove::Finish);
  FinishShardMesh::Provide();
  // The clip is synthesised from the flyer's own ring count, so changing BRAKING_RINGS changes the
  // sound as well.
  AssetDatabase::ProvideOnFirstLoad("sounds/finish_braking", [] {
    auto braking = std::make_shared<AudioClipAsset>();
    braking->clip = SoundSynth::Braking(FinishMove::BRAKING_RINGS).clip;
    return braking;
  });
}

}  // namespace tr
