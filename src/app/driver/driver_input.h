#pragma once
#include <deque>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine_system.h"

namespace tr {

struct InputEvent {
  enum class Kind { PointerPress, PointerMove, PointerRelease, KeyPress, KeyRelease };
  Kind kind;
  glm::vec2 position{0.0f};
  std::string key;
};

// The driver's input backend: events queued between frames reach tr::Input when a frame
// polls input, one batch per frame (a key press is down in one frame, up in the next).
class DriverInput final : public EngineSystem {
 public:
  // A window backend that polls before this system starts the input frame itself.
  explicit DriverInput(bool beginsInputFrame = true) : beginsInputFrame_(beginsInputFrame) {}

  // `frameOffset` 0 is the next frame, 1 the one after.
  void Queue(InputEvent event, std::size_t frameOffset = 0);
  void PollInput() override;

 private:
  bool beginsInputFrame_;
  std::deque<std::vector<InputEvent>> batches_;
};

}  // namespace tr
