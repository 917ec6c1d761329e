/*
 * Finds live objects by walking names down from the roots or by scanning for an id, and builds the
 * path of a given object. Names need not be unique, so a path from PathOf can lead
 * FindObjectByPath to another object with the same names.
 */
#include "app/driver/object_path.h"

#include "platform/core/engine.h"

namespace tr {

std::vector<GameObject*> RootObjects(const Engine& engine) {
  std::vector<GameObject*> roots;
  for (const auto& object : engine.objects())
    if (object->IsAlive() && !object->transform().parent()) roots.push_back(object.get());
  return roots;
}

static GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
  for (Transform* child : parent.transform().children()) {
    GameObject& go = child->gameObject();
    if (go.IsAlive() && go.name() == name) return &go;
  }
  return nullptr;
}

GameObject* FindObjectByPath(const Engine& engine, std::string_view path) {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // Roots sharing a name are tried in turn, but below a root only the first child of each name is
  // followed.
  for (GameObject* root : RootObjects(engine)) {
    if (root->name() != first) continue;
    GameObject* at = root;
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // For "Root/A/B", `rest` goes from "A/B" to "B" to empty. A trailing slash changes nothing,
    // while a double one looks for a child with an empty name.
    while (at && !rest.empty()) {
      std::size_t next = rest.find('/');
      at = ChildNamed(*at, rest.substr(0, next));
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    if (at) return at;
  }
  return nullptr;
}

GameObject* FindObjectById(const Engine& engine, int instanceId) {
  for (const auto& object : engine.objects())
    if (object->IsAlive() && object->InstanceId() == instanceId) return object.get();
  return nullptr;
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace tr
