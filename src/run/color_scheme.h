#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/asset.h"
#include "platform/core/event.h"
#include "platform/core/template.h"
#include "platform/gfx/texture.h"
#include "platform/render/material.h"
#include "run/number_holder.h"

namespace tr {

class Renderer;
class TrailRenderer;
class ColorTheme;

// The shared per-level look of a numbered cube: tint, optional picture and special trail,
// forward-speed factor and the number's place in the two number atlases.
class ColorScheme : public Asset {
  TR_ASSET(ColorScheme)

 public:
  struct Template {
    glm::vec4 color{1.0f};
    AssetRef<Texture> customTexture;
    AssetRef<tr::Template> customTrail;
    float speedMultipler = 1.0f;
    void Describe(FieldVisitor& v);
  };

  static constexpr int MAX_BASE = 15;
  const int NUMBERS;
  const int TEXTURE;
  const int COLOR;

  std::vector<Template> templates;
  AssetRef<Material> trailBase;
  AssetRef<Material> trailColor;
  AssetRef<Material> highlightMaterial;
  AssetRef<Material> defaultMaterial;
  AssetRef<Texture> baseNumbers;
  AssetRef<Texture> bigNumbers;
  bool useTextures = false;
  std::shared_ptr<const ColorTheme> theme;  // run-time state: the theme in force
  Action onThemeChange;

  ColorScheme();
  void Describe(FieldVisitor& v) override;

  // Atlas offset of the cell of level s (1..15) within one atlas.
  static glm::vec2 NumberCell(int s);

  void ApplySkin(Renderer* renderer, int stage, INumberHolder& numberHolder) const;
  void SetNumbers(Renderer& renderer, int stage, INumberHolder& holder) const;
  void ApplyLineColor(TrailRenderer* renderer, int stage) const;
  bool HasTrail(int degree, AssetRef<tr::Template>& trail) const;
  float GetSpeed(int index) const;
  const Template& GetTemplate(int id) const;
  void SetHighlight(Renderer& renderer, bool highlight) const;
  void SetTemplate(std::shared_ptr<const ColorTheme> newTheme);
  void ApplyNumberStandart(Renderer& renderer, int stage) const;
  void ApplyTransperentColor(Renderer* renderer, int stage) const;

 private:
  bool HasEntry(int stage) const { return stage >= 0 && stage < static_cast<int>(templates.size()); }
  // The guard of every dressing operation: logs and refuses what cannot be dressed.
  bool CanDress(Renderer* renderer, int stage) const;
};

// A colour theme bought in the shop: its colours override the scheme's tints level by level.
class ColorTheme : public Asset {
  TR_ASSET(ColorTheme)

 public:
  std::vector<ColorScheme::Template> colors;
  void Describe(FieldVisitor& v) override;
};

}  // namespace tr
