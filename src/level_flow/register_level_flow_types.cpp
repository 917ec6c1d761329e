/*
 * Enters the level flow's components in the shared type registry, together with the methods that
 * can be reached by name. The finish and tutorial groups are registered through their own
 * functions, so one call to RegisterLevelFlowTypes covers all three.
 */
#include "level_flow/register_level_flow_types.h"

#include "level_flow/game_context.h"
#include "level_flow/game_loader.h"
#include "level_flow/level_manager.h"
#include "level_flow/register_finish_types.h"
#include "level_flow/register_tutorial_types.h"
#include "level_flow/run_pause.h"
#include "platform/core/type_registry.h"

namespace tr {

void RegisterLevelFlowTypes() {
  auto& registry = TypeRegistry::Instance();
  // Each string is written apart from the member it is bound to, so renaming a method in C++
  // leaves its registered name as it was. A method without an entry, such as ResetCurrentLevel, is
  // not bound to a name here.
  registry.RegisterComponent<LevelManager>()
      .Method("Win", &LevelManager::Win)
      .Method("Loose", &LevelManager::Loose)
      .Method("TryContinue", &LevelManager::TryContinue)
      .Method("Continue", &LevelManager::Continue)
      .Method("ExitLooseScreen", &LevelManager::ExitLooseScreen)
      .Method("TryStartNextLevel", &LevelManager::TryStartNextLevel)
      .Method("NextLevel", &LevelManager::NextLevel)
      .Method("StartHardLevel", &LevelManager::StartHardLevel)
      .Method("WinMenuReset", &LevelManager::WinMenuReset)
      .Method("WinMenuRestartComplete", &LevelManager::WinMenuRestartComplete)
      .Method("UserReset", &LevelManager::UserReset)
      .Method("HardLevelExit", &LevelManager::HardLevelExit)
      .Method("Reset", &LevelManager::Reset)
      .Method("RegisterHiscore", &LevelManager::RegisterHiscore)
      .Method("TrackLevelStartedDelayed", &LevelManager::TrackLevelStartedDelayed);
  registry.RegisterComponent<GameContext>().Method("ExitHardLevel", &GameContext::ExitHardLevel);
  registry.RegisterComponent<GameLoader>();
  registry.RegisterComponent<RunPause>().Method("Pause", &RunPause::Pause);
  RegisterFinishTypes();
  RegisterTutorialTypes();
}

}  // namespace tr
