#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/game_app.h"
#include "platform/core/component.h"

namespace tr::test {

// Logs what the game sees of the input, so that a replay can be compared by its log.
class InputProbe : public Component {
  TR_COMPONENT(InputProbe)
 public:
  void Update() override;
  void OnApplicationPause(bool paused) override;
};

std::vector<std::string> LogTexts(std::size_t since);

// A booted game in a fresh data folder with a driver on it.
class DriverFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Boot(const std::filesystem::path& assets = {});
  nlohmann::json Ask(const std::string& line);
  nlohmann::json Ask(const char* line) { return Ask(std::string(line)); }
  nlohmann::json Ask(const nlohmann::json& command) { return Ask(command.dump()); }

  std::filesystem::path dataDir_;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<Driver> driver_;
};

}  // namespace tr::test
