#include "ui/register_menu_types.h"

#include "platform/core/type_registry.h"
#include "ui/fps_counter.h"
#include "ui/fps_display.h"
#include "ui/level_view.h"
#include "ui/win_menu.h"

namespace tr {

void RegisterMenuTypes() {
  auto& registry = TypeRegistry::Instance();
  registry.RegisterComponent<FpsCounter>();
  registry.RegisterComponent<FpsDisplay>();
  registry.RegisterComponent<LevelView>();
  registry.RegisterComponent<HardLevelView>();
  registry.RegisterComponent<WinMenu>();
}

}  // namespace tr
