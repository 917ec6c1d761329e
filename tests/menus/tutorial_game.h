/*
 * Puts a catalogue built in memory under a path of its own, points the text of the game scene at
 * that path, and hands the objects built from that text to the engine.
 */
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "level_content/level_description.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/hierarchy_loader.h"
#include "platform/core/template.h"

namespace tr::test {

// Loads the game scene with its catalogue's tutorial entry on the shipped tutorial, whatever
// the catalogue says, so that raw level 0 plays levels/tutorial.json. False with the reason.
inline bool LoadGameWithTutorial(Engine& engine, std::string* error) {
  auto shipped = AssetDatabase::Load<LevelDescription>("levels/campaign.json", error);
  auto tutorialLevel = AssetDatabase::LoadTemplate("levels/tutorial.json", error);
  auto text = AssetDatabase::ReadText("scenes/game.json", error);
  if (!shipped || !tutorialLevel || !text) return false;
  // The level lists and the loop start are copied into a new description, which leaves the shipped
  // one unedited.
  auto catalogue = std::make_shared<LevelDescription>();
  catalogue->startLevels = shipped->startLevels;
  catalogue->hardLevels = shipped->hardLevels;
  catalogue->loopStart = shipped->loopStart;
  catalogue->tutorialLevel = AssetRef<Template>(tutorialLevel);
  // Provided before the scene is built, so the path exists when the loader meets it.
  AssetDatabase::Provide("menus-test/catalogue.json", catalogue);

  std::string scene = *text;
  // The quotes belong to the search, so a longer path that merely contains this one does not
  // match. The first match is the one replaced.
  const std::string shippedPath = "\"levels/campaign.json\"";
  std::size_t at = scene.find(shippedPath);
  if (at == std::string::npos) {
    *error = "the game scene names no levels/campaign.json";
    return false;
  }
  scene.replace(at, shippedPath.size(), "\"menus-test/catalogue.json\"");
  auto loaded = HierarchyLoader::Load(nlohmann::json::parse(scene), "scenes/game.json");
  if (!loaded.ok()) {
    *error = loaded.error;
    return false;
  }
  engine.AdoptAll(std::move(loaded.objects));
  return true;
}

}  // namespace tr::test
