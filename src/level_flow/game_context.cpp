/*
 * Keeps the state that must survive scene reloads and hands it out. Awake lets the first context
 * stay and only then creates its records, so a rejected duplicate never loads them; shop loaders
 * are added on first request and shared after that.
 */
#include "level_flow/game_context.h"

#include "platform/core/engine.h"

namespace tr {

void GameContext::Awake() {
  if (instance() != nullptr) {
    // The scene that holds a context was loaded again: the first one stays.
    Destroy(&gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
  _instance = this;
  _hardLevelsProgress = std::make_unique<ProgressLoader<HardProgression>>(HardProgression::Fresh());
  _shops.clear();
  Diamonds = std::make_unique<Currency>(GEMS_COUNT, 0);
}

void GameContext::OnDestroy() {
  // A rejected duplicate is destroyed too, and it must not clear the first context's slot.
  if (_instance.Get() == this) _instance = nullptr;
}

ProgressLoader<SkinShop>& GameContext::GetShop(const std::string& shopName) {
  auto found = _shops.find(shopName);
  if (found != _shops.end()) return *found->second;
  auto loader = std::make_unique<ProgressLoader<SkinShop>>(shopName, SkinShop{});
  return *_shops.emplace(shopName, std::move(loader)).first->second;
}

void GameContext::SetHardLevel(int level) {
  isHardLevel = true;
  currentHardLevel = level;
}

void GameContext::HardLevelComplete(const Progression::LevelResult& result) {
  _hardLevelsProgress->Data().RegiserHighscore(currentHardLevel, result);
  _hardLevelsProgress->Save();
  // Cleared only after the result is saved.
  isHardLevel = false;
}

bool GameContext::IsHardLevelOpen() const { return _hardLevelsProgress->Data().IsLevelOpen(currentHardLevel); }

}  // namespace tr
