#pragma once
#include "platform/core/component.h"

namespace tr {

class Button;
class WindowController;

// The base of every modal window: showing one pauses the game through the scene's
// window controller, hiding the last one resumes it.
class Window : public Component {
  TR_COMPONENT(Window)
 public:
  // What Enter presses while this window is the top one (may be empty).
  Ref<Button> defaultButton;
  // Off for windows that must be answered (a tutorial stage, a consent dialog).
  bool closeOnEscape = true;

  void Describe(FieldVisitor& v) override;
  void OnDisable() override;
  void OnDestroy() override;

  // Shows the window's object and reports it open; Escape calls Close on the top window.
  virtual void Open();
  virtual void Close();

 protected:
  // Set in the scene; a window made at run time falls back to the scene's controller.
  Ref<WindowController> controller;

  void ReportOpen();
  void ReportClosed();
  WindowController* Controller() const;
};

}  // namespace tr
