/*
 * Enters the level content types in the shared type registry in one call. Components and the level
 * catalogue go through separate registration calls, and a few components also bind member
 * functions to string names. Each type is listed by hand, so a new one needs both its header and
 * its own line here.
 */
#include "level_content/register_level_content_types.h"

#include "level_content/any_collect_plauer_bonus.h"
#include "level_content/bonus_spawner.h"
#include "level_content/box_prototype.h"
#include "level_content/box_pusher.h"
#include "level_content/diamond.h"
#include "level_content/level.h"
#include "level_content/level_changer.h"
#include "level_content/level_chunk.h"
#include "level_content/level_description.h"
#include "level_content/level_generator.h"
#include "level_content/level_helper.h"
#include "level_content/limited_zone.h"
#include "level_content/mesh_saver.h"
#include "level_content/obstacle.h"
#include "level_content/obstacle_delay.h"
#include "level_content/pattern_mesh_creator.h"
#include "level_content/road_placement.h"
#include "level_content/saved_mesh_creator.h"
#include "level_content/simple_move.h"
#include "level_content/single_object_saver.h"
#include "platform/core/type_registry.h"

namespace tr {

void RegisterLevelContentTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  // The string is separate from the C++ identifier: renaming the member function leaves the
  // registered name as it was, and changing the string changes the name that lookups must use.
  registry.RegisterComponent<Level>()
      .Method("SetSpikes", &Level::SetSpikes)
      .Method("SetHardColor", &Level::SetHardColor);
  registry.RegisterComponent<LevelChanger>();
  registry.RegisterComponent<Obstacle>();
  registry.RegisterComponent<MeshSaver>();
  registry.RegisterComponent<SavedMeshCreator>().Method("Build", &SavedMeshCreator::Build);
  registry.RegisterComponent<PatternMeshCreator>().Method("PathUpdated", &PatternMeshCreator::PathUpdated);
  registry.RegisterComponent<SingleObjectSaver>();
  registry.RegisterComponent<RoadPlacement>();
  // The catalogue derives from Asset, not Component, so it takes the asset call.
  registry.RegisterAsset<LevelDescription>();
  registry.RegisterComponent<LevelGenerator>();
  registry.RegisterComponent<LevelChunk>();
  registry.RegisterComponent<BoxPrototype>();
  registry.RegisterComponent<LevelHelper>();
  registry.RegisterComponent<ObstacleDelay>();
  registry.RegisterComponent<BoxPusher>();
  registry.RegisterComponent<LimitedZone>();
  // Both ways of starting the move are bound, the delayed and the direct one, each under its own
  // name.
  registry.RegisterComponent<SimpleMove>()
      .Method("DelayStartMove", &SimpleMove::DelayStartMove)
      .Method("StartMove", &SimpleMove::StartMove);
  registry.RegisterComponent<AnyCollectPlauerBonus>();
  registry.RegisterComponent<BonusSpawner>();
  registry.RegisterComponent<Diamond>();
}

}  // namespace tr
