/*
 * Keeps a material's properties in three lists that are searched by name from the front. Setters
 * overwrite the first entry of that name or append a new one, while getters return a default for a
 * missing name and add nothing. The overloads that take an id turn it into a name through Shader
 * and then follow the same path.
 */
#include "platform/render/material.h"

#include <algorithm>

#include "platform/core/field_visitor.h"
#include "platform/render/shader.h"

namespace tr {

void MaterialColor::Describe(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "value", value);
}

void MaterialFloat::Describe(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "value", value);
}

void MaterialTexture::Describe(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "texture", texture);
  Field(v, "offset", offset);
  Field(v, "scale", scale);
}

void Material::Describe(FieldVisitor& v) {
  Field(v, "shader", shader);
  Field(v, "transparent", transparent);
  Field(v, "colors", colors);
  Field(v, "floats", floats);
  Field(v, "textures", textures);
}

// An empty shader name fails the load. The error string is optional, so the return value alone
// must tell the caller.
bool Material::OnLoaded(std::string* error) {
  if (!shader.empty()) return true;
  if (error) *error = "material has no shader";
  return false;
}

namespace {
// Returns a pointer into the list, const when the list is const, or null when the name is absent.
// Appending to the list may move its entries, so the pointer must not be kept across an append.
template <class List>
auto* FindByName(List& list, std::string_view name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
  return it == list.end() ? nullptr : &*it;
}
}  // namespace

// True for a match in any of the three lists, without telling which. A name held only as a float
// gives true here, yet GetColor still returns white for it.
bool Material::HasProperty(std::string_view name) const {
  return FindByName(colors, name) || FindByName(floats, name) || FindByName(textures, name);
}

// A missing colour reads as white, the same as a stored white.
glm::vec4 Material::GetColor(std::string_view name) const {
  const MaterialColor* c = FindByName(colors, name);
  return c ? c->value : glm::vec4(1.0f);
}

void Material::SetColor(std::string_view name, const glm::vec4& value) {
  if (MaterialColor* c = FindByName(colors, name)) {
    c->value = value;
    return;
  }
  colors.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name) const {
  const MaterialFloat* f = FindByName(floats, name);
  return f ? f->value : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
  if (MaterialFloat* f = FindByName(floats, name)) {
    f->value = value;
    return;
  }
  floats.push_back({std::string(name), value});
}

const MaterialTexture* Material::FindTexture(std::string_view name) const { return FindByName(textures, name); }

// Finds the slot or appends one with no texture, offset 0 and scale 1. This lets offset and scale
// be set before the texture. The reference holds until the next append to textures, so callers use
// it at once.
MaterialTexture& Material::TextureSlot(std::string_view name) {
  if (MaterialTexture* t = FindByName(textures, name)) return *t;
  textures.push_back(MaterialTexture{std::string(name), {}, glm::vec2(0.0f), glm::vec2(1.0f)});
  return textures.back();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const MaterialTexture* t = FindTexture(name);
  return t ? t->texture.Shared() : nullptr;
}

// Replaces the reference alone, so the slot's offset and scale survive a change of texture.
// Passing null keeps the slot, and HasProperty stays true for the name.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  TextureSlot(name).texture = AssetRef<Texture>(std::move(texture));
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
  const MaterialTexture* t = FindTexture(name);
  return t ? t->offset : glm::vec2(0.0f);
}

// Setting an offset on an unknown name creates its slot, so HasProperty then reports the name
// although no texture was given.
void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) { TextureSlot(name).offset = offset; }

glm::vec2 Material::GetTextureScale(std::string_view name) const {
  const MaterialTexture* t = FindTexture(name);
  return t ? t->scale : glm::vec2(1.0f);
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) { TextureSlot(name).scale = scale; }

glm::vec4 Material::GetColor(int id) const { return GetColor(Shader::PropertyName(id)); }
void Material::SetColor(int id, const glm::vec4& value) { SetColor(Shader::PropertyName(id), value); }
std::shared_ptr<Texture> Material::GetTexture(int id) const { return GetTexture(Shader::PropertyName(id)); }
void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
  SetTexture(Shader::PropertyName(id), std::move(texture));
}
glm::vec2 Material::GetTextureOffset(int id) const { return GetTextureOffset(Shader::PropertyName(id)); }
void Material::SetTextureOffset(int id, const glm::vec2& offset) { SetTextureOffset(Shader::PropertyName(id), offset); }

}  // namespace tr
