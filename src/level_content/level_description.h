#pragma once
#include <memory>
#include <string>
#include <vector>

#include "level_content/hard_level.h"
#include "level_content/level.h"
#include "platform/core/asset.h"
#include "platform/core/template.h"

namespace tr {

// The level catalogue: the hand-made levels in play order, the hard levels, the tutorial and
// where play loops back past the last hand-made level. Levels are templates with a Level on
// their root (checked when the catalogue loads); a level's name is its root object's name.
class LevelDescription : public Asset {
  TR_ASSET(LevelDescription)

 public:
  std::vector<TemplateRef<Level>> startLevels;
  std::vector<HardLevel> hardLevels;
  TemplateRef<Level> tutorialLevel;
  int loopStart = 0;

  void Describe(FieldVisitor& v) override;
  bool OnLoaded(std::string* error) override;

  int levelsCount() const { return static_cast<int>(startLevels.size()); }
  // Throws std::out_of_range for a negative level or an empty catalogue.
  std::shared_ptr<Template> GetLevel(int level) const;
  std::shared_ptr<Template> GetLevelWithReplaced(int level) const { return GetLevel(level); }
  bool IsUnique(int level) const { return level < levelsCount(); }
  bool IsHard(int level) const;
  // Only for keys IsHard accepted; with no match, the last entry's level.
  std::shared_ptr<Template> GetHardLevel(int level) const;
  std::shared_ptr<Template> GetTutorialLevel() const { return tutorialLevel.Shared(); }
  // Logs which level plays at each raw index from 0 to 999.
  void Test() const;

  // The raw index GetLevel(level) plays.
  int LevelIndex(int level) const;
};

// A level template's name: its root object's name, "" for none.
std::string LevelName(const Template* level);

}  // namespace tr
