/*
 * Turns a path under the asset root into a shared asset, looking first at what is already loaded,
 * then at what code provided, then at a maker that has not run, and only then at a file. JSON
 * files become templates or typed data assets here, while other extensions go to a registered
 * loader. Building one asset can load others, so the paths in progress are tracked to stop cycles
 * and limit depth. A failed file load returns null with a message and is not cached, so the next
 * request tries again.
 */
#include "platform/core/asset_database.h"

#include <algorithm>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/hierarchy_loader.h"
#include "platform/core/json_field_reader.h"
#include "platform/core/load_context.h"
#include "platform/core/template.h"
#include "platform/core/type_registry.h"
#include "platform/storage/file_system.h"

namespace tr {
namespace {

struct Database {
  std::filesystem::path root = "assets";
  // The transparent comparator lets Load search by string_view without building a string.
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> provided;  // made by code; Clear keeps them
  std::map<std::string, AssetDatabase::Loader, std::less<>> loaders;
  std::map<std::string, AssetDatabase::Maker, std::less<>> makers;  // provided when first loaded
  std::vector<std::string> loading;  // paths being loaded, to catch a template that holds itself
};

// Templates within templates: a bound, so that a chain of files cannot exhaust the stack.
constexpr std::size_t kMaxNestedLoads = 32;

Database& Db() {
  static Database db;
  return db;
}

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// Paths stay inside the asset folder.
bool SafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p(path);
  // Whole path parts are compared, so "a..b.json" passes and "x/../y.json" is refused.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// The text of an asset file; a folder or an unreadable file is an error naming the asset.
std::optional<std::string> ReadAssetFile(std::string_view path, const std::filesystem::path& file, std::string* error) {
  FileSystem::ReadResult read = FileSystem::Read(file);
  if (read.ok()) return std::string(read.bytes.begin(), read.bytes.end());
  // The message is taken to begin with the file path and two more characters; these are cut so the
  // asset path can stand there instead. The min keeps substr from throwing on a shorter message.
  std::string why = read.error.substr(std::min(read.error.size(), file.string().size() + 2));
  Fail(error, std::string(path) + ": " + why);
  return std::nullopt;
}

std::shared_ptr<Asset> LoadJsonAsset(std::string_view path, const std::string& text, std::string* error) {
  using nlohmann::json;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    Fail(error, std::string(path) + ": malformed JSON (" + e.what() + ")");
    return nullptr;
  }
  // The "objects" key decides alone: a document that also has "type" is still loaded as a
  // template.
  if (doc.is_object() && doc.contains("objects")) {
    auto result = HierarchyLoader::Load(doc, std::string(path));
    if (!result.ok()) {
      Fail(error, result.error);
      return nullptr;
    }
    // Objects without a parent are counted, so an empty list fails just as two separate trees do.
    std::size_t roots = 0;
    for (auto& o : result.objects)
      if (!o->transform().parent()) ++roots;
    if (roots != 1) {
      Fail(error, std::string(path) + ": a template has exactly one root object");
      return nullptr;
    }
    auto tmpl = std::make_shared<Template>();
    tmpl->objects = std::move(result.objects);
    return tmpl;
  }
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
    Fail(error, std::string(path) + ": expected {\"type\": ..., fields} or {\"objects\": [...]}");
    return nullptr;
  }
  std::string typeName = doc["type"].get<std::string>();
  const AssetType* type = TypeRegistry::Instance().FindAsset(typeName);
  if (!type) {
    Fail(error, std::string(path) + ": unknown asset type " + typeName);
    return nullptr;
  }
  std::shared_ptr<Asset> asset = type->create();
  // Set before the fields are read, so Describe and OnLoaded can already use the path.
  asset->SetPath(std::string(path));
  LoadContext context;
  context.file = std::string(path);
  context.object = typeName;
  JsonFieldReader reader(doc, context);
  // The type name was consumed above and is no field of the asset; without this, CheckUnknown
  // would meet a key that Describe never asked for.
  reader.Ignore("type");
  asset->Describe(reader);
  reader.CheckUnknown();
  // A data asset has no objects an id could point to, so a reference left pending is an error.
  // Only the first is reported, and an earlier failure keeps its own message.
  if (!context.pendingRefs.empty() && !context.Failed())
    context.Fail(context.pendingRefs.front().field, "a data asset refers to templates by path, not by id");
  std::string why;
  // OnLoaded runs only when the fields were read without failure, so it never checks a half-read
  // asset.
  if (!context.Failed() && !asset->OnLoaded(&why)) context.FailObject(why);
  if (context.Failed()) {
    Fail(error, context.error);
    return nullptr;
  }
  return asset;
}

}  // namespace

void AssetDatabase::SetRoot(const std::filesystem::path& root) { Db().root = root; }
const std::filesystem::path& AssetDatabase::Root() { return Db().root; }

std::optional<std::string> AssetDatabase::ReadText(std::string_view path, std::string* error) {
  if (!SafePath(path)) {
    Fail(error, std::string(path) + ": not a path under assets/");
    return std::nullopt;
  }
  return ReadAssetFile(path, Db().root / std::filesystem::path(path), error);
}

std::shared_ptr<Asset> AssetDatabase::Load(std::string_view path, std::string* error) {
  Database& db = Db();
  if (auto it = db.cache.find(path); it != db.cache.end()) return it->second;
  if (auto it = db.provided.find(path); it != db.provided.end()) return it->second;
  if (auto it = db.makers.find(path); it != db.makers.end()) {
    // The maker is moved out and erased before it runs, so it is called at most once and may
    // itself use the database without disturbing this iterator. If it returns null, a later Load
    // of the path goes on to the file.
    Maker make = std::move(it->second);
    db.makers.erase(it);
    std::shared_ptr<Asset> made = make();
    if (!made) {
      Fail(error, std::string(path) + ": could not be made");
      return nullptr;
    }
    Provide(std::string(path), made);
    return made;
  }
  // If a.json loads b.json and that asks for a.json again, the path is still listed here and the
  // inner load fails instead of recursing forever. Finished assets were returned from the cache
  // above, so two assets may share a third.
  if (std::find(db.loading.begin(), db.loading.end(), path) != db.loading.end()) {
    Fail(error, std::string(path) + ": refers to itself");
    return nullptr;
  }
  if (db.loading.size() >= kMaxNestedLoads) {
    Fail(error, std::string(path) + ": assets nested more than " + std::to_string(kMaxNestedLoads) + " deep");
    return nullptr;
  }
  // Checked only after the lookups above, so provided content may use a path that is not valid as
  // a file.
  if (!SafePath(path)) {
    Fail(error, std::string(path) + ": not a path under assets/");
    return nullptr;
  }
  std::filesystem::path file = db.root / std::filesystem::path(path);
  std::string extension = file.extension().string();
  std::shared_ptr<Asset> asset;
  // No branch below returns early, so the pop after them matches this push.
  db.loading.emplace_back(path);
  if (extension == ".json") {
    if (auto text = ReadAssetFile(path, file, error)) asset = LoadJsonAsset(path, *text, error);
  } else if (auto it = db.loaders.find(extension); it != db.loaders.end()) {
    if (!FileSystem::Exists(file)) {
      Fail(error, std::string(path) + (FileSystem::DirectoryExists(file) ? ": is a folder, not a file" : ": missing file"));
    } else {
      // The loader's reason is collected separately so that the asset path can be put in front of
      // it.
      std::string why;
      asset = it->second(file, &why);
      if (!asset) Fail(error, std::string(path) + ": " + why);
    }
  } else {
    Fail(error, std::string(path) + ": no loader for " + (extension.empty() ? "files without extension" : extension));
  }
  db.loading.pop_back();
  if (!asset) return nullptr;
  // Templates and assets from registered loaders have not been given their path by this file until
  // now.
  asset->SetPath(std::string(path));
  db.cache.emplace(std::string(path), asset);
  return asset;
}

std::shared_ptr<Template> AssetDatabase::LoadTemplate(std::string_view path, std::string* error) {
  auto asset = Load(path, error);
  if (!asset) return nullptr;
  auto tmpl = std::dynamic_pointer_cast<Template>(asset);
  // On a type mismatch the result is null, but the asset itself stays loaded for callers that want
  // its real type.
  if (!tmpl) Fail(error, std::string(path) + " is a " + asset->TypeName() + ", not a template");
  return tmpl;
}

void AssetDatabase::RegisterLoader(const std::string& extension, Loader loader) {
  Db().loaders[extension] = std::move(loader);
}

void AssetDatabase::Provide(const std::string& path, std::shared_ptr<Asset> asset) {
  asset->SetPath(path);
  // The path now has a finished asset, so a waiting maker is discarded unrun.
  Db().makers.erase(path);
  Db().provided[path] = std::move(asset);
}

void AssetDatabase::ProvideOnFirstLoad(const std::string& path, Maker make) {
  // Load looks at provided assets before makers, so an old one left here would keep the new maker
  // from running.
  Db().provided.erase(path);
  Db().makers[path] = std::move(make);
}

// Assets still held elsewhere stay alive, and loading their path again creates a second, separate
// object.
void AssetDatabase::Clear() { Db().cache.clear(); }

}  // namespace tr
