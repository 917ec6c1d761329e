/*
 * Builds the grid of level cells on the first opening and starts the level whose cell is pressed.
 * InitGrid takes the cell list from LevelsMenuCells, and AddCell turns each entry into a prefab
 * copy with a listener. That listener leads to StartLevel, StartHardLevel or StartClosedHardLevel,
 * chosen by the cell's state when the grid was built.
 */
#include "ui/levels_menu.h"

#include "level_flow/game_context.h"
#include "level_flow/level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/grid_layout_group.h"
#include "ui/levels_menu_cells.h"
#include "ui/menu_adverts.h"

namespace tr {

void LevelsMenu::Describe(FieldVisitor& v) {
  Window::Describe(v);
  Field(v, "grid", grid);
  Field(v, "itemPrefab", itemPrefab);
  Field(v, "itemHardPrefab", itemHardPrefab);
  Field(v, "levels", levels);
  Field(v, "adWarning", adWarning);
}

void LevelsMenu::OpenMenu() {
  if (!isInitialized) {
    InitGrid();
    isInitialized = true;
  }
  Open();
}

const LevelDescription* LevelsMenu::Catalogue() const {
  if (levels) return levels.Get();
  if (LevelManager::instance && LevelManager::instance->levels) return LevelManager::instance->levels.Get();
  return nullptr;
}

void LevelsMenu::InitGrid() {
  if (!LevelManager::instance) {
    Log::Error("[LevelsMenu] No level manager: the grid stays empty");
    return;
  }
  static const LevelDescription noCatalogue;
  static const HardProgression noHardLevels;
  const LevelDescription* catalogue = Catalogue();
  GameContext* context = GameContext::instance();
  const HardProgression& hard = context ? context->HardLevelProgression().Data() : noHardLevels;
  for (const LevelsMenuCell& cell :
       LevelsMenuCells(LevelManager::instance->Progress().Data(), hard, catalogue ? *catalogue : noCatalogue))
    AddCell(cell);
  Log::Info("Grid init");
}

void LevelsMenu::AddCell(const LevelsMenuCell& cell) {
  const bool isHard = cell.kind == LevelsMenuCell::Kind::Hard;
  LevelView* prefab = isHard ? itemHardPrefab.Get() : itemPrefab.Get();
  if (!prefab || !grid) return;
  GameObject* copy = Instantiate(prefab->gameObject(), &grid->transform());
  copy->SetActive(true);  // the sample cell may be a hidden one in the scene
  // A hard cell must yield a HardLevelView here, because the cast before SetLocked relies on it.
  LevelView* view = isHard ? copy->GetComponent<HardLevelView>() : copy->GetComponent<LevelView>();
  if (!view) return;

  if (cell.kind == LevelsMenuCell::Kind::Next) {
    view->InitNext();
    return;
  }
  // Keys count from 0 and the shown number from 1: key 11 reads "12".
  view->Init(cell.key + 1);
  if (cell.hasResult)
    view->SetStars(cell.highscore, cell.maxHighscore);
  else if (isHard)
    static_cast<HardLevelView*>(view)->SetLocked(!cell.open);

  // The listeners outlive this call, so they take the key by value, not the cell, which belongs to
  // InitGrid's temporary list; the Ref lets them notice that the menu is gone.
  Ref<LevelsMenu> menu = this;
  const int key = cell.key;
  if (!isHard) {
    view->AddListener([menu, key] {
      if (menu) menu->StartLevel(key);
    });
  } else if (cell.open) {
    view->AddListener([menu, key] {
      if (menu) menu->StartHardLevel(key, true);
    });
  } else {
    view->AddListener([menu, key] {
      if (menu) menu->StartClosedHardLevel(key);
    });
  }
}

void LevelsMenu::StartLevel(int level) {
  // isBeginLoad lets only the first press through, so a second one cannot change currentLevel
  // while the load is under way.
  if (isBeginLoad || !LevelManager::instance) return;
  LevelManager& manager = *LevelManager::instance;
  manager.Progress().Data().currentLevel = level;
  manager.Progress().Save();
  Time::SetTimeScale(1.0f);
  isBeginLoad = true;
  // Leaves hard mode before the restart; otherwise a hard level chosen earlier would still be set
  // in the context.
  if (GameContext* context = GameContext::instance()) context->ExitHardLevel();
  manager.RestartFromMenu("restart_level_menu", true);
}

void LevelsMenu::StartHardLevel(int rawLevel, bool needAds) {
  if (GameContext* context = GameContext::instance()) context->SetHardLevel(rawLevel);
  Time::SetTimeScale(1.0f);
  if (LevelManager::instance) LevelManager::instance->RestartFromMenu("restart_hard_level", needAds);
}

void LevelsMenu::StartClosedHardLevel(int rawLevel) {
  Log::Info("Try start");
  MenuAdverts& adverts = MenuAdverts::Current();
  // With no advert ready the player gets the warning, and the level stays locked.
  if (!adverts.IsRewardingReady()) {
    if (adWarning) adWarning->SetActive(true);
    return;
  }
  adverts.ShowRewarded(
      [menu = Ref<LevelsMenu>(this), rawLevel] {
        // The unlock is saved first and does not depend on the menu, so the reward survives the
        // menu's closing. The start then passes false for needAds, as an advert has just been
        // watched.
        if (GameContext* context = GameContext::instance()) {
          context->HardLevelProgression().Data().SetLevelUnlocked(rawLevel);
          context->HardLevelProgression().Save();
        }
        if (menu) menu->StartHardLevel(rawLevel, false);
      },
      "hard_level");
}

}  // namespace tr
