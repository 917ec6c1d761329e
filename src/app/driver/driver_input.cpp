/*
 * Holds scripted input in a queue of per-frame batches and hands the front batch to Input whenever
 * the engine polls.
 */
#include "app/driver/driver_input.h"

#include "platform/input/input.h"

namespace tr {

void DriverInput::Queue(InputEvent event, std::size_t frameOffset) {
  // Skipped frames get empty batches, so offset 1 on an empty queue still waits one frame.
  if (batches_.size() <= frameOffset) batches_.resize(frameOffset + 1);
  batches_[frameOffset].push_back(std::move(event));
}

void DriverInput::PollInput() {
  if (beginsInputFrame_) Input::BeginFrame();
  if (batches_.empty()) return;
  for (const InputEvent& e : batches_.front()) {
    switch (e.kind) {
      case InputEvent::Kind::PointerPress: Input::PointerPress(e.position); break;
      case InputEvent::Kind::PointerMove: Input::PointerMove(e.position); break;
      case InputEvent::Kind::PointerRelease: Input::PointerRelease(e.position); break;
      case InputEvent::Kind::KeyPress: Input::KeyPress(e.key); break;
      case InputEvent::Kind::KeyRelease: Input::KeyRelease(e.key); break;
    }
  }
  // Removed even when empty, which is how a gap uses up its frame.
  batches_.pop_front();
}

}  // namespace tr
