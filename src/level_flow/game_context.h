#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "level_flow/continue_point.h"
#include "persistence/currency.h"
#include "persistence/hard_progression.h"
#include "persistence/progress_loader.h"
#include "persistence/skin_shop.h"
#include "platform/core/component.h"

namespace tr {

// The one object that outlives the game scene's reloads: the hard level and the checkpoint the
// next load plays, the hard-level record, the shop records and the diamonds. The first context
// created wins; any later one destroys itself at once.
class GameContext : public Component {
  TR_COMPONENT(GameContext)

 public:
  static constexpr const char* GEMS_COUNT = "gems_count";

  // The live context, or null before the first one is set up.
  static GameContext* instance() { return _instance.Get(); }
  static bool IsContinue() { return instance() && instance()->checkpoint.has_value(); }
  static bool IsHardLevel() { return instance() && instance()->isHardLevel; }

  int HardLevelId() const { return currentHardLevel; }
  ProgressLoader<HardProgression>& HardLevelProgression() { return *_hardLevelsProgress; }
  // One loader per shop name, shared by every user of that shop.
  ProgressLoader<SkinShop>& GetShop(const std::string& shopName);

  void SetHardLevel(int level);
  void HardLevelComplete(const Progression::LevelResult& result);
  void ExitHardLevel() { isHardLevel = false; }
  bool IsHardLevelOpen() const;

  void Awake() override;
  void OnDestroy() override;

  std::unique_ptr<Currency> Diamonds;
  std::optional<ContinuePoint> checkpoint;

 private:
  static inline Ref<GameContext> _instance;

  bool isHardLevel = false;
  int currentHardLevel = 0;
  std::unique_ptr<ProgressLoader<HardProgression>> _hardLevelsProgress;
  std::map<std::string, std::unique_ptr<ProgressLoader<SkinShop>>, std::less<>> _shops;
};

}  // namespace tr
