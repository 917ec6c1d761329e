#pragma once

namespace tr {

struct TimeState {
  float deltaTime = 0.0f;          // scaled; the fixed step inside fixed updates
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;               // game time; the fixed time inside fixed updates
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double fixedTime = 0.0;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a stall never feeds more than this into one frame
  long long frameCount = 0;
  long long fixedStepCount = 0;
  bool inFixedStep = false;
  // Game time stands still while something covers the game (a full-screen advert), whatever
  // the time scale the game has set.
  bool held = false;
};

// The current engine's clock, for game code.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static void SetHeld(bool held);
  static int frameCount();
  static const TimeState& State();
};

}  // namespace tr
