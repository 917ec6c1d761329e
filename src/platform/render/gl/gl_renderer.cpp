/*
 * Turns camera views and UI quads into OpenGL draw calls, keeping GPU copies of meshes, textures
 * and render targets in maps keyed by the asset's address. Create must succeed first, with a
 * context current; a frame then runs BeginFrame, DrawView for each view, DrawUi, and after that
 * PresentTo or ReadScreen. DrawView fills the single shadow map, then draws opaque items, sky and
 * transparent items into the view's target. Uploads happen lazily while drawing: MeshFor and
 * TextureFor compare a weak owner and a version with the asset and refill what changed. GL state
 * such as the bound framebuffer and the depth mask carries over between methods, so the order of
 * calls matters.
 */
#include "platform/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"

namespace tr {

// The GPU copy of one mesh. The weak owner does not keep the mesh alive, and it tells a live mesh
// from a dead one whose address has been reused as the map key.
struct GlRenderer::GpuMesh {
  std::weak_ptr<Mesh> owner;
  std::uint32_t version = 0;
  unsigned vao = 0, vbo = 0, ibo = 0;
  int count = 0;
  glm::vec3 center{0.0f};
  float radius = 0.0f;  // bounding sphere in mesh space
  // Needs the GL context to be current. Names still at 0 are fine here, because glDelete calls
  // ignore 0.
  ~GpuMesh() {
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
  }
};

struct GlRenderer::GpuTexture {
  std::weak_ptr<Texture> owner;
  std::uint32_t version = 0;
  unsigned id = 0;
  ~GpuTexture() { glDeleteTextures(1, &id); }
};

// An offscreen framebuffer with its colour texture and depth buffer. The owner stays empty for
// screen_, which is held outside targets_ and so is not swept by ForgetExpired. A size of 0 means
// that no storage has been made yet.
struct GlRenderer::RenderTarget {
  std::weak_ptr<Texture> owner;
  glm::ivec2 size{0};
  unsigned fbo = 0, color = 0, depth = 0;
  ~RenderTarget() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
  }
};

namespace {
constexpr int kShadowSize = 2048;
// The texture unit of the shadow map, and also the limit for material textures: BindMaterial hands
// out units 0 to 6 only.
constexpr int kShadowUnit = 7;
// Half the width of the square area the shadow map covers, in world units. 44 units over 2048
// texels give about 46 texels per unit, so a larger radius reaches further but makes shadows
// coarser.
constexpr float kShadowRadius = 22.0f;

constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";
// The shadow framebuffer has no colour attachment, so this output goes nowhere; only the depth is
// kept.
constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
// Positions arrive in pixels with y growing downwards and are mapped to clip space with y growing
// upwards. On a 540 by 960 screen, (270, 0) becomes (0, 1), the middle of the top edge.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMask;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMask;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMask = aMask;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
// With the mask on, the texture gives only its alpha and the colour comes from the vertex;
// otherwise the two are multiplied.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMask;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  // UI coordinates run from the image's top; GL textures from its bottom.
  vec4 t = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  fragColor = vMask > 0.5 ? vec4(vColor.rgb, vColor.a * t.a) : vColor * t;
}
)";

unsigned MakeSolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  unsigned id = 0;
  std::uint8_t pixel[4] = {r, g, b, a};
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // The default minifying filter expects mipmaps, and a texture without them would be incomplete,
  // so a filter that reads only level 0 is set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

// Reverses the row order of an RGBA image, for uploads and for read-backs. The buffer must hold
// width * height * 4 bytes; with 3 rows, output rows 0, 1, 2 come from input rows 2, 1, 0.
std::vector<std::uint8_t> FlipRows(const std::vector<std::uint8_t>& pixels, int width, int height) {
  std::vector<std::uint8_t> flipped(pixels.size());
  auto row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(flipped.data() + static_cast<std::size_t>(y) * row,
                pixels.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  return flipped;
}

// The longest of the three transformed axes. A scale of (1, 3, 2) gives 3, which grows a bounding
// sphere enough to cover the mesh under uneven scaling.
float MaxScale(const glm::mat4& model) {
  return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
}

// Frustum planes (inward) of a view-projection matrix.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProj) {
  // glm stores columns, and the planes are sums and differences of rows, so transposing lets m[i]
  // stand for row i. The last pair assumes clip depth from -w to w, which the projection in use
  // must match.
  glm::mat4 m = glm::transpose(viewProj);
  std::array<glm::vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  // Scaling each normal to length 1 makes the dot product in SphereVisible a true distance that
  // can be compared with a radius.
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre 3 units
// behind is culled and one 1 unit behind is kept. A sphere near a frustum corner may pass although
// it is out of view, which costs a draw but loses nothing.
bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& center, float radius) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
  return true;
}

// An index past the vertices would make the GPU read outside the buffer. An empty mesh passes and
// simply draws nothing.
bool MeshIsValid(const MeshData& data) {
  for (std::uint32_t index : data.triangles)
    if (index >= data.vertices.size()) return false;
  return data.triangles.size() % 3 == 0;
}
}  // namespace

GlRenderer::GlRenderer(std::string shaderDirectory) : shaderDirectory_(std::move(shaderDirectory)) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(glm::ivec2 screenSize, std::string shaderDirectory, std::string* error) {
  // Epoxy reports the version as major * 10 + minor, so 33 means 3.3.
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique. It makes no GL calls; those wait
  // for Init, which can report failure.
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(shaderDirectory)));
  renderer->screenSize_ = glm::max(screenSize, glm::ivec2(1));
  if (!renderer->Init(error)) return nullptr;
  return renderer;
}

// The context must still be current, since the caches release their GL objects here. After a
// failed Init some names are still 0, and deleting those does nothing.
GlRenderer::~GlRenderer() {
  meshes_.clear();
  textures_.clear();
  targets_.clear();
  screen_.reset();
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowDepth_);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &clear_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
}

bool GlRenderer::Init(std::string* error) {
  shadowProgram_ = std::make_unique<GlProgram>();
  uiProgram_ = std::make_unique<GlProgram>();
  std::string reason;
  if (!shadowProgram_->Build(kShadowVertex, kShadowFragment, &reason) || !uiProgram_->Build(kUiVertex, kUiFragment, &reason)) {
    if (error) *error = "built-in shader failed: " + reason;
    return false;
  }
  white_ = MakeSolidTexture(255, 255, 255, 255);
  clear_ = MakeSolidTexture(0, 0, 0, 0);
  // A core profile refuses to draw without a vertex array bound, even when the shader reads no
  // attributes, as with the sky triangle.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // Nine floats per UI vertex: position at 0, uv at 2, colour at 4, mask at 8. The locations in
  // kUiVertex and the order of values in DrawUi's corner must change together with this layout.
  constexpr int stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  glBindVertexArray(0);

  glGenTextures(1, &shadowDepth_);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a depth comparison instead of the stored depth, so shaders have
  // to read this through a shadow sampler. Linear filtering then blends neighbouring comparison
  // results, which softens the edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
  // GLES 3.0 has no glDrawBuffer; a colour-less FBO is complete with draw buffers set to none.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  screen_ = std::make_unique<RenderTarget>();
  MakeTarget(*screen_, screenSize_);
  // Checks the screen target, because MakeTarget leaves its framebuffer bound.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the screen framebuffer is incomplete";
    return false;
  }
  return true;
}

// A minimised window may report 0, so each side is held at 1 or more. The storage is replaced, and
// the old picture is lost until the next draw.
void GlRenderer::SetScreenSize(glm::ivec2 size) {
  size = glm::max(size, glm::ivec2(1));
  if (size == screenSize_) return;
  screenSize_ = size;
  MakeTarget(*screen_, size);
}

// Creates the GL objects on first use and later only gives the same names new storage, so a colour
// texture id stays valid across a resize. It leaves the target's framebuffer bound, which Init
// relies on.
void GlRenderer::MakeTarget(RenderTarget& target, glm::ivec2 size) {
  if (!target.fbo) {
    glGenFramebuffers(1, &target.fbo);
    glGenTextures(1, &target.color);
    glGenRenderbuffers(1, &target.depth);
  }
  target.size = size;
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
}

// Finds or makes the framebuffer for a view; a null texture means the screen.
GlRenderer::RenderTarget* GlRenderer::TargetFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) return screen_.get();
  glm::ivec2 size(std::max(texture->width, 1), std::max(texture->height, 1));
  auto& slot = targets_[texture.get()];
  // A new texture can be allocated at the address of a dead one, so a matching key is not enough:
  // the owner must be this very texture.
  if (!slot || slot->owner.lock() != texture) {
    slot = std::make_unique<RenderTarget>();
    slot->owner = texture;
  }
  // A fresh target has size 0 while the wanted size is at least 1 by 1, so this builds new targets
  // as well as resized ones.
  if (slot->size != size) MakeTarget(*slot, size);
  return slot.get();
}

void GlRenderer::BeginFrame() {
  // Sweeps the caches on frames 120, 240 and so on, so GPU memory of a released asset can linger
  // for up to that many frames.
  if (++frame_ % 120 == 0) ForgetExpired();
  glBindFramebuffer(GL_FRAMEBUFFER, screen_->fbo);
  glViewport(0, 0, screenSize_.x, screenSize_.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::ForgetExpired() {
  std::erase_if(meshes_, [](const auto& e) { return e.second->owner.expired(); });
  std::erase_if(textures_, [](const auto& e) { return e.second->owner.expired(); });
  std::erase_if(targets_, [](const auto& e) { return e.second->owner.expired(); });
}

// Returns the up-to-date GPU copy of a mesh, uploading it if it is new or its version has moved
// on. Null means the indices are invalid and the caller must skip the item; the error is logged
// once per path.
GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  auto& slot = meshes_[mesh.get()];
  if (slot && slot->owner.lock() == mesh && slot->version == mesh->version()) return slot.get();
  const MeshData& data = mesh->data;
  if (!MeshIsValid(data)) {
    if (reported_.insert("mesh:" + mesh->path()).second)
      Log::Error("[Render] mesh \"" + mesh->path() + "\" has triangle indices outside its vertices; skipped");
    return nullptr;
  }
  if (!slot || slot->owner.lock() != mesh) {
    slot = std::make_unique<GpuMesh>();
    slot->owner = mesh;
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    // The vertex array records the attribute layout and the index buffer binding, so it must be
    // bound before both are set.
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    constexpr int stride = 12 * sizeof(float);
    // Position, normal, uv and colour, starting at floats 0, 3, 6 and 8 of a 12-float vertex. The
    // order must match the insert below and the attribute locations in the shaders.
    const int sizes[4] = {3, 3, 2, 4};
    int offset = 0;
    for (unsigned i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
      offset += sizes[i];
    }
  }
  std::vector<float>& vertices = vertices_;
  vertices.clear();
  vertices.reserve(data.vertices.size() * 12);
  for (std::size_t i = 0; i < data.vertices.size(); ++i) {
    // Attribute arrays may be shorter than the vertex list; the gaps get an upward normal, a zero
    // uv and white.
    glm::vec3 n = i < data.normals.size() ? data.normals[i] : glm::vec3(0, 1, 0);
    glm::vec2 uv = i < data.uvs.size() ? data.uvs[i] : glm::vec2(0);
    glm::vec4 c = i < data.colors.size() ? data.colors[i] : glm::vec4(1);
    const glm::vec3& p = data.vertices[i];
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  // Binding an index buffer changes whichever vertex array is bound, so this mesh's own must be
  // bound first or another mesh would lose its indices.
  glBindVertexArray(slot->vao);
  glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.triangles.size() * sizeof(std::uint32_t)),
               data.triangles.data(), GL_DYNAMIC_DRAW);
  slot->count = static_cast<int>(data.triangles.size());
  slot->version = mesh->version();
  glm::vec3 low(0.0f), high(0.0f);
  // Starting from the first vertex keeps the origin out of the box for a mesh modelled away from
  // it; an empty mesh gets a zero sphere.
  if (!data.vertices.empty()) low = high = data.vertices[0];
  for (const glm::vec3& p : data.vertices) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The sphere wraps the bounding box. Corners (-1, 0, -1) and (1, 2, 1) give centre (0, 1, 0) and
  // radius about 1.73.
  slot->center = 0.5f * (low + high);
  slot->radius = 0.5f * glm::length(high - low);
  return slot.get();
}

// Returns a GL texture name, uploading when the texture is new or changed. 0 means either no
// texture or one with bad pixels, so callers that treat these differently must check the pointer
// themselves.
unsigned GlRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) return 0;
  if (texture->isRenderTarget) {
    auto it = targets_.find(texture.get());
    // A render texture that no view has drawn to yet shows as fully transparent.
    return it != targets_.end() && it->second->owner.lock() == texture ? it->second->color : clear_;
  }
  auto& slot = textures_[texture.get()];
  if (slot && slot->owner.lock() == texture && slot->version == texture->version()) return slot->id;
  texture->EnsurePixels();
  // Four bytes per pixel, so a 4 by 2 image needs 32. Checking this first keeps FlipRows and
  // glTexImage2D from reading past the buffer.
  std::size_t expected = static_cast<std::size_t>(std::max(texture->width, 0)) * static_cast<std::size_t>(std::max(texture->height, 0)) * 4;
  if (expected == 0 || texture->pixels.size() != expected) {
    if (reported_.insert("texture:" + texture->path()).second)
      Log::Error("[Render] texture \"" + texture->path() + "\" has no valid pixels; skipped");
    return 0;
  }
  if (!slot || slot->owner.lock() != texture) {
    slot = std::make_unique<GpuTexture>();
    slot->owner = texture;
    glGenTextures(1, &slot->id);
  }
  glBindTexture(GL_TEXTURE_2D, slot->id);
  std::vector<std::uint8_t> flipped = FlipRows(texture->pixels, texture->width, texture->height);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  bool linear = texture->filter == TextureFilter::Linear;
  // Mipmaps are built from level 0, so this has to follow each upload, or the smaller levels would
  // keep the old image.
  if (linear) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  slot->version = texture->version();
  return slot->id;
}

// The slot stays in the map even when loading fails, so a broken shader is loaded and logged once,
// not for every item in every frame.
GlProgram* GlRenderer::ProgramFor(const std::string& shader) {
  auto& slot = programs_[shader];
  if (slot) return slot->id() ? slot.get() : nullptr;
  slot = std::make_unique<GlProgram>();
  std::string error;
  if (!slot->Load(shaderDirectory_, shader, &error)) {
    Log::Error("[Render] shader \"" + shader + "\" failed: " + error);
    return nullptr;
  }
  return slot.get();
}

void GlRenderer::Clear(const CameraView& view) {
  if (view.clear == CameraClearFlags::Nothing) return;
  // glClear obeys the depth mask, so with writes off the depth buffer would keep its old values.
  glDepthMask(GL_TRUE);
  if (view.clear == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::DrawSky(const Material& sky) {
  GlProgram* program = ProgramFor(sky.shader);
  if (!program) return;
  glUseProgram(program->id());
  BindMaterial(*program, sky);
  // Drawn after the opaque pass at the far plane, so only uncovered pixels pay for it.
  glEnable(GL_DEPTH_TEST);
  // The cleared depth is 1, the same as the far plane, so a strict less-than test would reject the
  // whole sky.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  // Three vertices without any attributes: the sky's vertex shader has to work out their positions
  // from the vertex index.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Draws the casters' depth as seen from the light and stores the matrix DrawItems passes to the
// shaders. The map is shared and refilled for each view. It changes the framebuffer and viewport,
// so DrawView binds its target afterwards.
void GlRenderer::RenderShadows(const CameraView& view, const std::vector<DrawItem>& opaque, const LightState& light) {
  shadowsOn_ = light.shadows;
  if (!shadowsOn_) return;
  glm::vec3 direction = glm::normalize(light.direction);
  // The covered area is centred 13.2 units ahead of the camera, so most of the map is spent on
  // what the camera looks at.
  glm::vec3 center = view.position + view.forward * (kShadowRadius * 0.6f);
  // lookAt fails when up is parallel to the view direction, so a nearly vertical light uses z as
  // up.
  glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The light has no position, so the eye is set 50 units back. With the depth range 1 to 120,
  // casters are caught from 49 units before the centre to 70 beyond it.
  glm::mat4 lightView = glm::lookAtLH(center - direction * 50.0f, center, up);
  glm::mat4 lightProj = glm::orthoLH_NO(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 120.0f);
  glm::mat4 viewProj = lightProj * lightView;
  // Maps clip coordinates from -1..1 to the 0..1 range of texture coordinates and stored depth: -1
  // becomes 0 and 0 becomes 0.5.
  const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  shadowMatrix_ = bias * viewProj;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, so that lit surfaces do not shadow
  // themselves through rounding.
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(shadowProgram_->id());
  glUniformMatrix4fv(shadowProgram_->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  int model = shadowProgram_->Uniform("uModel");
  // Culling uses the light's volume, not the camera's, because an object out of view can still
  // cast a shadow into it.
  std::array<glm::vec4, 6> planes = FrustumPlanes(viewProj);
  for (const DrawItem& item : opaque) {
    if (!item.castShadows) continue;
    GpuMesh* mesh = MeshFor(item.mesh);
    if (!mesh || !SphereVisible(planes, glm::vec3(item.model * glm::vec4(mesh->center, 1.0f)),
                                mesh->radius * MaxScale(item.model)))
      continue;
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
    DrawMesh(*mesh);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// "_MainTex" with "_ST" gives "_MainTex_ST". The returned reference points at a shared buffer, so
// it must be used before the next call.
const std::string& GlRenderer::UniformName(const std::string& texture, const char* suffix) {
  uniformName_.assign(texture);
  uniformName_ += suffix;
  return uniformName_;
}

bool GlRenderer::BindMaterial(GlProgram& program, const Material& material) {
  // Uniforms outlive a draw: reset what a material may leave out.
  const glm::vec4 white(1.0f);
  for (const char* color : {"_Color", "_MainColor"}) glUniform4fv(program.Uniform(color), 1, glm::value_ptr(white));
  for (const char* set : {"_MainTex_Set", "_TextureNumbers_Set"}) glUniform1f(program.Uniform(set), 0.0f);
  for (const MaterialColor& c : material.colors) glUniform4fv(program.Uniform(c.name), 1, glm::value_ptr(c.value));
  for (const MaterialFloat& f : material.floats) glUniform1f(program.Uniform(f.name), f.value);
  int unit = 0;
  for (const MaterialTexture& t : material.textures) {
    if (unit >= kShadowUnit) break;
    int location = program.Uniform(t.name);
    // A texture the shader does not use takes up no unit.
    if (location < 0) continue;
    unsigned id = TextureFor(t.texture.Shared());
    // A texture that is set but unusable fails the whole material, while an empty slot falls
    // through to white below.
    if (t.texture && !id) return false;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id ? id : white_);
    glUniform1i(location, unit);
    glm::vec4 st(t.scale, t.offset);
    glUniform4fv(program.Uniform(UniformName(t.name, "_ST")), 1, glm::value_ptr(st));
    glUniform1f(program.Uniform(UniformName(t.name, "_Set")), id ? 1.0f : 0.0f);
    ++unit;
  }
  return true;
}

void GlRenderer::DrawMesh(const GpuMesh& mesh) {
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::DrawItems(const std::vector<DrawItem>& items, const CameraView& view, const LightState& light,
                           bool transparent) {
  // The last program and material are remembered so that consecutive items sharing them skip the
  // setup. Items are drawn in the order given, so that order decides how transparent ones blend.
  GlProgram* current = nullptr;
  const Material* bound = nullptr;
  std::array<glm::vec4, 6> planes = FrustumPlanes(view.projection * view.view);
  for (const DrawItem& item : items) {
    GlProgram* program = ProgramFor(item.material->shader);
    GpuMesh* mesh = program ? MeshFor(item.mesh) : nullptr;
    if (!mesh) continue;
    if (!SphereVisible(planes, glm::vec3(item.model * glm::vec4(mesh->center, 1.0f)), mesh->radius * MaxScale(item.model)))
      continue;
    if (program != current) {
      current = program;
      // Uniform values belong to a program, so after a switch the material has to be bound again
      // even if it is the same one.
      bound = nullptr;
      glUseProgram(program->id());
      glUniformMatrix4fv(program->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
      glUniformMatrix4fv(program->Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(view.projection));
      glUniform3fv(program->Uniform("uCameraPos"), 1, glm::value_ptr(view.position));
      // light.direction is the way the light travels, and shaders get the opposite: (0, -1, 0)
      // becomes (0, 1, 0). A zero direction cannot be normalised, so it must not occur.
      glm::vec3 toLight = -glm::normalize(light.direction);
      glUniform3fv(program->Uniform("uToLight"), 1, glm::value_ptr(toLight));
      glUniform3fv(program->Uniform("uLightColor"), 1, glm::value_ptr(light.color));
      glUniform3fv(program->Uniform("uAmbient"), 1, glm::value_ptr(light.ambient));
      glUniformMatrix4fv(program->Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
      glUniform1f(program->Uniform("uShadowOn"), shadowsOn_ ? 1.0f : 0.0f);
      glActiveTexture(GL_TEXTURE0 + kShadowUnit);
      glBindTexture(GL_TEXTURE_2D, shadowDepth_);
      glUniform1i(program->Uniform("uShadowMap"), kShadowUnit);
    }
    if (item.material.get() != bound) {
      // After a failure bound is null, since the uniforms may be half set; the next item then
      // binds its material from scratch.
      bound = BindMaterial(*program, *item.material) ? item.material.get() : nullptr;
      if (!bound) continue;
    }
    if (item.doubleSided || transparent)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glUniformMatrix4fv(program->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
    DrawMesh(*mesh);
  }
}

void GlRenderer::DrawView(const CameraView& view, const std::vector<DrawItem>& opaque,
                          const std::vector<DrawItem>& transparent, const LightState& light) {
  RenderShadows(view, opaque, light);
  RenderTarget* target = TargetFor(view.target);
  glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
  glViewport(0, 0, target->size.x, target->size.y);
  Clear(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Our meshes are clockwise seen from the front.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawItems(opaque, view, light, false);
  if (view.clear == CameraClearFlags::Skybox && view.sky) DrawSky(*view.sky);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up correctly in a render texture: alpha 0.5
  // over an empty pixel gives 0.5, where the colour factors would give 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items are still hidden by opaque ones but write no depth, so they do not cut out
  // other transparent items drawn later.
  glDepthMask(GL_FALSE);
  DrawItems(transparent, view, light, true);
  // BeginFrame clears depth without setting the mask itself, so writes must be on again here.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Draws the quads over the finished views, in list order and without a depth test, so later quads
// cover earlier ones.
void GlRenderer::DrawUi(const UiDrawList& ui) {
  glBindFramebuffer(GL_FRAMEBUFFER, screen_->fbo);
  glViewport(0, 0, screenSize_.x, screenSize_.y);
  if (ui.quads.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_->id());
  glUniform2f(uiProgram_->Uniform("uScreen"), static_cast<float>(screenSize_.x), static_cast<float>(screenSize_.y));
  glUniform1i(uiProgram_->Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  std::vector<float> vertices;
  std::size_t i = 0;
  // Runs of quads with the same texture go in one draw.
  while (i < ui.quads.size()) {
    const Texture* texture = ui.quads[i].texture.get();
    unsigned id = ui.quads[i].texture ? TextureFor(ui.quads[i].texture) : white_;
    vertices.clear();
    // Only neighbours are merged, which keeps the painting order: textures A, A, B, A make three
    // draws. The loop takes at least one quad, so the outer loop always moves on.
    for (; i < ui.quads.size() && ui.quads[i].texture.get() == texture; ++i) {
      const UiQuad& q = ui.quads[i];
      float mask = q.alphaMask ? 1.0f : 0.0f;
      auto corner = [&](float x, float y, float u, float v) {
        vertices.insert(vertices.end(), {x, y, u, v, q.color.r, q.color.g, q.color.b, q.color.a, mask});
      };
      corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
      corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
      corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
      corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
      corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
      corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
    }
    // The check comes after the run has been consumed; skipping earlier would leave i in place and
    // loop forever.
    if (!id) continue;
    glBindTexture(GL_TEXTURE_2D, id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 9));
  }
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// The picture is stretched to fill the window when the two aspect ratios differ.
void GlRenderer::PresentTo(glm::ivec2 drawableSize) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, screenSize_.x, screenSize_.y, 0, 0, drawableSize.x, drawableSize.y, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {
// glReadPixels waits for pending drawing and returns rows from the bottom, hence the flip. The
// framebuffer stays bound afterwards.
std::vector<std::uint8_t> ReadFramebuffer(unsigned fbo, glm::ivec2 size) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return FlipRows(pixels, size.x, size.y);
}
}  // namespace

std::vector<std::uint8_t> GlRenderer::ReadScreen() { return ReadFramebuffer(screen_->fbo, screenSize_); }

// Empty when no view has drawn to this texture; reading never creates a target.
std::vector<std::uint8_t> GlRenderer::ReadTexture(const Texture& renderTexture) {
  auto it = targets_.find(&renderTexture);
  if (it == targets_.end()) return {};
  return ReadFramebuffer(it->second->fbo, it->second->size);
}

}  // namespace tr
