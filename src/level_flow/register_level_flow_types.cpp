#include "level_flow/register_level_flow_types.h"

#include "level_flow/level_manager.h"
#include "level_flow/register_finish_types.h"
#include "level_flow/register_tutorial_types.h"
#include "platform/core/type_registry.h"

namespace tr {

void RegisterLevelFlowTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterComponent<LevelManager>().Method("Loose", &LevelManager::Loose);
  RegisterFinishTypes();
  RegisterTutorialTypes();
}

}  // namespace tr
