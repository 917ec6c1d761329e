// A run-like frame on the GL renderer (300 cubes, a 40-chunk road, trails, particles, shadows,
// sky) against a bare draw of the same meshes with one flat shader, in the same context.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <map>
#include <memory>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/desktop/desktop_window.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/camera_rig.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/number_atlas.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/png.h"
#include "platform/render/register_render_types.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/trail_renderer.h"

namespace tr {
namespace {

constexpr int kCubes = 300;
constexpr int kChunks = 40;
constexpr float kChunkLength = 12.0f;
constexpr float kRoadWidth = 6.0f;

// Chunks, cubes and player take their x from this one curve, which keeps them lined up. It swings
// 4 units to either side and repeats about every 377 units of z.
float RoadX(float z) { return 4.0f * std::sin(z / 60.0f); }

// A road chunk as the builders make one: a strip with raised sides, swept along a curve.
MeshData RoadChunk(float startZ) {
  MeshData m;
  // Runs from the left outer foot up over the 0.3-wide kerb, across the road and down the right
  // side, x from -3.3 to 3.3. The order matters: neighbouring points become the quads below.
  const float profile[][2] = {{-0.5f * kRoadWidth - 0.3f, -0.5f}, {-0.5f * kRoadWidth - 0.3f, 0.25f},
                              {-0.5f * kRoadWidth, 0.25f},        {-0.5f * kRoadWidth, 0.0f},
                              {0.5f * kRoadWidth, 0.0f},          {0.5f * kRoadWidth, 0.25f},
                              {0.5f * kRoadWidth + 0.3f, 0.25f},  {0.5f * kRoadWidth + 0.3f, -0.5f}};
  constexpr int kSteps = 16;
  constexpr int kProfile = 8;
  // The <= adds a closing ring: 17 rings of 8 points make 136 vertices. The last ring has the same
  // z as the next chunk's first, so the strips meet without a gap.
  for (int i = 0; i <= kSteps; ++i) {
    float z = startZ + kChunkLength * static_cast<float>(i) / kSteps;
    for (const auto& p : profile) {
      m.vertices.push_back({RoadX(z) + p[0], p[1], z});
      m.normals.push_back({0, 1, 0});
      // u is 0 and 1 at the road's edges and runs to -0.05 and 1.05 on the kerbs. v grows by 1 per
      // chunk and carries on across chunk borders.
      m.uvs.push_back({p[0] / kRoadWidth + 0.5f, z / kChunkLength});
      m.colors.push_back(std::abs(p[0]) > 0.5f * kRoadWidth - 0.01f ? glm::vec4(0.95f, 0.95f, 1.0f, 1) : glm::vec4(1));
    }
  }
  for (int i = 0; i < kSteps; ++i)
    for (int k = 0; k + 1 < kProfile; ++k) {
      // b is the same profile point one ring further on. For i = 0, k = 0 the triangles are 0, 8,
      // 9 and 0, 9, 1, clockwise from above with x to the right and z ahead. The inner loop stops
      // at the seventh quad, so the underside stays open.
      auto a = static_cast<std::uint32_t>(i * kProfile + k), b = a + kProfile;
      m.triangles.insert(m.triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  return m;
}

// Step uses the engine and player that Build creates, so it may run only once Build has got that
// far.
struct Scene {
  // Declared before the engine so that it is destroyed after it: members go in reverse order, and
  // the engine is torn down while the window still exists.
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<Engine> engine;
  GameObject* player = nullptr;
  std::vector<TrailRenderer*> trails;
  float distance = 0.0f;

  bool Build(std::string* error) {
    window = DesktopWindow::OpenOffscreen({540, 960}, error);
    if (!window) return false;
    engine = std::make_unique<Engine>();
    AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
    RegisterCoreTypes();
    RegisterRenderTypes();
    window->InstallInto(*engine, false);
    RenderSettings::skybox() = AssetDatabase::Load<Material>("materials/sky.json");

    auto* sun = engine->CreateGameObject("Sun")->AddComponent<Light>();
    sun->transform().SetRotation(Euler(50, 30, 0));
    auto road = AssetDatabase::Load<Material>("materials/road.json");
    for (int c = 0; c < kChunks; ++c) {
      auto* r = engine->CreateGameObject("Road")->AddComponent<MeshRenderer>();
      // A mesh of its own for each chunk, while the cubes below share a single one; the scene thus
      // has both many distinct meshes and one drawn many times.
      r->mesh = AssetRef<Mesh>(std::make_shared<Mesh>(RoadChunk(static_cast<float>(c) * kChunkLength)));
      r->SetSharedMaterial(road);
      r->castShadows = false;
    }
    auto cubeMesh = AssetDatabase::Load<Mesh>("meshes/rounded_cube");
    auto cubeMaterial = AssetDatabase::Load<Material>("materials/cube.json");
    for (int i = 0; i < kCubes; ++i) {
      auto* r = engine->CreateGameObject("Cube")->AddComponent<MeshRenderer>();
      r->mesh = AssetRef<Mesh>(cubeMesh);
      r->SetSharedMaterial(cubeMaterial);
      int level = 1 + i % 15;
      float hue = static_cast<float>(level) / 15.0f;
      // Three cosines a third of a turn apart, scaled into 0 to 1, give each level its own hue.
      // Level 15 has hue 1 and comes out red, about (1.0, 0.26, 0.23).
      r->material()->SetColor({0.5f + 0.5f * std::cos(6.28f * hue), 0.5f + 0.5f * std::cos(6.28f * (hue - 0.33f)),
                               0.5f + 0.5f * std::cos(6.28f * (hue - 0.66f)), 1});
      r->material()->SetTextureOffset("_TextureNumbers", NumberAtlas::CellOffset(level));
      // Integer division puts three cubes in a row: i = 4 is the middle cube of row 1, at z =
      // 10.5. The last row is at 451.5, inside the road's 480 units.
      float z = 6.0f + static_cast<float>(i / 3) * 4.5f;
      r->transform().SetPosition({RoadX(z) + static_cast<float>(i % 3 - 1) * 1.8f, 0.5f, z});
    }
    player = engine->CreateGameObject("Player");
    auto trailMaterial = AssetDatabase::Load<Material>("materials/trail.json");
    for (float side : {-1.0f, 0.0f, 1.0f}) {
      // Parented to the player, so moving that one object in Step carries cubes, trails and
      // particles along.
      GameObject* cube = engine->CreateGameObject("PlayerCube", &player->transform());
      cube->transform().SetLocalPosition({side * 1.2f, 0.5f, 0});
      auto* body = cube->AddComponent<MeshRenderer>();
      body->mesh = AssetRef<Mesh>(cubeMesh);
      body->SetSharedMaterial(cubeMaterial);
      body->material()->SetColor({1.0f, 0.55f, 0.1f, 1});
      body->material()->SetTextureOffset("_TextureNumbers", NumberAtlas::CellOffset(5));
      auto* trail = cube->AddComponent<TrailRenderer>();
      trail->SetSharedMaterial(trailMaterial);
      trail->time = 0.6f;
      trail->startWidth = 0.9f;
      // Colour keys come first, then alpha keys, each a value with its position: orange turns to
      // white while alpha falls from 0.8 to 0.
      trail->colorGradient.SetKeys({{{1.0f, 0.55f, 0.1f, 1}, 0.0f}, {{1, 1, 1, 1}, 1.0f}}, {{0.8f, 0.0f}, {0.0f, 1.0f}});
      trails.push_back(trail);
    }
    auto particleMaterial = AssetDatabase::Load<Material>("materials/cube_particle.json");
    for (float side : {-1.0f, 1.0f}) {
      GameObject* burst = engine->CreateGameObject("Particles", &player->transform());
      burst->transform().SetLocalPosition({side * 1.2f, 1.0f, 0});
      burst->transform().SetLocalRotation(Euler(-60, 0, 0));
      auto* renderer = burst->AddComponent<ParticleSystemRenderer>();
      renderer->SetSharedMaterial(particleMaterial);
      renderer->material()->SetTextureOffset("_TextureNumbers", NumberAtlas::CellOffset(6));
      auto* system = burst->AddComponent<ParticleSystem>();
      // Looping keeps particles coming for however many frames the benchmark decides to run.
      system->looping = true;
      system->rateOverTime = 40.0f;
      system->startLifetime = 0.8f;
      system->startSize = 0.35f;
      system->gravityModifier = 1.0f;
      system->shapeAngle = 40.0f;
      system->Play();
    }
    GameObject* cameraObject = engine->CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
    cameraObject->AddComponent<CameraBrain>();
    auto* rig = engine->CreateGameObject("RunRig")->AddComponent<CameraRig>();
    rig->follow = Ref<GameObject>(player);
    rig->followOffset = {0, 5.5f, -7.5f};
    rig->lookOffset = {0, 0, 6};
    // Forty frames are about 0.67 s of engine time, a little more than the trails' 0.6, so the
    // timing and the screenshot start from a scene already in motion.
    for (int i = 0; i < 40; ++i) Step();
    return true;
  }

  void Step() {
    distance += 0.15f;
    player->transform().SetPosition({RoadX(distance), 0, distance});
    // Checked after the position is set, so the frame that passes 20 is still drawn there and the
    // next one starts again at 0.15. The lap of about 134 frames keeps the view on the same
    // stretch for runs of different length.
    if (distance > 20.0f) distance = 0.0f;
    engine->Frame(1.0f / 60);
  }
};

// Built once for both benchmarks; null (the benchmark skips) without a display or GL context.
Scene* TheScene(benchmark::State& state) {
  static Scene scene;
  static std::string error;
  // The initialiser runs once, on the first call, and its result is kept: after a failure later
  // calls skip too, without trying again. The screenshot is taken in here, outside the timed
  // loops.
  static bool built = [] {
    if (!scene.Build(&error)) return false;
    scene.window->SaveScreenshot("render_bench_frame.png");
    return true;
  }();
  if (!built) state.SkipWithError(("no display or GL context (run under xvfb-run): " + error).c_str());
  return built ? &scene : nullptr;
}

void BM_RunFrame(benchmark::State& state) {
  Scene* scene = TheScene(state);
  if (!scene) return;
  for (auto _ : state) {
    scene->Step();
    // Waits for the GPU, so the time covers the drawing itself and not just the queueing of
    // commands.
    glFinish();
  }
  // Counts enabled renderers of whatever kind, not only meshes, so it need not equal the count in
  // BM_BareDraw.
  state.counters["drawn"] = static_cast<double>(Renderer::Enabled().size());
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

constexpr const char* kBareVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";
constexpr const char* kBareFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.8, 0.5, 0.2, 1.0); }
)";

// The same meshes and transforms, one flat shader, no materials, sorting, shadows or sky.
void BM_BareDraw(benchmark::State& state) {
  // Comes before the program is built, because compiling shaders needs the GL context that the
  // scene opens.
  if (!TheScene(state)) return;
  GlProgram program;
  std::string error;
  if (!program.Build(kBareVertex, kBareFragment, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  struct Draw {
    unsigned vao;
    int count;
    glm::mat4 model;
  };
  std::vector<Draw> draws;
  std::vector<unsigned> buffers;
  // Keyed by mesh address, so a mesh shared by many renderers is uploaded once and its vertex
  // array reused by each draw.
  std::map<const Mesh*, std::pair<unsigned, int>> uploaded;
  for (Renderer* r : Renderer::Enabled()) {
    auto* meshRenderer = dynamic_cast<MeshRenderer*>(r);
    // Only mesh renderers have geometry to upload here; other kinds are passed over.
    if (!meshRenderer) continue;
    const Mesh* mesh = meshRenderer->mesh.Get();
    if (!uploaded.count(mesh)) {
      unsigned vao = 0, vbo[2] = {};
      glGenVertexArrays(1, &vao);
      glGenBuffers(2, vbo);
      glBindVertexArray(vao);
      glBindBuffer(GL_ARRAY_BUFFER, vbo[0]);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->data.vertices.size() * sizeof(glm::vec3)),
                   mesh->data.vertices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
      // The vertex array remembers this index buffer, so it must be bound while vao is. The timed
      // loop then needs to bind only the vertex array.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vbo[1]);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->data.triangles.size() * 4),
                   mesh->data.triangles.data(), GL_STATIC_DRAW);
      buffers.insert(buffers.end(), {vbo[0], vbo[1]});
      uploaded[mesh] = {vao, static_cast<int>(mesh->data.triangles.size())};
    }
    // Copies the matrix now, so the timed loop does no scene work and draws the objects as the
    // last Step left them.
    draws.push_back({uploaded[mesh].first, uploaded[mesh].second, r->transform().localToWorldMatrix()});
  }
  Camera* camera = Camera::main();
  // The aspect matches the 540 by 960 window, and the buffers below have that size too, so both
  // benchmarks cover the same number of pixels.
  glm::mat4 viewProj = camera->ProjectionMatrix(540.0f / 960.0f) * camera->ViewMatrix();
  unsigned fbo = 0, color = 0, depth = 0;
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 540, 960);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 540, 960);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  glViewport(0, 0, 540, 960);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  // Clockwise triangles count as front faces, which agrees with the winding in RoadChunk; with the
  // GL default, culling would remove the road's upper side.
  glFrontFace(GL_CW);
  glUseProgram(program.id());
  int mvp = program.Uniform("uMvp");
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Draw& d : draws) {
      glm::mat4 m = viewProj * d.model;
      glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(m));
      glBindVertexArray(d.vao);
      glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, nullptr);
    }
    glFinish();
  }
  // Mesh draws only: 40 chunks, 300 cubes and 3 player cubes make 343 when all are enabled.
  state.counters["drawn"] = static_cast<double>(draws.size());
  // The context outlives this function, which the library may call several times while settling
  // the iteration count, so objects left behind would add up. Deleting the bound framebuffer also
  // returns the binding to the default one.
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  glDeleteBuffers(static_cast<int>(buffers.size()), buffers.data());
  for (auto& [mesh, entry] : uploaded) glDeleteVertexArrays(1, &entry.first);
}
BENCHMARK(BM_BareDraw)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace tr
