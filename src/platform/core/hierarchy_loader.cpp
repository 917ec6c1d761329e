/*
 * Turns a JSON scene document into a flat list of owned game objects that are linked through their
 * transforms. Loading takes two passes: the first recurses through the object lists, creating
 * plain objects or template copies and reading their components, and the second binds the
 * references left pending in the load context. The second pass has to wait because a reference may
 * name an object that comes later in the document. A failure recorded in the context stops the
 * work, and the caller then gets an error and no objects.
 */
#include "platform/core/hierarchy_loader.h"

#include <algorithm>
#include <climits>
#include <map>

#include "platform/core/asset_database.h"
#include "platform/core/field_visitor.h"
#include "platform/core/instantiate.h"
#include "platform/core/json_field_reader.h"
#include "platform/core/load_context.h"
#include "platform/core/template.h"
#include "platform/core/type_registry.h"
#include "platform/math/rotation.h"

namespace tr {
namespace {

using nlohmann::json;

// Far deeper than any scene the game authors; deeper ones are refused before they can exhaust
// the stack or make every frame walk long parent chains.
constexpr int kMaxDepth = 64;

// Levels of objects in a template: 1 for a lone root.
int Height(const Template& tmpl) {
  int height = 0;
  for (const auto& object : tmpl.objects) {
    int levels = 1;
    // Counts the object and its ancestors, so a grandchild of the root gives 3.
    for (Transform* t = object->transform().parent(); t; t = t->parent()) ++levels;
    height = std::max(height, levels);
  }
  return height;
}

// Holds the state of one load. ObjectList must finish before ResolveRefs, since it fills the id
// table that the references are looked up in.
class Builder {
 public:
  Builder(LoadContext& context, HierarchyLoader::Result& result) : context_(context), result_(result) {}

  void ObjectList(const json& list, Transform* parent) {
    if (!list.is_array()) {
      context_.FailObject("\"objects\" and \"children\" must be lists");
      return;
    }
    // depth_ counts the lists already open, so a non-empty list inside 64 others is refused. An
    // empty "children" list on an object at the deepest level still loads.
    if (!list.empty() && depth_ >= kMaxDepth) {
      context_.FailObject("the hierarchy is deeper than " + std::to_string(kMaxDepth) + " objects");
      return;
    }
    ++depth_;
    for (const json& node : list) {
      // Breaks instead of returning so that depth_ is restored below.
      if (context_.Failed()) break;
      ReadObject(node, parent);
    }
    --depth_;
  }

  void ResolveRefs() {
    for (auto& pending : context_.pendingRefs) {
      if (context_.Failed()) return;
      // The context still names the last object read, so it is set back to the one recorded with
      // this reference.
      context_.object = pending.object;
      auto it = ids_.find(pending.id);
      if (it == ids_.end()) {
        context_.Fail(pending.field, "no object with id " + std::to_string(pending.id));
        return;
      }
      GameObject* go = it->second;
      // In "5/Child/Path" the id picks the object and the rest is looked up below it. This is how
      // objects inside a template copy are reached, as only the copy's root can get an id.
      if (!pending.subPath.empty()) {
        Transform* t = go->transform().Find(pending.subPath);
        if (!t) {
          context_.Fail(pending.field, "object " + std::to_string(pending.id) + " has no child " + pending.subPath);
          return;
        }
        go = &t->gameObject();
      }
      // The index counts from zero among the object's components of the field's type, so 1 means
      // the second. A field that refers to a game object accepts only 0.
      Object* target = pending.kind->nth(*go, pending.index);
      if (!target) {
        context_.Fail(pending.field, "\"" + go->name() + "\" has no " + pending.kind->typeName +
                                         (pending.index ? " #" + std::to_string(pending.index) : ""));
        return;
      }
      pending.ref->Reset(target);
    }
  }

 private:
  static const std::set<std::string, std::less<>>& ObjectKeys() {
    static const std::set<std::string, std::less<>> keys{"id", "name", "tag", "layer", "active", "position",
                                                         "rotation", "scale", "components", "children", "template"};
    return keys;
  }

  void ReadObject(const json& node, Transform* parent) {
    if (!node.is_object()) {
      context_.FailObject("an object must be a JSON object");
      return;
    }
    std::string name;
    if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
    // Set before the checks below so that a failure is recorded against this object. An unnamed
    // template instance is labelled with its template value as JSON text, quotes included.
    context_.object = name.empty() ? (node.contains("template") ? node["template"].dump() : "GameObject") : name;
    if (auto it = node.find("name"); it != node.end() && !it->is_string()) {
      context_.Fail("name", "expected a string");
      return;
    }
    // A misspelled key fails the load here, before any object is created, instead of being
    // silently ignored.
    for (auto it = node.begin(); it != node.end(); ++it)
      if (!ObjectKeys().count(it.key())) {
        context_.Fail(it.key(), "unknown object key");
        return;
      }
    GameObject* go = node.contains("template") ? FromTemplate(node) : Plain(name);
    if (!go) return;
    // Without an authored name a template copy keeps the name it came with.
    if (!name.empty()) go->SetName(name);
    if (parent) go->transform().SetParent(parent, false);
    // On failure from here on the object stays in the result until Load clears the list.
    if (!Header(node, *go)) return;
    if (node.contains("id")) {
      // The range is checked before the cast, so 3000000000 is an error and not a wrapped id.
      auto checked = IntegerIn(node["id"], INT32_MIN, INT32_MAX);
      if (!checked) {
        context_.Fail("id", "expected a 32-bit integer");
        return;
      }
      int id = static_cast<int>(*checked);
      // emplace never replaces an entry, so a repeated id is detected here. The table spans the
      // whole document, not just one list of siblings.
      if (!ids_.emplace(id, go).second) {
        context_.Fail("id", "the id " + std::to_string(id) + " is used twice");
        return;
      }
    }
    // The expected shape depends on the node: a template instance takes a map of overrides, a
    // plain object a list of components.
    if (node.contains("components")) {
      if (node.contains("template"))
        Overrides(node["components"], *go);
      else
        Components(node["components"], *go);
    }
    // On a template instance these children join the ones that came with the copy.
    if (node.contains("children")) ObjectList(node["children"], &go->transform());
  }

  GameObject* Plain(const std::string& name) {
    // The list holds unique_ptrs, so the raw pointer returned stays valid when the list grows.
    result_.objects.push_back(std::make_unique<GameObject>(name.empty() ? "GameObject" : name));
    return result_.objects.back().get();
  }

  GameObject* FromTemplate(const json& node) {
    if (!node["template"].is_string()) {
      context_.Fail("template", "expected a template path");
      return nullptr;
    }
    std::string error;
    auto tmpl = AssetDatabase::LoadTemplate(node["template"].get<std::string>(), &error);
    if (!tmpl) {
      context_.Fail("template", error);
      return nullptr;
    }
    // depth_ - 1 is the number of levels above this object. With depth_ at 3, a template of height
    // 62 just fits (2 + 62 = 64) and one of height 63 is refused.
    if (depth_ - 1 + Height(*tmpl) > kMaxDepth) {
      context_.Fail("template", "the hierarchy is deeper than " + std::to_string(kMaxDepth) + " objects");
      return nullptr;
    }
    InstanceCopy copy = CopyHierarchy(*tmpl->root());
    // Taken before the move, which leaves copy.root null.
    GameObject* root = copy.root.get();
    result_.objects.push_back(std::move(copy.root));
    // Descendants are owned by the flat list as well; the hierarchy itself owns nothing here.
    for (auto& d : copy.descendants) result_.objects.push_back(std::move(d));
    return root;
  }

  // Applies only the keys that are present, so a template copy keeps its other values. The comma
  // expressions record the failure and then return false.
  bool Header(const json& node, GameObject& go) {
    LoadContext& c = context_;
    if (auto it = node.find("tag"); it != node.end()) {
      if (!it->is_string()) return c.Fail("tag", "expected a string"), false;
      go.SetTag(it->get<std::string>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
      // Checked here because SetLayer clamps: without this a layer of 40 would quietly become 31.
      auto layer = IntegerIn(*it, 0, 31);
      if (!layer) return c.Fail("layer", "expected a layer from 0 to 31"), false;
      go.SetLayer(static_cast<int>(*layer));
    }
    if (auto it = node.find("active"); it != node.end()) {
      if (!it->is_boolean()) return c.Fail("active", "expected true or false"), false;
      go.SetActive(it->get<bool>());
    }
    glm::vec3 v;
    if (node.contains("position")) {
      if (!Vector(node["position"], v)) return c.Fail("position", "expected [x, y, z]"), false;
      go.transform().SetLocalPosition(v);
    }
    if (node.contains("rotation")) {
      if (!Vector(node["rotation"], v)) return c.Fail("rotation", "expected Euler angles [x, y, z]"), false;
      go.transform().SetLocalRotation(Euler(v));
    }
    if (node.contains("scale")) {
      // A single number scales all axes alike, so 2 means [2, 2, 2].
      if (node["scale"].is_number())
        v = glm::vec3(node["scale"].get<float>());
      else if (!Vector(node["scale"], v))
        return c.Fail("scale", "expected [x, y, z] or a number"), false;
      go.transform().SetLocalScale(v);
    }
    return true;
  }

  // Writes to out only when the node is a list of exactly three numbers.
  static bool Vector(const json& node, glm::vec3& out) {
    if (!node.is_array() || node.size() != 3) return false;
    for (const auto& n : node)
      if (!n.is_number()) return false;
    out = {node[0].get<float>(), node[1].get<float>(), node[2].get<float>()};
    return true;
  }

  // A list and not a map, so one object can carry several components of the same type. Each entry
  // holds its fields beside "type", and the whole entry is handed on.
  void Components(const json& list, GameObject& go) {
    if (!list.is_array()) {
      context_.Fail("components", "expected a list of components");
      return;
    }
    for (const json& node : list) {
      if (context_.Failed()) return;
      if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
        context_.Fail("components", "each component needs a \"type\"");
        return;
      }
      // The failure is already recorded in the context when this returns false.
      if (!AddComponent(go, node["type"].get<std::string>(), node, "components")) return;
    }
  }

  // A component of a registered type, its fields read from `fields`; false (and the load failed,
  // at `where`) for an unknown type.
  bool AddComponent(GameObject& go, const std::string& typeName, const json& fields, const std::string& where) {
    const ComponentType* type = TypeRegistry::Instance().FindComponent(typeName);
    if (!type) {
      context_.Fail(where, "unknown component type " + typeName);
      return false;
    }
    // The component joins the object first and has its fields read afterwards, so Describe runs on
    // an attached component.
    Fields(fields, *go.AddComponent(type->create()), typeName);
    return true;
  }

  void Overrides(const json& map, GameObject& root) {
    if (!map.is_object()) {
      context_.Fail("components", "a template instance takes {\"Type\" or \"child/path:Type\": {fields}}");
      return;
    }
    // nlohmann::json keeps object keys sorted, so overrides apply in key order and not in the
    // order written.
    for (auto it = map.begin(); it != map.end() && !context_.Failed(); ++it) {
      std::string key = it.key();
      // Splits at the last colon: "Arm/Hand:Light" gives the path "Arm/Hand" and the type "Light".
      // A key without a colon means the root.
      auto colon = key.rfind(':');
      GameObject* target = &root;
      std::string typeName = key;
      if (colon != std::string::npos) {
        Transform* t = root.transform().Find(key.substr(0, colon));
        if (!t) {
          context_.Fail("components." + key, "the template has no child " + key.substr(0, colon));
          return;
        }
        target = &t->gameObject();
        typeName = key.substr(colon + 1);
      }
      // "+Type" (or "child/path:+Type") adds a component the template does not have.
      if (!typeName.empty() && typeName.front() == '+') {
        if (!AddComponent(*target, typeName.substr(1), *it, "components." + key)) return;
        continue;
      }
      Component* found = nullptr;
      // A base type name matches too. The first match in list order is taken, so this key cannot
      // reach a second component of the same type.
      for (const auto& c : target->components())
        if (TypeRegistry::Instance().IsA(c->TypeName(), typeName)) {
          found = c.get();
          break;
        }
      if (!found) {
        context_.Fail("components." + key, "the template's object has no " + typeName);
        return;
      }
      Fields(*it, *found, typeName);
    }
  }

  void Fields(const json& node, Component& c, const std::string& typeName) {
    if (!node.is_object()) {
      context_.Fail(typeName, "expected an object of fields");
      return;
    }
    // "enabled" belongs to every component, so it is applied here and not left to Describe.
    if (auto it = node.find("enabled"); it != node.end()) {
      if (!it->is_boolean()) {
        context_.Fail(typeName + ".enabled", "expected true or false");
        return;
      }
      c.SetEnabled(it->get<bool>());
    }
    JsonFieldReader reader(node, context_, typeName);
    // Both keys are dealt with outside Describe, and CheckUnknown would otherwise report them as
    // unknown.
    reader.Ignore("type");
    reader.Ignore("enabled");
    c.Describe(reader);
    // Must follow Describe, which is what tells the reader which fields the type has.
    reader.CheckUnknown();
  }

  LoadContext& context_;
  HierarchyLoader::Result& result_;
  std::map<int, GameObject*> ids_;
  int depth_ = 0;  // levels of object lists open around the one being read
};

}  // namespace

HierarchyLoader::Result HierarchyLoader::Load(const json& document, const std::string& fileForErrors) {
  Result result;
  LoadContext context;
  context.file = fileForErrors;
  if (!document.is_object() || !document.contains("objects")) {
    result.error = fileForErrors + ": expected {\"objects\": [...]}";
    return result;
  }
  Builder builder(context, result);
  builder.ObjectList(document["objects"], nullptr);
  // Skipped after a failure, since the id table may then be incomplete.
  if (!context.Failed()) builder.ResolveRefs();
  if (context.Failed()) {
    result.error = context.error;
    // Drops the partly built objects, so a caller gets the whole hierarchy or nothing.
    result.objects.clear();
  }
  return result;
}

// Read and parse failures come back as a Result with no objects and an error, the same form Load
// uses, so callers have one thing to check.
HierarchyLoader::Result HierarchyLoader::LoadFile(std::string_view assetPath) {
  std::string error;
  auto text = AssetDatabase::ReadText(assetPath, &error);
  if (!text) return Result{{}, error};
  json document;
  try {
    document = json::parse(*text);
  } catch (const json::parse_error& e) {
    return Result{{}, std::string(assetPath) + ": malformed JSON (" + e.what() + ")"};
  }
  return Load(document, std::string(assetPath));
}

}  // namespace tr
