/*
 * Enters the run's assets and components in the shared type registry and binds some of their
 * methods to text names. The string is the key and the member pointer is what it calls, so
 * renaming a method in C++ leaves its key unchanged, while changing the string changes the name it
 * is found under.
 */
#include "run/register_run_types.h"

#include "platform/core/type_registry.h"
#include "run/animation_event_handler.h"
#include "run/box.h"
#include "run/color_scheme.h"
#include "run/ghost_box.h"
#include "run/gradient_handler.h"
#include "run/jelly_scaler.h"
#include "run/jelly_shaker.h"
#include "run/person.h"
#include "run/player.h"
#include "run/run_starter.h"
#include "run/sound_player.h"

namespace tr {

void RegisterRunTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterAsset<ColorScheme>();
  registry.RegisterAsset<ColorTheme>();
  registry.RegisterComponent<Box>()
      .Method("UpdateLevel", &Box::UpdateLevel)
      .Method("PutOnPath", &Box::PutOnPath)
      .Method("SetFinishMode", &Box::SetFinishMode);
  // GhostBox declares none of these methods but inherits them, so the cast turns the base member
  // pointer into one of GhostBox that takes a bool.
  registry.RegisterComponent<GhostBox>()
      .Method("UpdateLevel", &GhostBox::UpdateLevel)
      .Method("PutOnPath", &GhostBox::PutOnPath)
      .Method("SetFinishMode", static_cast<void (GhostBox::*)(bool)>(&GhostBox::SetFinishMode));
  registry.RegisterComponent<GradientHandler>();
  registry.RegisterComponent<SoundPlayer>().Method("StopSound", &SoundPlayer::StopSound).Method("StopOn", &SoundPlayer::StopOn);
  registry.RegisterComponent<JellyScaler>().Method("Shake", &JellyScaler::Shake).Method("Restart", &JellyScaler::Restart);
  registry.RegisterComponent<JellyShaker>();
  registry.RegisterComponent<Person>()
      .Method("SetupPerson", &Person::SetupPerson)
      .Method("SetOffset", &Person::SetOffset)
      .Method("SetDegree", static_cast<void (Person::*)(int)>(&Person::SetDegree));
  registry.RegisterComponent<Player>().Method("StartMove", &Player::StartMove).Method("Finish", &Player::Finish);
  registry.RegisterComponent<AnimationEventHandler>().Method("HandleEvent", &AnimationEventHandler::HandleEvent);
  registry.RegisterComponent<RunStarter>();
}

}  // namespace tr
