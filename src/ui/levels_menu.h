#pragma once
#include "level_content/level_description.h"
#include "platform/core/asset.h"
#include "ui/level_view.h"
#include "ui/window.h"

namespace tr {

class GridLayoutGroup;
struct LevelsMenuCell;

// The window with a cell for every opened level and its stars; hard levels follow the level
// that leads to them, and a locked one is unlocked by a rewarded advert.
class LevelsMenu : public Window {
  TR_COMPONENT(LevelsMenu)

 public:
  Ref<GridLayoutGroup> grid;
  Ref<LevelView> itemPrefab;
  Ref<HardLevelView> itemHardPrefab;
  AssetRef<LevelDescription> levels;  // the level manager's catalogue when empty
  Ref<GameObject> adWarning;
  bool isInitialized = false;
  bool isBeginLoad = false;

  void Describe(FieldVisitor& v) override;

  void OpenMenu();
  void InitGrid();
  void StartLevel(int level);
  void StartHardLevel(int rawLevel, bool needAds);
  void StartClosedHardLevel(int rawLevel);

 private:
  void AddCell(const LevelsMenuCell& cell);
  const LevelDescription* Catalogue() const;
};

}  // namespace tr
