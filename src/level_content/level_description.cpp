/*
 * Maps an ever-growing level number onto a finite list of level templates. Loading checks the list
 * first, so that lookups can rely on a filled catalogue. Normal levels go through LevelIndex,
 * which loops past the end, while hard levels are matched by their exact key.
 */
#include "level_content/level_description.h"

#include <stdexcept>

#include "platform/core/field_visitor.h"
#include "platform/core/log.h"

namespace tr {

void HardLevel::Describe(FieldVisitor& v) {
  Field(v, "levelNumber", levelNumber);
  Field(v, "level", level);
}

void LevelDescription::Describe(FieldVisitor& v) {
  Field(v, "startLevels", startLevels);
  Field(v, "hardLevels", hardLevels);
  Field(v, "tutorialLevel", tutorialLevel);
  Field(v, "loopStart", loopStart);
}

// Keeps the first problem found, since each later check runs only while problem is empty. A
// loopStart that is too large is logged but doesn't fail the load.
bool LevelDescription::OnLoaded(std::string* error) {
  std::string problem;
  if (startLevels.empty()) problem = "startLevels: needs at least one level";
  for (std::size_t i = 0; problem.empty() && i < startLevels.size(); ++i)
    if (!startLevels[i]) problem = "startLevels[" + std::to_string(i) + "]: no level";
  // A negative loop start would send the loop below index 0.
  if (problem.empty() && loopStart < 0) problem = "loopStart: must not be negative";
  if (problem.empty() && loopStart >= levelsCount())
    Log::Error("[LevelDescription] loopStart " + std::to_string(loopStart) + " is not below the " +
               std::to_string(levelsCount()) + " start levels; the loop stops after 100 turns");
  if (!problem.empty() && error != nullptr) *error = problem;
  return problem.empty();
}

int LevelDescription::LevelIndex(int level) const {
  const int n = levelsCount();
  if (n == 0) throw std::out_of_range("LevelDescription: no start levels");
  if (level < 0) throw std::out_of_range("LevelDescription: negative level " + std::to_string(level));
  if (level < n) return level;
  for (int turn = 0; turn < 100; ++turn) {
    // With 10 levels and loopStart 3, level 10 gives 3 and 16 gives 9. Level 17 gives 10, still
    // too high, so a second turn makes it 3. Levels 0 to 2 are thus not repeated.
    level = level % n + loopStart;
    if (level < n) break;
  }
  // Brings the index into range when loopStart is at or above n and the turns ran out.
  return level % n;
}

// The subscript needs no check of its own, as LevelIndex either throws or returns an index below
// the level count.
std::shared_ptr<Template> LevelDescription::GetLevel(int level) const {
  return startLevels[static_cast<std::size_t>(LevelIndex(level))].Shared();
}

// An entry whose level is empty doesn't count as hard.
bool LevelDescription::IsHard(int level) const {
  for (const HardLevel& hard : hardLevels)
    if (hard.levelNumber == level && hard.level) return true;
  return false;
}

std::shared_ptr<Template> LevelDescription::GetHardLevel(int level) const {
  for (const HardLevel& hard : hardLevels)
    if (hard.levelNumber == level) return hard.level.Shared();
  if (hardLevels.empty()) throw std::out_of_range("LevelDescription: no hard levels");
  return hardLevels.back().level.Shared();
}

void LevelDescription::Test() const {
  for (int i = 0; i < 1000; ++i) Log::Info(std::to_string(i) + " >>> " + LevelName(GetLevel(i).get()));
}

std::string LevelName(const Template* level) {
  if (level == nullptr || level->root() == nullptr) return "";
  return level->root()->name();
}

}  // namespace tr
