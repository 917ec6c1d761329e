/*
 * Forwards to the current engine's TimeState; nothing is cached, so each getter reads the clock as
 * it stands at the call.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace tr {

const TimeState& Time::State() { return Engine::Current().time(); }
float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
// The clock counts in double and is narrowed only here, so rounding never builds up in it.
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
// Negative scales become 0: -0.5 stops game time.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
void Time::SetHeld(bool held) {
  // Without an engine this does nothing.
  if (Engine* engine = Engine::CurrentOrNull()) engine->time().held = held;
}
int Time::frameCount() { return static_cast<int>(State().frameCount); }

}  // namespace tr
