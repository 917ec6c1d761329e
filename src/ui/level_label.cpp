/*
 * Writes the level's name to a label once, at Start; without a label or level manager the label
 * keeps its authored text.
 */
#include "ui/level_label.h"

#include "level_flow/level_manager.h"
#include "platform/core/field_visitor.h"
#include "platform/ui/text.h"

namespace tr {

void LevelLabel::Describe(FieldVisitor& v) {
  Field(v, "label", label);
  Field(v, "normal", normal);
  Field(v, "hard", hard);
}

void LevelLabel::Start() {
  LevelManager* manager = LevelManager::instance.Get();
  if (!label || !manager) return;
  const LevelData& data = manager->levelData;
  if (data.IsHardLevel) {
    label->SetText(hard);
    return;
  }
  // Works on a copy, and only the first {0} is replaced: level 12 gives "LEVEL 12".
  std::string text = normal;
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(data.LevelVisibleNumber));
  label->SetText(text);
}

}  // namespace tr
