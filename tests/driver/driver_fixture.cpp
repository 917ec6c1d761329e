/*
 * Turns the input a component sees into log lines, and gives tests a booted game that is asked
 * through a driver, one JSON line at a time. SetUp clears process-wide state and makes a randomly
 * named folder but starts no game; a test has to call Boot before Ask, since Ask uses driver_
 * unchecked.
 */
#include "driver_fixture.h"

#include <random>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/scripted_ads.h"

namespace tr::test {

void InputProbe::Update() {
  const InputState& s = Input::State();
  // The casts drop the fraction, so a pointer at 30.5 is logged as 30.
  std::string at = std::to_string(static_cast<int>(s.pointerPosition.x)) + "," + std::to_string(static_cast<int>(s.pointerPosition.y));
  std::string frame = " at frame " + std::to_string(Time::frameCount());
  if (s.pointerDown) Log::Info("[Probe] down " + at + frame);
  // Leaving out the frame of the press gives that frame a down line alone, even if pointerHeld is
  // already set.
  if (s.pointerHeld && !s.pointerDown) Log::Info("[Probe] held " + at + frame);
  if (s.pointerUp) Log::Info("[Probe] up " + at + frame);
  for (const std::string& key : s.keysDown) Log::Info("[Probe] key " + key + frame);
}

void InputProbe::OnApplicationPause(bool paused) { Log::Info(paused ? "[Probe] paused" : "[Probe] resumed"); }

std::vector<std::string> LogTexts(std::size_t since) {
  std::vector<std::string> texts;
  for (const LogLine& line : Log::Since(since)) texts.push_back(line.text);
  return texts;
}

void DriverFixture::SetUp() {
  TypeRegistry::Instance().RegisterComponent<InputProbe>();
  Log::SetConsoleEnabled(false);
  Input::Reset();
  ScriptedAds::Clear();
  AnalyticsSdk::Clear();
  dataDir_ = std::filesystem::temp_directory_path() / ("twinroad-driver-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dataDir_);
}

void DriverFixture::TearDown() {
  // The driver was built on *app_, so it goes first; the folder is removed once the game is gone.
  driver_.reset();
  app_.reset();
  std::filesystem::remove_all(dataDir_);
}

void DriverFixture::Boot(const std::filesystem::path& assets) {
  AppOptions options;
  options.dataDir = dataDir_ / "data";
  options.assets = assets;
  app_ = std::make_unique<GameApp>(options);
  std::string error;
  // A failed assertion returns from Boot alone and leaves driver_ null.
  ASSERT_TRUE(app_->Boot(&error)) << error;
  driver_ = std::make_unique<Driver>(*app_);
}

nlohmann::json DriverFixture::Ask(const std::string& line) {
  std::string answer = driver_->Handle(line);
  EXPECT_EQ(answer.find('\n'), std::string::npos) << "an answer is one line";
  return nlohmann::json::parse(answer);
}

}  // namespace tr::test
