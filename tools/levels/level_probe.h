#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tr {

class Engine;
class GameObject;
class Level;
class LevelDescription;
class LevelGenerator;

// One thing on a level's road, in road coordinates.
struct RoadThing {
  std::string kind;   // "cube", "spike", "pusher", "changer", "zone", "bonusGate", "helper", "ramp", "bonus"
  std::string name;
  float distance = 0;
  float side = 0;
  float height = 0;
  glm::vec3 position{0};  // world
  glm::vec3 right{1, 0, 0};    // the road's right and forward there
  glm::vec3 forward{0, 0, 1};
  int level = 0;          // a cube's level, a changer's delta, a gate's target level
  glm::vec2 limits{0};    // a zone's side limits
  glm::vec2 footprint{1, 1};  // across and along the road, metres
};

// A level built the way the game builds it, read back in road coordinates: for designers, QA
// and the autoplay bot.
struct LevelReport {
  int raw = 0;
  bool hard = false;
  std::string kind;  // "tutorial", "hand-made", "generated", "hard"
  std::string layout;  // the template's path, or the generator's for a generated level
  std::string name;
  std::vector<std::string> pieces;  // chunk names in order, or the level's road pieces
  int startLevel = 0;
  int maxLevel = 0;
  int targetLevel = 0;  // generated levels only
  std::vector<RoadThing> things;  // in road order
  std::optional<glm::vec3> finishPosition;
  glm::vec3 finishRotation{0};  // Euler degrees
  float roadLength = 0;
  // For the map: every road surface triangle, world space.
  std::vector<glm::vec3> roadTriangles;
  std::vector<glm::vec3> centreLine;
};

// Builds level `raw` (a hard level's key when `hard`) from the catalogue and the generator
// template into `engine` (clearing what the last build left), like the level manager chooses it, runs one frame so that every
// object takes its place and every road is swept, and reads it back. Throws
// std::runtime_error with a one-line reason when the level cannot be built.
class LevelProbe {
 public:
  // The full campaign: the tutorial, the hand-made levels and the hard levels.
  static constexpr const char* CATALOGUE = "levels/campaign.json";
  static constexpr const char* GENERATOR = "templates/level/level_generator.json";

  explicit LevelProbe(Engine& engine, const std::string& catalogue = CATALOGUE);
  LevelReport Build(int raw, bool hard);
  // Removes the last level built, and everything else in the world but the generator.
  void Clear();
  // The size the level manager asks the generator for at raw level `raw`.
  static int GeneratedTarget(int raw);
  // Reads a level that is in the world; `generator` is the one that built it, if any.
  static void Read(Engine& engine, Level& level, const LevelGenerator* generator, LevelReport& report);

 private:
  Level* Choose(int raw, bool hard, LevelReport& report);

  Engine& engine_;
  LevelDescription* catalogue_ = nullptr;
  LevelGenerator* generator_ = nullptr;
};

}  // namespace tr
