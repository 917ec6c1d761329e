#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"

namespace tr {

class Engine;

// The components of one class that are enabled on active objects, kept by their OnEnable and
// OnDisable so that a frame finds them without walking the scene. Process-wide, like the
// engine's current engine; `Of` picks one engine's.
template <class T> class EnabledList {
 public:
  static void Add(T* item) {
    auto& list = All();
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  static void Remove(T* item) { std::erase(All(), item); }

  // This engine's, in the order the engine holds their objects (creation order), into `out`.
  static void Of(const Engine* engine, std::vector<T*>& out) {
    out.clear();
    for (T* item : All())
      if (item->gameObject().engine() == engine && item->IsAlive()) out.push_back(item);
    std::sort(out.begin(), out.end(),
              [](const T* a, const T* b) {
                int objectA = a->gameObject().InstanceId(), objectB = b->gameObject().InstanceId();
                return objectA != objectB ? objectA < objectB : a->InstanceId() < b->InstanceId();
              });
  }

 private:
  static std::vector<T*>& All() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace tr
