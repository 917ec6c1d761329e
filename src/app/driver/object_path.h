#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tr {

class Engine;
class GameObject;

// Objects by path for the driver: "Root/Child/Grandchild" by names from a root object,
// inactive objects included (QA switches them on). The first match wins.
GameObject* FindObjectByPath(const Engine& engine, std::string_view path);
GameObject* FindObjectById(const Engine& engine, int instanceId);
std::string PathOf(const GameObject& object);
std::vector<GameObject*> RootObjects(const Engine& engine);

}  // namespace tr
