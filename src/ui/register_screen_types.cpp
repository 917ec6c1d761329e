/*
 * Runs the two registration functions in turn, windows before menus.
 */
#include "ui/register_screen_types.h"

#include "ui/register_menu_types.h"
#include "ui/register_window_types.h"

namespace tr {

void RegisterScreenTypes() {
  RegisterWindowTypes();
  RegisterMenuTypes();
}

}  // namespace tr
