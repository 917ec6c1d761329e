#include "ui/register_window_types.h"

#include "platform/core/type_registry.h"
#include "ui/buttons_blocker.h"
#include "ui/menu_window.h"
#include "ui/window.h"
#include "ui/window_controller.h"

namespace tr {

void RegisterWindowTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterComponent<WindowController>();
  registry.RegisterComponent<Window>().Method("Open", &Window::Open).Method("Close", &Window::Close);
  registry.RegisterComponent<MenuWindow>().Method("Show", &MenuWindow::Show).Method("Hide", &MenuWindow::Hide);
  registry.RegisterComponent<ButtonsBlocker>().Method("Block", &ButtonsBlocker::Block);
}

}  // namespace tr
