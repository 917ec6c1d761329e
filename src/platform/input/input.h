#pragma once
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace tr {

// The state of this frame's input, written by a backend (the desktop window, the automation
// driver, a replay) when the frame polls input, and read by game code.
struct InputState {
  bool pointerDown = false;     // went down in this frame
  bool pointerHeld = false;
  bool pointerUp = false;       // went up in this frame
  glm::vec2 pointerPosition{0.0f};  // pixels, origin bottom left (y up)
  int touchCount = 0;
  glm::vec2 screenSize{540.0f, 960.0f};
  glm::vec4 safeArea{0.0f, 0.0f, 540.0f, 960.0f};  // x, y, width, height in pixels
  std::set<std::string, std::less<>> keysDown;  // went down in this frame ("space", "r", "escape")
  std::set<std::string, std::less<>> keysHeld;
  std::string textInput;  // UTF-8 typed in this frame, in order (keys alone lose order and case)
};

class Input {
 public:
  static InputState& State();

  // Game code reads the pointer and keys through these; while an overlay has captured input
  // they see nothing (the interface still gets the raw state).
  static bool GetMouseButtonDown(int button) { return button == 0 && !captured_ && State().pointerDown; }
  static bool GetMouseButton(int button) { return button == 0 && !captured_ && State().pointerHeld; }
  static bool GetMouseButtonUp(int button) { return button == 0 && !captured_ && State().pointerUp; }
  static glm::vec2 mousePosition() { return captured_ ? capturedAt_ : State().pointerPosition; }
  static int touchCount() { return captured_ ? 0 : State().touchCount; }
  static int screenWidth() { return static_cast<int>(State().screenSize.x); }
  static int screenHeight() { return static_cast<int>(State().screenSize.y); }
  static glm::vec4 safeArea() { return State().safeArea; }
  static bool GetKeyDown(std::string_view key) { return !captured_ && State().keysDown.count(key) > 0; }
  static bool GetKey(std::string_view key) { return !captured_ && State().keysHeld.count(key) > 0; }

  // A full-screen overlay (an advert) takes the pointer and the keys from the game; the
  // pointer's position stands where it was.
  static void SetCaptured(bool captured);
  static bool captured() { return captured_; }

  // Backends: the start of a frame clears the one-frame flags, then events are fed.
  static void BeginFrame();
  static void PointerPress(glm::vec2 position);
  static void PointerMove(glm::vec2 position);
  static void PointerRelease(glm::vec2 position);
  static void KeyPress(std::string_view key);
  static void KeyRelease(std::string_view key);
  static void TextInput(std::string_view utf8) { State().textInput += utf8; }
  static void SetScreenSize(glm::vec2 size);
  static void Reset();

 private:
  static inline bool captured_ = false;
  static inline glm::vec2 capturedAt_{0.0f};
};

}  // namespace tr
