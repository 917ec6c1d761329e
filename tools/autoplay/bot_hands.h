#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace tr {

class Driver;
class DriverInput;
class GameApp;

// How the bot's finger and keys reach the game, and how it lets the game run: straight into the
// engine's input queue, or as the automation driver's own commands.
class BotHands {
 public:
  enum class Phase { Down, Move, Up };
  virtual ~BotHands() = default;
  // Reaches the game when the next frame polls input.
  virtual void Pointer(Phase phase, glm::vec2 at) = 0;
  // Down in the next frame, up in the one after.
  virtual void Key(const std::string& key) = 0;
  virtual void Step(int frames) = 0;

  // Down, a frame, up, a frame.
  void Tap(glm::vec2 at);
};

// Queues input for the engine's next frames, as the driver's input backend does.
class EngineHands final : public BotHands {
 public:
  // `beginsInputFrame` false when another input system of the engine starts each input frame.
  explicit EngineHands(GameApp& app, bool beginsInputFrame = true);
  void Pointer(Phase phase, glm::vec2 at) override;
  void Key(const std::string& key) override;
  void Step(int frames) override;

 private:
  GameApp& app_;
  DriverInput* input_;
};

// Sends every input and every step as a line of the automation driver; a refused line throws.
class DriverHands final : public BotHands {
 public:
  explicit DriverHands(Driver& driver) : driver_(driver) {}
  void Pointer(Phase phase, glm::vec2 at) override;
  void Key(const std::string& key) override;
  void Step(int frames) override;

 private:
  void Send(const std::string& line);
  Driver& driver_;
};

}  // namespace tr
