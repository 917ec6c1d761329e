/*
 * Turns backend events into the shared input state. BeginFrame must run before a frame's events,
 * since it clears the one-frame flags and text but keeps what is held.
 */
#include "platform/input/input.h"

namespace tr {

InputState& Input::State() {
  static InputState state;
  return state;
}

void Input::BeginFrame() {
  InputState& s = State();
  s.pointerDown = false;
  s.pointerUp = false;
  s.keysDown.clear();
  s.textInput.clear();
}

void Input::PointerPress(glm::vec2 position) {
  InputState& s = State();
  s.pointerPosition = position;
  // A repeated press while held moves the pointer but doesn't count as going down again.
  if (!s.pointerHeld) s.pointerDown = true;
  s.pointerHeld = true;
  s.touchCount = 1;
}

void Input::PointerMove(glm::vec2 position) { State().pointerPosition = position; }

void Input::PointerRelease(glm::vec2 position) {
  InputState& s = State();
  s.pointerPosition = position;
  if (s.pointerHeld) s.pointerUp = true;
  s.pointerHeld = false;
  s.touchCount = 0;
}

void Input::KeyPress(std::string_view key) {
  InputState& s = State();
  // Checked before the key joins keysHeld, so auto-repeat doesn't report it as newly down.
  if (!s.keysHeld.count(key)) s.keysDown.emplace(key);
  s.keysHeld.emplace(key);
}

void Input::KeyRelease(std::string_view key) {
  auto& held = State().keysHeld;
  if (auto it = held.find(key); it != held.end()) held.erase(it);
}

void Input::SetScreenSize(glm::vec2 size) {
  InputState& s = State();
  s.screenSize = size;
  s.safeArea = {0.0f, 0.0f, size.x, size.y};
}

void Input::SetCaptured(bool captured) {
  // Only the change to captured records the position; a second SetCaptured(true) keeps the first
  // one.
  if (captured && !captured_) capturedAt_ = State().pointerPosition;
  captured_ = captured;
}

void Input::Reset() {
  State() = InputState{};
  captured_ = false;
}

}  // namespace tr
