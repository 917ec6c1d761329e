/*
 * Parses SVG data with librsvg, draws it through cairo and copies the result into a texture. Both
 * entry points use Open to parse and size the picture and NewTexture to set the texture's
 * dimensions. RasterizeData then draws at once, while RasterizeLater leaves Draw to the texture's
 * pixel source, so bad data is reported early and the drawing cost comes later.
 */
#include "platform/ui/svg/svg_image.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "platform/core/log.h"

namespace tr {

namespace {

constexpr int kMaxSide = 4096;

// Takes ownership of the error and frees it, so it must not be used afterwards. Null is accepted.
std::string TakeMessage(GError* error) {
  std::string message = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

// Cairo keeps premultiplied native-endian ARGB; textures are straight RGBA.
void CopyPixels(cairo_surface_t* surface, Texture& texture) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows are stepped by cairo's stride, which may be larger than the width times four.
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < texture.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < texture.width; ++x) {
      std::uint32_t argb = row[x];
      unsigned a = argb >> 24;
      auto channel = [&](int shift) {
        unsigned c = (argb >> shift) & 0xffu;
        // Undoes the premultiplication with rounding: 64 at alpha 128 becomes (16320 + 64) / 128 =
        // 128. Alpha zero would divide by zero, and the cap keeps the value within a byte.
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255u + a / 2) / a));
      };
      texture.SetPixel(x, y, channel(16), channel(8), channel(0), static_cast<std::uint8_t>(a));
    }
  }
}

// A parsed picture and the texture size it takes at a scale.
struct Picture {
  // Shared so that a copy of the picture held by a deferred draw keeps the handle alive.
  std::shared_ptr<RsvgHandle> handle;
  double width = 0, height = 0;  // SVG units
  int pixelsWide = 0, pixelsHigh = 0;
};

std::optional<Picture> Open(std::string_view svg, float scale, std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<Picture> {
    if (error) *error = reason;
    return std::nullopt;
  };
  GError* gerror = nullptr;
  RsvgHandle* raw = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  if (!raw) return fail("not an SVG picture: " + TakeMessage(gerror));
  Picture picture;
  picture.handle.reset(raw, [](RsvgHandle* h) { g_object_unref(h); });
  if (!rsvg_handle_get_intrinsic_size_in_pixels(raw, &picture.width, &picture.height)) {
    // A picture without a size in pixels is measured by the logical rectangle of the whole
    // document instead.
    RsvgRectangle ink{}, logical{};
    rsvg_handle_get_geometry_for_element(raw, nullptr, &ink, &logical, nullptr);
    picture.width = logical.width;
    picture.height = logical.height;
  }
  // Rounded up so that a fraction of a pixel is not cut off: 10.2 units at scale 2 make 21 pixels.
  picture.pixelsWide = static_cast<int>(std::ceil(picture.width * scale));
  picture.pixelsHigh = static_cast<int>(std::ceil(picture.height * scale));
  if (picture.pixelsWide <= 0 || picture.pixelsHigh <= 0 || picture.pixelsWide > kMaxSide || picture.pixelsHigh > kMaxSide)
    return fail("the SVG picture needs a width and height (and at most " + std::to_string(kMaxSide) +
                " pixels a side at this scale)");
  return picture;
}

// Renders the picture into `texture` at its size; false with the reason if librsvg cannot.
bool Draw(const Picture& picture, float scale, Texture& texture, std::string* error) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.pixelsWide, picture.pixelsHigh);
  cairo_t* cr = cairo_create(surface);
  // The viewport keeps the unrounded size, so the drawing is not stretched to fill the last
  // partial pixel.
  RsvgRectangle viewport{0, 0, picture.width * scale, picture.height * scale};
  GError* gerror = nullptr;
  bool drawn = rsvg_handle_render_document(picture.handle.get(), cr, &viewport, &gerror);
  cairo_destroy(cr);
  // Cairo requires a flush before the surface's memory is read directly.
  cairo_surface_flush(surface);
  if (drawn) {
    // Sizing comes first because CopyPixels loops over the texture's own width and height.
    texture.Resize(picture.pixelsWide, picture.pixelsHigh);
    CopyPixels(surface, texture);
    texture.MarkChanged();
  } else if (error) {
    *error = "the SVG picture could not be drawn: " + TakeMessage(gerror);
  } else {
    // The message is not wanted, but the error still has to be freed.
    TakeMessage(gerror);
  }
  cairo_surface_destroy(surface);
  return drawn;
}

// Only the dimensions are set here, which lets a deferred picture take part in layout before it
// has pixels.
std::shared_ptr<Texture> NewTexture(const Picture& picture) {
  auto texture = std::make_shared<Texture>();
  texture->width = picture.pixelsWide;
  texture->height = picture.pixelsHigh;
  texture->wrap = TextureWrap::Clamp;
  return texture;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return std::nullopt;
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::shared_ptr<Texture> SvgImage::RasterizeData(std::string_view svg, float scale, std::string* error) {
  auto picture = Open(svg, scale, error);
  if (!picture) return nullptr;
  auto texture = NewTexture(*picture);
  if (!Draw(*picture, scale, *texture, error)) return nullptr;
  return texture;
}

std::shared_ptr<Texture> SvgImage::RasterizeLater(const std::filesystem::path& file, float scale, std::string* error) {
  auto data = ReadFile(file, error);
  if (!data) return nullptr;
  auto picture = Open(*data, scale, error);
  if (!picture) return nullptr;
  auto texture = NewTexture(*picture);
  std::string name = file.string();
  // Everything is captured by value, since the callback may run long after this function's locals
  // are gone.
  texture->SetPixelSource([picture = *picture, scale, name](Texture& t) {
    std::string why;
    // The caller has already returned by now, so a failure can only be logged.
    if (!Draw(picture, scale, t, &why)) Log::Error("[UI] " + name + ": " + why);
  });
  return texture;
}

}  // namespace tr
