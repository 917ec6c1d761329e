#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_list.h"

namespace tr {

class Window;

// Keeps the scene's open windows and holds the time scale at 0 while any is open.
// Escape closes the top window (the last one opened); Enter presses its default button.
class WindowController : public Component {
  TR_COMPONENT(WindowController)
 public:
  // Raised by Escape while no window is open (the run's pause menu hangs here).
  EventList onEscape;

  // The controller of the current scene: the last one to wake.
  static WindowController* instance();

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnWindowOpen(Window& window);
  void OnWindowClosed(Window& window);

  bool IsOpen(const Window& window) const;
  bool AnyOpen() const;
  // The window opened last that is still open, or null.
  Window* Top() const;
  const std::vector<Ref<Window>>& openedDialogs() const { return openedDialogs_; }

 private:
  void ForgetDestroyed();

  // In opening order; a window counts once however often it reports opening.
  std::vector<Ref<Window>> openedDialogs_;
};

}  // namespace tr
