/*
 * Keeps a factory for each settings group and turns a scene's "settings" JSON into a complete list
 * of groups. Read makes a fresh object from every factory and fills those the scene names; Apply
 * then puts the list in force. Groups must be registered before a scene that names them is read.
 */
#include "platform/core/scene_settings.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/engine_reset.h"
#include "platform/core/json_field_reader.h"
#include "platform/core/load_context.h"

namespace tr {
namespace {

// Built on first use, so registration works whatever the order of static initialisation.
std::map<std::string, SceneSettings::Factory>& Factories() {
  static std::map<std::string, SceneSettings::Factory> factories;
  return factories;
}

}  // namespace

void SceneSettings::Register(const std::string& key, Factory factory) {
  Factories()[key] = std::move(factory);
  EngineReset::Register("SceneSettings", [] { ApplyDefaults(); });
}

bool SceneSettings::Read(const nlohmann::json* settings, const std::string& file, Group& out, std::string* error) {
  LoadContext context;
  context.file = file;
  context.object = "settings";
  out.clear();
  if (settings && !settings->is_null() && !settings->is_object()) {
    context.FailObject("\"settings\" must be an object of setting groups");
  } else if (settings && settings->is_object()) {
    // The loop below walks registered keys only and would pass over a misspelt group, so unknown
    // keys are caught here.
    for (auto it = settings->begin(); it != settings->end() && !context.Failed(); ++it)
      if (!Factories().count(it.key())) context.Fail(it.key(), "unknown setting group");
  }
  for (const auto& [key, factory] : Factories()) {
    if (context.Failed()) break;
    std::unique_ptr<SceneSetting> group = factory();
    if (settings && settings->is_object())
      if (auto it = settings->find(key); it != settings->end()) {
        if (!it->is_object()) {
          context.Fail(key, "expected an object of fields");
          break;
        }
        JsonFieldReader reader(*it, context, key);
        group->Describe(reader);
        reader.CheckUnknown();
        if (!context.pendingRefs.empty() && !context.Failed())
          context.Fail(context.pendingRefs.front().field, "scene settings refer to assets by path, not to objects");
      }
    // Added even when the scene doesn't name it: with two groups registered and one named, out
    // holds both, the other at its defaults.
    out.push_back(std::move(group));
  }
  if (context.Failed()) {
    if (error) *error = context.error;
    // A failed read hands back no half-filled list.
    out.clear();
    return false;
  }
  return true;
}

void SceneSettings::Apply(const Group& group) {
  for (const auto& setting : group) setting->Apply();
}

void SceneSettings::ApplyDefaults() {
  for (const auto& [key, factory] : Factories()) factory()->Apply();
}

}  // namespace tr
