/*
 * Defines a material as a loadable asset: a shader name, a transparency flag and three lists of
 * named values. Access by name does the work; access by id and the shortcuts for "_Color" and
 * "_MainTex" lead to it. The lists are public and can also be filled directly, in which case
 * nothing stops duplicate names and lookups use the first match.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/asset.h"
#include "platform/gfx/texture.h"

namespace tr {

class FieldVisitor;

struct MaterialColor {
  std::string name;
  glm::vec4 value{1.0f};
  void Describe(FieldVisitor& v);
};

struct MaterialFloat {
  std::string name;
  float value = 0.0f;
  void Describe(FieldVisitor& v);
};

// Offset and scale sit beside the texture under one name. Their defaults, 0 and 1, equal what the
// getters return when the slot is missing.
struct MaterialTexture {
  std::string name;
  AssetRef<Texture> texture;
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};
  void Describe(FieldVisitor& v);
};

// A shader by name ("cube", "road", "standard", "transparent", "unlit", "sky", ...) and its named
// properties. Renderers share a material until one asks for its own copy.
class Material : public Asset {
  TR_ASSET(Material)
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  // The default passes OnLoaded; an empty name does not.
  std::string shader = "standard";
  // Drawn after the opaque pass, back to front, blended.
  bool transparent = false;
  // The lists are independent, so one name may appear as a colour and as a float at once.
  std::vector<MaterialColor> colors;
  std::vector<MaterialFloat> floats;
  std::vector<MaterialTexture> textures;

  void Describe(FieldVisitor& v) override;
  bool OnLoaded(std::string* error) override;

  bool HasProperty(std::string_view name) const;
  glm::vec4 GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const glm::vec4& value);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  glm::vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const glm::vec2& offset);
  glm::vec2 GetTextureScale(std::string_view name) const;
  void SetTextureScale(std::string_view name, const glm::vec2& scale);

  // The same by property id (Shader::PropertyToID).
  glm::vec4 GetColor(int id) const;
  // Changes the same entry as the call by name. Floats and texture scale have no id form here.
  void SetColor(int id, const glm::vec4& value);
  std::shared_ptr<Texture> GetTexture(int id) const;
  void SetTexture(int id, std::shared_ptr<Texture> texture);
  glm::vec2 GetTextureOffset(int id) const;
  void SetTextureOffset(int id, const glm::vec2& offset);

  // "_Color" and "_MainTex", the usual pair.
  glm::vec4 color() const { return GetColor("_Color"); }
  void SetColor(const glm::vec4& value) { SetColor("_Color", value); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  glm::vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  // May be called before SetMainTexture: the slot is created on demand and keeps this offset when
  // the texture arrives.
  void SetMainTextureOffset(const glm::vec2& offset) { SetTextureOffset("_MainTex", offset); }

  // Null when there is no such slot. The pointer refers into textures, so fetch it again after a
  // call that may add a slot.
  const MaterialTexture* FindTexture(std::string_view name) const;

 private:
  // Unlike FindTexture, this adds the slot when it is missing, so the const getters cannot use it.
  MaterialTexture& TextureSlot(std::string_view name);
};

}  // namespace tr
