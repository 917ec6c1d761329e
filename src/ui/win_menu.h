#pragma once
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/gfx/texture.h"
#include "platform/ui/sprite.h"

namespace tr {

class Button;
class Image;
class RateUsWindow;
class RawImage;
class ResourcePresenter;
class SpriteCapture;
class Text;
class Transform;

// The win screen: the cube reached, the percentage short of the reference, one to three stars
// and their diamonds flying into the counter, the shop offer and the rate-us prompt.
class WinMenu : public Component {
  TR_COMPONENT(WinMenu)

 public:
  static constexpr int DIAMONDS_PER_STARS = 7;

  Ref<SpriteCapture> capture;
  AssetRef<Texture> target;  // made at the first capture when not authored
  Ref<RawImage> box;
  Ref<GameObject> unactiveObject;
  Ref<Text> levelCompletedText;
  Ref<Text> percent;  // its parent is the percentage panel
  AssetRef<Sprite> activeStar;
  std::vector<Ref<Image>> stars;
  std::vector<Ref<Button>> blockedButtons;
  Ref<RateUsWindow> rateUs;
  Ref<ResourcePresenter> diamonds;
  Ref<Image> diamondSample;  // where the diamonds fly to
  Ref<GameObject> shopButton;
  // The shop's one-time win prompt; the shop binds its TriggerWin here.
  EventList shopWinPrompt;

  int startDiamonds = 0;
  int processDiamonds = 0;

  void Describe(FieldVisitor& v) override;

  void InitView(int score, int highscore, int currentLevel);
  void SetButtonsInteraction(bool interactable);

  // 3 when the score reaches the reference, 2 when it is at most 3 below, else 1.
  static int CalculateStars(int score, int maxScore);
  // A whole percentage between 50 and 95 for a progress from 0 to 1, with a little jitter.
  static float GetPercent(float progress);

 private:
  Routine StarRoutine(int count);
  void SpawnDiamonds(Transform& star);
  void DiamondArrived();
  int Balance() const;
};

}  // namespace tr
