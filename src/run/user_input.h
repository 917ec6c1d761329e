#pragma once

namespace tr::Tools {

// Whether a press belongs to the game or to an interface element under the finger.
class UserInput {
 public:
  static bool InputPass();
  // Also lets through presses whose topmost interface element is on `layer`.
  static bool SafeInputPass(int layer);
  static bool GetMouseDown();
  static bool GetMouseDownTutorial();
  static bool IsOneTap();
};

}  // namespace tr::Tools
