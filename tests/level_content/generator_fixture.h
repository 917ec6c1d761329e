/*
 * Makes templates in memory from JSON, so that generator tests need no asset files for them. The
 * factory methods describe a root object with its components and children and pass it to
 * MakeTemplate, which loads it through the same hierarchy loader that assets use. Straight() and
 * Turn() supply the path fields that Chunk() expects.
 */
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "level_fixture.h"
#include "platform/core/hierarchy_loader.h"
#include "platform/core/template.h"
#include "level_flow/register_finish_types.h"
#include "run/register_run_types.h"

namespace tr {

// Small templates made in the test: a bare level, cubes, a finish and chunks.
class GeneratorFixture : public LevelFixture {
 protected:
  // The loader finds components by type name, so the run and finish types must be registered
  // before a template naming them is made.
  void SetUp() override {
    LevelFixture::SetUp();
    RegisterRunTypes();
    RegisterFinishTypes();
  }

  // Wraps the root in an objects list, the form the loader takes. A load error is thrown, so a
  // mistake in a test's JSON fails that test with the loader's message rather than giving a
  // half-built template.
  static std::shared_ptr<Template> MakeTemplate(const nlohmann::json& root) {
    HierarchyLoader::Result loaded = HierarchyLoader::Load({{"objects", {root}}}, "test_template.json");
    if (!loaded.ok()) throw std::runtime_error(loaded.error);
    auto made = std::make_shared<Template>();
    made->objects = std::move(loaded.objects);
    return made;
  }

  // The 2 in path is the id of the child below, resolved within this template: the level starts
  // with one straight piece 10 m long.
  static std::shared_ptr<Template> BareLevel() {
    return MakeTemplate({{"id", 1}, {"name", "Bare"}, {"components", {{{"type", "Level"}, {"path", {2}}}}},
                         {"children", {{{"id", 2}, {"name", "Start"},
                                        {"components", {{{"type", "PathCreator"}, {"anchors", {{0, 0, 0}, {0, 0, 10}}}}}}}}}});
  }

  static std::shared_ptr<Template> Cube() {
    return MakeTemplate({{"id", 1}, {"name", "Cube"}, {"components", {{{"type", "Box"}}}}});
  }

  // Within this fixture and its subclasses the plain name Finish means this method and hides the
  // component type, which then has to be written tr::Finish. The end path is 8 m long.
  static std::shared_ptr<Template> Finish() {
    return MakeTemplate({{"id", 1}, {"name", "Finish"}, {"components", {{{"type", "Finish"}, {"endPath", 2}}}},
                         {"children", {{{"id", 2}, {"name", "EndPath"},
                                        {"components", {{{"type", "PathCreator"}, {"anchors", {{0, 0, 0}, {0, 0, 8}}}}}}}}}});
  }

  // A chunk on a path with the given anchors (explicit handles when given), with cube markers
  // every 2 m and an optional switched-off helper gate.
  static std::shared_ptr<Template> Chunk(const std::string& name, nlohmann::json pathFields,
                                         const nlohmann::json& prototypes, bool withHelper = false) {
    using nlohmann::json;
    json children = json::array();
    json boxes = json::array();
    for (std::size_t i = 0; i < prototypes.size(); ++i) {
      // Marker ids count up from 10, while the helper and its spawn point use 90 and 91. Ids must
      // be unique in a template, so with a helper there is room for 80 markers.
      const int id = 10 + static_cast<int>(i);
      json prototype = prototypes[i];
      prototype["type"] = "BoxPrototype";
      boxes.push_back(id);
      // Markers stand at 2, 4, 6 m and so on; the path has to be long enough for the last one.
      children.push_back({{"id", id}, {"name", "Proto" + std::to_string(i)},
                          {"components", {{{"type", "RoadPlacement"}, {"distance", 2.0 * (i + 1)}}, prototype}}});
    }
    json chunk = {{"type", "LevelChunk"}, {"path", 1}, {"boxes", boxes}};
    if (withHelper) {
      chunk["helper"] = 90;
      children.push_back({{"id", 90}, {"name", "Helper"}, {"active", false},
                          {"components", {{{"type", "LevelHelper"}, {"spawnPoints", {91}}}}},
                          {"children", {{{"id", 91}, {"name", "Spawn"}}}}});
    }
    // The path sits on the root beside the chunk, which is why the chunk names id 1 as its path.
    // The fields were passed by value, so adding the type leaves the caller's copy alone.
    pathFields["type"] = "PathCreator";
    return MakeTemplate({{"id", 1}, {"name", name}, {"components", {chunk, pathFields}}, {"children", children}});
  }

  static nlohmann::json Straight(float length) { return {{"anchors", {{0, 0, 0}, {0, 0, length}}}}; }
  // A quarter turn to the right (side = 1) or left (side = -1) ending 10 m ahead and 10 m aside.
  static nlohmann::json Turn(float side) {
    // Handles are offsets from their anchors. For side = 1 the road leaves along +z and arrives at
    // (10, 0, 10) along +x. A handle of 5.5 on a radius of 10 is close to the 0.552 ratio with
    // which a cubic curve follows a quarter circle.
    return {{"anchors", {{0, 0, 0}, {10 * side, 0, 10}}},
            {"handlesIn", {{0, 0, 0}, {-5.5 * side, 0, 0}}},
            {"handlesOut", {{0, 0, 5.5}, {0, 0, 0}}}};
  }
};

}  // namespace tr
