/*
 * Sets up a texture that cameras draw into and, for one described by an asset, names the fields
 * the asset may set and refuses sizes or formats the renderer can't use.
 */
#include "platform/render/render_texture.h"

#include "platform/core/field_visitor.h"

namespace tr {

RenderTexture::RenderTexture() : RenderTexture(256, 256) {}

RenderTexture::RenderTexture(int w, int h) {
  width = w;
  height = h;
  isRenderTarget = true;
  wrap = TextureWrap::Clamp;
}

void RenderTexture::Describe(FieldVisitor& v) {
  Field(v, "width", width);
  Field(v, "height", height);
  Field(v, "format", format);
}

// Sides of 1 and 4096 pass, 0 and 4097 fail. error may be null; then only the false result reports
// it.
bool RenderTexture::OnLoaded(std::string* error) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    if (error) *error = "a render texture is 1 to " + std::to_string(kMaxSize) + " pixels on each side";
    return false;
  }
  if (format != "ARGB32") {
    if (error) *error = "unknown render texture format \"" + format + "\" (the renderer draws into ARGB32)";
    return false;
  }
  return true;
}

}  // namespace tr
