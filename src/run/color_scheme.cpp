/*
 * Dresses renderers by stage: number, texture and colour on the material, plus trail looks and
 * speed. Each stage indexes an entry in templates; a theme can replace entries through
 * GetTemplate, but trails, speeds and the texture in ApplySkin come from the scheme's own list.
 * Numbers sit in two textures of four columns, and a holder's flag remembers which one its
 * material has, so a caller that swaps the material must reset that flag. Changing the theme
 * raises onThemeChange, on which listeners redress themselves.
 */
#include "run/color_scheme.h"

#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/trail_renderer.h"

namespace tr {

void ColorScheme::Template::Describe(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "customTexture", customTexture);
  Field(v, "customTrail", customTrail);
  Field(v, "speedMultipler", speedMultipler);
}

ColorScheme::ColorScheme()
    : NUMBERS(Shader::PropertyToID("_TextureNumbers")),
      TEXTURE(Shader::PropertyToID("_MainTex")),
      COLOR(Shader::PropertyToID("_Color")) {}

void ColorScheme::Describe(FieldVisitor& v) {
  Field(v, "templates", templates);
  Field(v, "trailBase", trailBase);
  Field(v, "trailColor", trailColor);
  Field(v, "highlightMaterial", highlightMaterial);
  Field(v, "defaultMaterial", defaultMaterial);
  Field(v, "baseNumbers", baseNumbers);
  Field(v, "bigNumbers", bigNumbers);
  Field(v, "useTextures", useTextures);
}

void ColorTheme::Describe(FieldVisitor& v) { Field(v, "colors", colors); }

// Cells count from 1, left to right and then down: 1 gives (0, 1), 6 gives (0.25, 0.75), and 16
// gives (0.75, 0.25).
glm::vec2 ColorScheme::NumberCell(int s) {
  int k = s - 1;
  int column = k % 4;
  int row = k / 4;
  return {0.25f * static_cast<float>(column), 1.0f - 0.25f * static_cast<float>(row)};
}

void ColorScheme::SetNumbers(Renderer& renderer, int stage, INumberHolder& holder) const {
  Material* material = renderer.material();
  if (!material) return;
  bool big = holder.BigNumber();
  int s = stage;
  // The texture is set only when the flag disagrees with the stage: stage 3 with the flag on puts
  // the base numbers back, while stage 3 with it off just moves the offset.
  if (stage >= 16) {
    if (!big) material->SetTexture(NUMBERS, bigNumbers.Shared());
    // The second texture counts its cells from the start again.
    s = stage - MAX_BASE;
  } else if (big) {
    material->SetTexture(NUMBERS, baseNumbers.Shared());
  }
  holder.SetBigNumber(stage > MAX_BASE);
  material->SetTextureOffset(NUMBERS, NumberCell(s));
}

// The gate before dressing: a missing renderer or entry is only noted, while a renderer without a
// material is logged as an error with its object's name.
bool ColorScheme::CanDress(Renderer* renderer, int stage) const {
  if (!renderer || !HasEntry(stage)) {
    Log::Info("No renderer or color");
    return false;
  }
  if (!renderer->material()) {
    Log::Error("No renderer or color: \"" + renderer->gameObject().name() + "\" has no material");
    return false;
  }
  return true;
}

void ColorScheme::ApplySkin(Renderer* renderer, int stage, INumberHolder& numberHolder) const {
  if (!CanDress(renderer, stage)) return;
  SetNumbers(*renderer, stage, numberHolder);
  Material* material = renderer->material();
  const Template& own = templates[static_cast<std::size_t>(stage)];
  // Null clears a texture left from an earlier stage when textures are off or this entry has none.
  material->SetTexture(TEXTURE, useTextures && own.customTexture ? own.customTexture.Shared() : nullptr);
  material->SetColor(COLOR, GetTemplate(stage).color);
}

const ColorScheme::Template& ColorScheme::GetTemplate(int id) const {
  // A theme may be shorter than the scheme: with 5 colours, id 7 falls through to the scheme's own
  // entry.
  if (theme && id >= 0 && id < static_cast<int>(theme->colors.size())) return theme->colors[static_cast<std::size_t>(id)];
  // at() throws for an id outside the list, so callers check the stage first.
  return templates.at(static_cast<std::size_t>(id));
}

void ColorScheme::ApplyLineColor(TrailRenderer* renderer, int stage) const {
  if (!renderer || !HasEntry(stage)) {
    Log::Info("No renderer or color");
    return;
  }
  // Works on a copy, which is written back below.
  Gradient gradient = renderer->colorGradient;
  std::vector<GradientColorKey> keys(2);
  keys[0].color = GetTemplate(stage).color;
  // Only the colour of the first key is replaced; its time stays. The second key is kept, or is
  // white at time 1 if there was none, and further colour keys are dropped.
  keys[0].time = gradient.colorKeys.empty() ? 0.0f : gradient.colorKeys[0].time;
  if (gradient.colorKeys.size() > 1) {
    keys[1] = gradient.colorKeys[1];
  } else {
    keys[1] = {glm::vec4(1.0f), 1.0f};
  }
  gradient.SetKeys(std::move(keys), gradient.alphaKeys);
  renderer->colorGradient = gradient;
  // Stage 11 alone takes the trailColor material.
  renderer->SetSharedMaterial(stage == 11 ? trailColor.Shared() : trailBase.Shared());
}

bool ColorScheme::HasTrail(int degree, AssetRef<tr::Template>& trail) const {
  if (HasEntry(degree) && templates[static_cast<std::size_t>(degree)].customTrail) {
    trail = templates[static_cast<std::size_t>(degree)].customTrail;
    return true;
  }
  // Cleared, so the caller is not left with a trail from an earlier ask.
  trail = {};
  return false;
}

float ColorScheme::GetSpeed(int index) const {
  return HasEntry(index) ? templates[static_cast<std::size_t>(index)].speedMultipler : 1.0f;
}

void ColorScheme::SetHighlight(Renderer& renderer, bool highlight) const {
  // The offset that picks the number lives on the material, so it is read before the swap and
  // written to the new one; otherwise the cube would show another number.
  glm::vec2 offset = renderer.material() ? renderer.material()->GetTextureOffset(NUMBERS) : glm::vec2(0.0f);
  renderer.SetSharedMaterial(highlight ? highlightMaterial.Shared() : defaultMaterial.Shared());
  if (Material* material = renderer.material()) material->SetTextureOffset(NUMBERS, offset);
}

void ColorScheme::SetTemplate(std::shared_ptr<const ColorTheme> newTheme) {
  // Compared before the move empties newTheme. Setting the same theme object again raises nothing.
  bool changed = newTheme != theme;
  theme = std::move(newTheme);
  // Raised after the theme is stored, since listeners read the new colours at once.
  if (changed) onThemeChange.Invoke();
}

// Uses the main texture slot and no holder, so the texture is set on every call.
void ColorScheme::ApplyNumberStandart(Renderer& renderer, int stage) const {
  Material* material = renderer.material();
  if (!material) return;
  bool big = stage > MAX_BASE;
  material->SetMainTexture(big ? bigNumbers.Shared() : baseNumbers.Shared());
  material->SetMainTextureOffset(NumberCell(big ? stage - MAX_BASE : stage));
}

void ColorScheme::ApplyTransperentColor(Renderer* renderer, int stage) const {
  if (!CanDress(renderer, stage)) return;
  Material* material = renderer->material();
  // The material's present alpha outlasts the change: at 0.4 it stays 0.4 even if the entry's
  // colour is opaque.
  float alpha = material->GetColor(COLOR).a;
  const Template& entry = GetTemplate(stage);
  if (useTextures && entry.customTexture) {
    // White, so that the texture shows in its own colours.
    material->SetColor(COLOR, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
    material->SetMainTexture(entry.customTexture.Shared());
  } else {
    material->SetColor(COLOR, glm::vec4(glm::vec3(entry.color), alpha));
  }
}

}  // namespace tr
