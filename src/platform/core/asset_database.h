#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/asset.h"

namespace tr {

class Template;

// Assets by their path under assets/, loaded once and shared. JSON data assets name their
// type ({"type": "ColorScheme", ...}); JSON files with "objects" are templates; other
// extensions go to the loader a module registered for them (".png", ".wav").
class AssetDatabase {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, std::string* error)>;

  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  static std::shared_ptr<Asset> Load(std::string_view path, std::string* error = nullptr);
  template <class T> static std::shared_ptr<T> Load(std::string_view path, std::string* error = nullptr);
  static std::shared_ptr<Template> LoadTemplate(std::string_view path, std::string* error = nullptr);

  static void RegisterLoader(const std::string& extension, Loader loader);
  // Content made by code at start-up (number atlases, sounds), reachable by a path like any file.
  static void Provide(const std::string& path, std::shared_ptr<Asset> asset);
  // The same, made when first loaded: content that costs time to make and that a run may never use.
  using Maker = std::function<std::shared_ptr<Asset>()>;
  static void ProvideOnFirstLoad(const std::string& path, Maker make);
  // Forgets loaded assets (the next load reads the file again); provided ones stay.
  static void Clear();

  static std::optional<std::string> ReadText(std::string_view path, std::string* error);
};

template <class T> std::shared_ptr<T> AssetDatabase::Load(std::string_view path, std::string* error) {
  auto asset = Load(path, error);
  if (!asset) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(asset);
  if (!typed && error) *error = std::string(path) + " is a " + asset->TypeName() + ", not a " + T::kTypeName;
  return typed;
}

}  // namespace tr
