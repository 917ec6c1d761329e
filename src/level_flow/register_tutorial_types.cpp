/*
 * Registers the tutorial's two components and their methods callable by name.
 */
#include "level_flow/register_tutorial_types.h"

#include "level_flow/tutorial_level.h"
#include "level_flow/tutorial_stage.h"
#include "platform/core/type_registry.h"

namespace tr {

void RegisterTutorialTypes() {
  auto& registry = TypeRegistry::Instance();
  // The registered name can differ from the member: "DelayFinish" is bound to StartDelayFinish.
  registry.RegisterComponent<TutorialLevel>()
      .Method("FinishStage", &TutorialLevel::FinishStage)
      .Method("DelayFinish", &TutorialLevel::StartDelayFinish);
  registry.RegisterComponent<TutorialStage>().Method("OnComlete", &TutorialStage::OnComlete);
}

}  // namespace tr
