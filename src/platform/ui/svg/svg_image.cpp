#include "platform/ui/svg/svg_image.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace tr {

namespace {

constexpr int kMaxSide = 4096;

std::string TakeMessage(GError* error) {
  std::string message = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

// Cairo keeps premultiplied native-endian ARGB; textures are straight RGBA.
void CopyPixels(cairo_surface_t* surface, Texture& texture) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < texture.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < texture.width; ++x) {
      std::uint32_t argb = row[x];
      unsigned a = argb >> 24;
      auto channel = [&](int shift) {
        unsigned c = (argb >> shift) & 0xffu;
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255u + a / 2) / a));
      };
      texture.SetPixel(x, y, channel(16), channel(8), channel(0), static_cast<std::uint8_t>(a));
    }
  }
}

}  // namespace

std::shared_ptr<Texture> SvgImage::RasterizeData(std::string_view svg, float scale, std::string* error) {
  auto fail = [&](const std::string& reason) -> std::shared_ptr<Texture> {
    if (error) *error = reason;
    return nullptr;
  };
  GError* gerror = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  if (!handle) return fail("not an SVG picture: " + TakeMessage(gerror));

  gdouble width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
    RsvgRectangle ink{}, logical{};
    rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr);
    width = logical.width;
    height = logical.height;
  }
  int w = static_cast<int>(std::ceil(width * scale));
  int h = static_cast<int>(std::ceil(height * scale));
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    g_object_unref(handle);
    return fail("the SVG picture needs a width and height (and at most " + std::to_string(kMaxSide) +
                " pixels a side at this scale)");
  }

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, width * scale, height * scale};
  bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  std::shared_ptr<Texture> texture;
  if (drawn) {
    texture = std::make_shared<Texture>(w, h);
    CopyPixels(surface, *texture);
    texture->wrap = TextureWrap::Clamp;
    texture->MarkChanged();
  }
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  if (!drawn) return fail("the SVG picture could not be drawn: " + TakeMessage(gerror));
  return texture;
}

std::shared_ptr<Texture> SvgImage::Rasterize(const std::filesystem::path& file, float scale, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return nullptr;
  }
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return RasterizeData(data, scale, error);
}

}  // namespace tr
