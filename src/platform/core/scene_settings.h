#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tr {

class FieldVisitor;

// One group of settings that belongs to a scene rather than to an object (the render look: the
// sky and the ambient light). A module registers each group under a key; a scene file sets
// them in "settings": {"render": {"skybox": "materials/sky.json"}}.
class SceneSetting {
 public:
  virtual ~SceneSetting() = default;
  virtual void Describe(FieldVisitor&) {}
  // Makes these the settings in force.
  virtual void Apply() const = 0;
};

// Every scene load starts each registered group from its defaults, reads the scene's values
// over them and applies them as the scene activates, before its objects wake: whatever a
// previous scene or a level set at run time never survives a load.
class SceneSettings {
 public:
  using Group = std::vector<std::unique_ptr<SceneSetting>>;
  using Factory = std::function<std::unique_ptr<SceneSetting>()>;

  // Same key again replaces the group.
  static void Register(const std::string& key, Factory factory);
  // Reads a scene's "settings" value (null or absent: all defaults). False with one line
  // naming the file, "settings" and the field.
  static bool Read(const nlohmann::json* settings, const std::string& file, Group& out, std::string* error);
  static void Apply(const Group& group);
  static void ApplyDefaults();
};

}  // namespace tr
