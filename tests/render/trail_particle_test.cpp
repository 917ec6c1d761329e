/*
 * Tests gradients, trails and particle systems, mostly by stepping an engine at 60 frames a second
 * and comparing counts and positions with values worked out by hand. Gradients are evaluated
 * directly, and trails use them to colour a ribbon built from the points the object leaves behind.
 * Particle tests set up a system, call Play, advance it by frames or by Simulate, and then read
 * the particles or the mesh built from them. Settings have to be in place before Play, because a
 * burst at time 0 is emitted inside that call.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/gradient.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/trail_renderer.h"
#include "render_fixture.h"

namespace tr {
namespace {

void ExpectNear(const glm::vec4& a, const glm::vec4& b) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "component " << i;
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  Gradient g;
  // Each key is a value followed by its time. Alpha reaches 0 at 0.5 while colour runs on to 1, so
  // at 0.25 the colour is a quarter of the way but alpha is already half way.
  g.SetKeys({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
  ExpectNear(g.Evaluate(0.0f), {1, 0, 0, 1});
  ExpectNear(g.Evaluate(0.25f), {0.75f, 0, 0.25f, 0.5f});
  ExpectNear(g.Evaluate(0.75f), {0.25f, 0, 0.75f, 0.0f});
  // Times outside 0 to 1 take the value of the nearest end key.
  ExpectNear(g.Evaluate(2.0f), {0, 0, 1, 0});
  ExpectNear(g.Evaluate(-1.0f), {1, 0, 0, 1});
}

TEST(GradientTest, RewritingTheFirstColourKeyKeepsTheRest) {
  // The way the game re-tints a trail: new first key at the old key's time, second key and
  // alpha keys kept.
  Gradient g;
  g.SetKeys({{{1, 1, 1, 1}, 0.1f}, {{0, 0, 0, 1}, 0.9f}}, {{0.8f, 0.0f}, {0.1f, 1.0f}});
  std::vector<GradientColorKey> keys = {{{0, 1, 0, 1}, g.colorKeys[0].time}, g.colorKeys[1]};
  g.SetKeys(keys, g.alphaKeys);
  // Alpha falls from 0.8 to 0.1 over the whole range, so a tenth of the way in it has lost 0.1 *
  // 0.7 = 0.07.
  ExpectNear(g.Evaluate(0.1f), {0, 1, 0, 0.8f - 0.07f});
  EXPECT_EQ(g.colorKeys[1].time, 0.9f);
  EXPECT_EQ(g.alphaKeys.size(), 2u);
}

class TrailTest : public RenderFixture {
 protected:
  TrailRenderer* MakeTrail() {
    GameObject* go = engine.CreateGameObject("Cube");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = 1.0f;
    trail->endWidth = 0.2f;
    trail->minVertexDistance = 0.05f;
    trail->colorGradient.SetKeys({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    return trail;
  }
  // Moves before each frame, so the trail's update in that frame sees the new position.
  void Run(TrailRenderer& trail, int frames, glm::vec3 step) {
    for (int i = 0; i < frames; ++i) {
      trail.transform().Translate(step);
      engine.Frame(1.0f / 60);
    }
  }
};

TEST_F(TrailTest, RibbonTapersAndFollowsTheGradientFromHeadToTail) {
  TrailRenderer* trail = MakeTrail();
  // 20 frames last a third of a second, less than the trail's 0.5 s, so no point has expired yet.
  Run(*trail, 20, {0, 0, 0.1f});
  ASSERT_GE(trail->positionCount(), 10);
  MeshData mesh;
  trail->BuildMesh({10, 0, 1}, mesh);  // viewer to the side: the ribbon spans y
  std::size_t n = mesh.vertices.size();
  // Two vertices per point, one on each edge of the ribbon, and two triangles (six indices)
  // between neighbouring points.
  ASSERT_EQ(n, 2u * static_cast<std::size_t>(trail->positionCount()));
  EXPECT_EQ(mesh.triangles.size(), 6u * (n / 2 - 1));
  EXPECT_NEAR(glm::distance(mesh.vertices[0], mesh.vertices[1]), 1.0f, 1e-4f) << "start width at the object";
  EXPECT_NEAR(glm::distance(mesh.vertices[n - 2], mesh.vertices[n - 1]), 0.2f, 1e-4f) << "end width at the tail";
  EXPECT_NEAR(mesh.vertices[0].z, trail->transform().position().z, 1e-4f) << "the head sits at the object";
  EXPECT_NEAR(std::abs(mesh.vertices[0].y - mesh.vertices[1].y), 1.0f, 1e-3f) << "it faces the viewer";
  ExpectNear(mesh.colors[0], {1, 0, 0, 1});
  // Vertices run from head to tail, so the last one carries the gradient's end: blue with alpha 0.
  ExpectNear(mesh.colors[n - 1], {0, 0, 1, 0});
}

TEST_F(TrailTest, PointsAgeOutAndStopWhileNotEmitting) {
  TrailRenderer* trail = MakeTrail();
  Run(*trail, 60, {0, 0, 0.1f});
  // Half a second of points at 60 frames a second.
  EXPECT_LE(trail->positionCount(), 32);
  // 0.5 s * 60 gives about 30 points; the bounds leave room for the moving head and for rounding
  // at the age limit.
  EXPECT_GE(trail->positionCount(), 28);
  trail->emitting = false;
  // 40 frames are 0.67 s, longer than a point lives, so the trail empties even though the object
  // keeps moving.
  Run(*trail, 40, {0, 0, 0.1f});
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = true;
  Run(*trail, 2, {0, 0, 0.1f});
  EXPECT_EQ(trail->positionCount(), 2);
}

TEST_F(TrailTest, ANearlyStillObjectMovesItsHeadInsteadOfAddingPoints) {
  TrailRenderer* trail = MakeTrail();
  Run(*trail, 5, {0, 0, 0.2f});
  // Steps of 0.2 exceed the minimum distance of 0.05 and leave points. This tiny step creates the
  // loose head before the count is taken; the next five add up to only 0.006 from the last fixed
  // point at z = 1, so the head just slides.
  Run(*trail, 1, {0, 0, 0.001f});
  int count = trail->positionCount();
  Run(*trail, 5, {0, 0, 0.001f});
  EXPECT_EQ(trail->positionCount(), count);
  EXPECT_NEAR(trail->GetPosition(count - 2).z, 1.0f, 1e-5f) << "the last point left behind stays";
  EXPECT_NEAR(trail->GetPosition(count - 1).z, trail->transform().position().z, 1e-5f);
}

class ParticleTest : public RenderFixture {
 protected:
  ParticleSystem* MakeSystem() {
    GameObject* go = engine.CreateGameObject("Burst");
    go->AddComponent<ParticleSystemRenderer>();
    auto* system = go->AddComponent<ParticleSystem>();
    system->startLifetime = 0.5f;
    system->startSpeed = 2.0f;
    system->startSize = 0.4f;
    system->startColor = {0.2f, 0.4f, 0.6f, 1.0f};
    return system;
  }
};

TEST_F(ParticleTest, BurstEmitsAtOnceAndDiesAfterItsLifetime) {
  ParticleSystem* system = MakeSystem();
  system->bursts = {{0.0f, 12}};
  system->Play();
  // No frame has run yet: Play itself emits the burst due at time 0.
  EXPECT_EQ(system->particleCount(), 12);
  for (const Particle& p : system->particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    EXPECT_EQ(p.color, system->startColor);
  }
  // 20 frames are 0.33 s, within the lifetime of 0.5 s; the 12 after them bring it to 0.53 s, past
  // it.
  for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(system->particleCount(), 12);
  for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying()) << "until its duration of 1 s has run";
  // 62 frames in all, 1.03 s, just past the duration.
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 0) << "a burst does not repeat";
}

TEST_F(ParticleTest, RateTimesMultiplierOverTimeAndStopEndsEmission) {
  ParticleSystem* system = MakeSystem();
  system->looping = true;
  system->startLifetime = 5.0f;
  system->rateOverTime = 10.0f;
  system->rateOverTimeMultiplier = 3.0f;
  system->Play();
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  // 10 * 3 particles a second for one second. The lifetime of 5 s keeps any from dying during the
  // test, so the count equals what was emitted.
  EXPECT_NEAR(system->particleCount(), 30, 1);
  // Stop ends emission but leaves the living particles, so the count holds for another half
  // second.
  system->Stop();
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  EXPECT_NEAR(system->particleCount(), 30, 1);
}

TEST_F(ParticleTest, GravityPullsParticlesDownAndTheRendererBuildsOneQuadEach) {
  ParticleSystem* system = MakeSystem();
  system->shapeAngle = 0.0f;  // straight along forward (+z)
  system->gravityModifier = 1.0f;
  system->bursts = {{0.0f, 3}};
  system->Play();
  system->Simulate(0.2f);
  for (const Particle& p : system->particles()) {
    EXPECT_NEAR(p.position.z, 0.4f, 1e-4f);
    // Gravity is added to the velocity before the position moves, so a single step of 0.2 s falls
    // g * 0.2 * 0.2, about 0.39, and not half of that. Changing the integration order or splitting
    // the step changes this number.
    EXPECT_NEAR(p.position.y, -9.81f * 0.04f, 1e-3f);
  }
  MeshData mesh;
  system->GetComponent<ParticleSystemRenderer>()->BuildMesh({1, 0, 0}, {0, 1, 0}, mesh);
  EXPECT_EQ(mesh.vertices.size(), 12u);
  EXPECT_EQ(mesh.triangles.size(), 18u);
  // Vertices 0 and 2 are opposite corners, so they lie one diagonal of the 0.4 square apart.
  EXPECT_NEAR(glm::distance(mesh.vertices[0], mesh.vertices[2]), 0.4f * std::sqrt(2.0f), 1e-4f);
}

}  // namespace
}  // namespace tr
