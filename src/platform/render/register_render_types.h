#pragma once

namespace tr {

// The render module's components and assets, the ".png" loader and the built-in meshes; the
// number atlases are made here too (an error line if the font is missing).
void RegisterRenderTypes();

}  // namespace tr
