#include "run/user_input.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace tr::Tools {

// No object is on layer -1 (layers are 0 to 31): every interface hit stops the press.
bool UserInput::InputPass() { return SafeInputPass(-1); }

// A press the interface has already routed this frame counts where it landed.
bool UserInput::SafeInputPass(int layer) {
  EventSystem* events = EventSystem::current();
  if (!events) return true;
  if (auto press = events->PressThisFrame(); press && Input::GetMouseButtonDown(0))
    return !press->onInterface || press->layer == layer;
  const auto& hits = events->Hits(Input::mousePosition());
  return hits.empty() || (hits.front().gameObject && hits.front().gameObject->layer() == layer);
}

bool UserInput::GetMouseDown() { return Input::GetMouseButtonDown(0) && InputPass(); }

bool UserInput::GetMouseDownTutorial() { return Input::GetMouseButtonDown(0) && SafeInputPass(2); }

bool UserInput::IsOneTap() { return Input::touchCount() < 2; }

}  // namespace tr::Tools
