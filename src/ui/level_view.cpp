/*
 * Fills one cell of the levels menu: number, stars, click action and lock. A normal cell goes
 * through Init and SetStars, the next level's cell through InitNext alone. The hard variant
 * replaces the number step and adds an advert lock.
 */
#include "ui/level_view.h"

#include <string>

#include "platform/core/field_visitor.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "ui/win_menu.h"

namespace tr {

void LevelView::Describe(FieldVisitor& v) {
  Field(v, "levelText", levelText);
  Field(v, "activeStar", activeStar);
  Field(v, "stars", stars);
  Field(v, "button", button);
  Field(v, "locked", locked);
}

void LevelView::Init(int level) {
  if (levelText) levelText->SetText(std::to_string(level));
}

void LevelView::Init(int level, int score, int maxScore) {
  // A virtual call, so a hard cell gets its stars but no number.
  Init(level);
  SetStars(score, maxScore);
}

void LevelView::SetStars(int score, int maxScore) {
  int lit = WinMenu::CalculateStars(score, maxScore);
  // Stars are only ever lit, so a fresh cell is expected; two lit of three changes indices 0 and 1
  // and leaves 2 as authored.
  for (int i = 0; i < lit && i < static_cast<int>(stars.size()); ++i) {
    if (stars[static_cast<std::size_t>(i)]) stars[static_cast<std::size_t>(i)]->sprite = activeStar;
  }
}

void LevelView::AddListener(std::function<void()> action) {
  if (button) button->onClick.AddListener([action = std::move(action)](const EventArg&) { action(); });
}

void LevelView::InitNext() {
  if (levelText) levelText->SetText("");
  if (locked) locked->SetActive(true);
}

void HardLevelView::Describe(FieldVisitor& v) {
  LevelView::Describe(v);
  Field(v, "adLock", adLock);
}

// Empty on purpose: the menu calls Init on both kinds of cell, and a hard one shows no number.
void HardLevelView::Init(int) {}

void HardLevelView::SetLocked(bool isLocked) {
  if (adLock) adLock->gameObject().SetActive(isLocked);
}

}  // namespace tr
