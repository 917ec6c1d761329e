#pragma once
#include <functional>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/ui/sprite.h"

namespace tr {

class Button;
class Image;
class Text;

// A cell of the levels menu: the level's number, its stars and the lock of the next level.
class LevelView : public Component {
  TR_COMPONENT(LevelView)

 public:
  Ref<Text> levelText;
  AssetRef<Sprite> activeStar;
  std::vector<Ref<Image>> stars;
  Ref<Button> button;
  Ref<GameObject> locked;

  void Describe(FieldVisitor& v) override;

  virtual void Init(int level);
  void Init(int level, int score, int maxScore);
  void SetStars(int score, int maxScore);
  void AddListener(std::function<void()> action);
  // The cell of the next level, not opened yet.
  void InitNext();
};

// A hard level's cell: no number, and the advert lock while it is locked.
class HardLevelView : public LevelView {
  TR_COMPONENT(HardLevelView)

 public:
  Ref<Image> adLock;

  void Describe(FieldVisitor& v) override;

  void Init(int level) override;
  void SetLocked(bool isLocked);
};

}  // namespace tr
