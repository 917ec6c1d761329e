/*
 * Places the menu screens one after another on phone-sized and desktop-sized displays and checks
 * that their named parts lie inside the safe area. The suite runs once per Phone value: the test
 * sets the screen size and safe area, switches hidden parts on, lets frames run and then compares
 * screen rectangles. A screen is destroyed before the next one is placed.
 */
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "screens_fixture.h"
#include "ui/service_menu.h"

namespace tr::test {
namespace {

struct Phone {
  const char* name;
  glm::vec2 size;
  glm::vec4 safe;  // x, y, width, height in pixels
};

// Every screen of the menus fits the safe area of the phones we ship to and of the desktop
// window, with nothing cut off.
class MenusLayoutTest : public ScreensFixture, public ::testing::WithParamInterface<Phone> {
 protected:
  void CheckInside(GameObject& root, const std::vector<std::string>& parts) {
    const Phone& phone = GetParam();
    // Turns x, y, width, height into two corners, widened by a pixel on each side to absorb
    // rounding. For the 1080x2400 phone, y runs from 60 - 1 = 59 to 60 + 2250 + 1 = 2311.
    tr::Rect safe{{phone.safe.x - 1.0f, phone.safe.y - 1.0f},
                  {phone.safe.x + phone.safe.z + 1.0f, phone.safe.y + phone.safe.w + 1.0f}};
    for (const std::string& part : parts) {
      Transform* found = root.transform().Find(part);
      // Leaves this helper alone; the caller goes on to the next screen.
      ASSERT_NE(found, nullptr) << part;
      const tr::Rect& r = found->gameObject().GetComponent<RectTransform>()->screenRect();
      EXPECT_TRUE(safe.Contains(r.min) && safe.Contains(r.max)) << phone.name << ": " << root.name() << "/" << part;
    }
  }
};

TEST_P(MenusLayoutTest, ScreensStayInsideTheSafeArea) {
  const Phone& phone = GetParam();
  // Replaces the 1080 x 1920 values set by the fixture's constructor, before a screen is placed.
  Input::SetScreenSize(phone.size);
  Input::State().safeArea = phone.safe;
  std::ofstream(folder / "developer.txt") << "";

  struct Screen {
    const char* path;
    std::vector<std::string> parts;
  };
  const std::vector<Screen> screens = {
      {"templates/menus/win_menu.json",
       {"Panel", "Panel/NextButton", "Panel/ReplayButton", "Safe/DiamondsCounter", "Safe/ShopButton"}},
      {"templates/menus/loose_panel.json", {"Panel", "Panel/ContinueButton", "Restart"}},
      {"templates/menus/levels_menu.json", {"Panel", "Panel/CloseButton", "Panel/ScrollView", "AdWarning/Card"}},
      {"templates/menus/hard_level_dialog.json", {"Panel", "Panel/UnlockButton", "SkipButton"}},
      {"templates/menus/service_menu.json", {"Safe/HiddenButton", "DevPanel/Card", "DevPanel/Card/CloseButton"}},
  };
  for (const Screen& screen : screens) {
    GameObject* root = Place(screen.path);
    ASSERT_NE(root, nullptr);
    root->SetActive(true);
    // Switches on direct children; the shop button sits one level deeper and is handled next.
    for (Transform* child : root->transform().children()) child->gameObject().SetActive(true);
    if (Transform* shop = root->transform().Find("Safe/ShopButton")) shop->gameObject().SetActive(true);
    Frames(2);
    CheckInside(*root, screen.parts);
    Destroy(root);
    // Lets the deferred destroy go through before the next screen is placed.
    Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, MenusLayoutTest,
                         ::testing::Values(Phone{"720x1280", {720, 1280}, {0, 0, 720, 1280}},
                                           Phone{"1080x1920", {1080, 1920}, {0, 0, 1080, 1920}},
                                           Phone{"1080x2400 notch", {1080, 2400}, {0, 60, 1080, 2250}},
                                           Phone{"1440x3120 notch", {1440, 3120}, {0, 80, 1440, 2900}},
                                           Phone{"desktop 540x960", {540, 960}, {0, 0, 540, 960}}),
                         [](const ::testing::TestParamInfo<Phone>& param) {
                           // Test names may hold letters, digits and underscores, so "1080x2400
                           // notch" becomes "1080x2400_notch".
                           std::string name = param.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace tr::test
