#pragma once
#include <string>

#include "platform/gfx/texture.h"
#include "platform/gfx/ui_draw_list.h"

namespace tr::test {

// Draws a UI draw list the way the renderer does (nearest texel, alpha blending) into an image,
// so that tests can look at what a player would see without a GPU.
void Rasterize(const UiDrawList& list, Texture& target);
void Fill(Texture& target, glm::vec4 color);
// The colour at a pixel given from the bottom left (the pointer's convention), 0..1.
glm::vec4 PixelAt(const Texture& image, glm::vec2 bottomLeft);
bool WritePng(const Texture& image, const std::string& path);

}  // namespace tr::test
