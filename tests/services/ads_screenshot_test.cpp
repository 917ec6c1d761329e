/*
 * Walks one app through the screens that the services draw over the game and saves a picture of
 * each: consent dialog, banner, interstitial, rewarded advert, rate-us window, review notice and
 * ads debugger. Each picture is written as a PNG, read back and sampled at one or two points for
 * an expected colour. The steps form a single sequence, so each screen has to be closed or left to
 * run out before the next is taken.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/render/png.h"
#include "platform/sdk/scripted_ads.h"
#include "services/privacy_policy.h"
#include "services/rate_us_window.h"
#include "services_fixture.h"
#include "ui/window_controller.h"

namespace tr::test {
namespace {

// The consent dialog, the banner, both full-screen adverts and the rate-us dialog over the
// sandbox road, drawn by the real renderer. The pictures land in the build folder.
class AdsScreenshotTest : public ServicesFixture {
 protected:
  // Set in the constructor because gtest runs it before SetUp; the renderer is needed here, but no
  // window.
  AdsScreenshotTest() { display = AppOptions::Display::Offscreen; }

  std::shared_ptr<Texture> Shot(const std::string& name) {
    const auto folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto file = folder / (name + ".png");
    std::string error;
    EXPECT_TRUE(app->SaveScreenshot(file, &error)) << error;
    // Colours are checked on the file read back from disk, so saving and reading PNGs is covered
    // along with the drawing.
    return Png::Read(file, &error);
  }
  // Colour at a point given as a share of the screen, origin bottom left.
  static glm::vec3 At(const Texture& image, float x, float y) {
    // Shares run from 0 to 1 and map onto the first to the last pixel: on a 540 wide image x = 0.5
    // gives 0.5 * 539, cut to column 269. Rows are stored from the top, so y is flipped and y = 0
    // reads the bottom row. A share outside that range would index beyond the pixels.
    const int px = static_cast<int>(x * static_cast<float>(image.width - 1));
    const int py = static_cast<int>((1.0f - y) * static_cast<float>(image.height - 1));
    const std::uint8_t* p = &image.pixels[static_cast<std::size_t>((py * image.width + px) * 4)];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // Each channel may differ by up to 0.12, about 30 steps of 255, which leaves room for blending
  // and rounding.
  static bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(0.12f))); }
};

TEST_F(AdsScreenshotTest, ConsentBannerAdvertsAndRateUs) {
  std::string error;
  ASSERT_TRUE(app->LoadScene("sandbox", &error)) << error;
  app->engine().CreateGameObject("Windows")->AddComponent<WindowController>();
  AdsNetworkSettings settings = Quick();
  settings.consent = ConsentDialogState::Applies;
  // Long enough for both adverts to be still on screen when their pictures are taken, 30 and 60
  // frames in.
  settings.length = 5.0f;
  StartManager(settings);
  manager->policyPrefab = AssetRef<Template>(AssetDatabase::Load<Template>("templates/services/privacy_policy.json"));
  Frames(3);
  auto* dialog = app->engine().FindObjectOfType<PrivacyPolicy>();
  ASSERT_NE(dialog, nullptr);
  auto consent = Shot("consent");
  ASSERT_TRUE(consent);
  EXPECT_TRUE(Near(At(*consent, 0.5f, 0.6f), {1.0f, 1.0f, 1.0f})) << "the white panel in the middle";

  dialog->OnAccept();
  // Waits for all three formats at once, because the shows further down don't check readiness
  // again.
  ASSERT_TRUE(RunUntil([&] { return AdsSdk::BannerVisible() && AdsSdk::IsInterstitialReady("inter") && manager->IsRewardingReady(); }));
  Frames(2);
  auto banner = Shot("banner");
  EXPECT_TRUE(Near(At(*banner, 0.05f, 0.02f), {1.0f, 1.0f, 1.0f})) << "the white banner strip at the bottom";

  manager->TryShowInterstitial("level_complete");
  Frames(30);
  auto interstitial = Shot("interstitial");
  EXPECT_TRUE(Near(At(*interstitial, 0.2f, 0.45f), {0.20f, 0.42f, 0.86f})) << "the blue card";
  // An interstitial can't be closed before its countdown ends. The rewarded advert below can, at
  // the price of the reward, so it is closed without waiting.
  ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing()->CanClose(); }));
  AdsSdk::CloseShownAdvert();
  Frames(2);

  manager->ShowRewarded([] {}, "revive");
  Frames(60);
  auto rewarded = Shot("rewarded");
  EXPECT_TRUE(Near(At(*rewarded, 0.2f, 0.45f), {0.96f, 0.58f, 0.16f})) << "the orange card";
  AdsSdk::CloseShownAdvert();
  Frames(2);

  GameObject* source = AssetDatabase::Load<Template>("templates/services/rate_us_window.json")->root();
  auto* rateUs = Instantiate(*source)->GetComponent<RateUsWindow>();
  rateUs->OpenRateUs();
  rateUs->SetRating(4);
  // Gives the window time to redraw with the new rating before the picture.
  Frames(2);
  auto rate = Shot("rate_us");
  EXPECT_TRUE(Near(At(*rate, 0.2f, 0.5f), {1.0f, 0.78f, 0.24f})) << "the first star is gold";

  // Submitting five stars leads to the review request, seen both in the log line and in the notice
  // on screen.
  rateUs->SetRating(5);
  rateUs->Submit();
  Frames(3);
  auto review = Shot("review_requested");
  EXPECT_TRUE(Logged("[REDIRECT] To Rating manager "));
  EXPECT_TRUE(Near(At(*review, 0.18f, 0.9f), {0.13f, 0.16f, 0.28f})) << "the review notice at the top";

  Frames(200);  // the notice goes

  AdsSdk::ShowMediationDebugger();
  Frames(2);
  auto debugger = Shot("mediation_debugger");
  EXPECT_TRUE(Near(At(*debugger, 0.2f, 0.2f), {0.96f, 0.97f, 1.0f})) << "the white card over the dark backdrop";
  EXPECT_TRUE(Near(At(*debugger, 0.02f, 0.5f), {0.03f, 0.04f, 0.09f}));
  // The debugger's shown state lives in the static SDK, so it is switched off before the test
  // ends.
  AdsSdk::HideMediationDebugger();
}

}  // namespace
}  // namespace tr::test
