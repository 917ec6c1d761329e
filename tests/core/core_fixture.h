/*
 * Support for tests of component life cycles: a test labels its probes, runs frames and compares
 * the journal, which shows the order of hooks across objects as well as within one.
 */
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"

namespace tr::test {

// Records every hook it gets into a shared journal, tagged with its label.
class Probe : public Component {
  TR_COMPONENT(Probe)
 public:
  static std::vector<std::string>& Journal();
  // Probes that keep this default can't be told apart in the journal.
  std::string label = "probe";
  Ref<GameObject> other;
  Ref<Probe> peer;
  int number = 0;

  void Describe(FieldVisitor& v) override {
    Field(v, "label", label);
    Field(v, "other", other);
    Field(v, "peer", peer);
    Field(v, "number", number);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Callable by name, as SetUp registers it; unlike the hooks it leaves no journal entry.
  void Bump(int by) { number += by; }

 private:
  // A probe labelled "a" that gets Start adds "a.Start".
  void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

// A fresh engine, registry entries for the probes, and a temporary asset folder.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void WriteAsset(const std::string& path, const std::string& text);
  void Frames(int count, float delta = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
  }
  std::filesystem::path assets;
  // Destroyed after TearDown has run, so the engine's objects may outlive the asset folder.
  Engine engine;
};

}  // namespace tr::test
