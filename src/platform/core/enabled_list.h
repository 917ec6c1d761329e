#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"

namespace tr {

class Engine;

// The components of one class that are enabled on active objects, kept by their OnEnable and
// OnDisable so that a frame finds them without walking the scene. Process-wide, like the
// engine's current engine; `Of` picks one engine's. Each item keeps its place in the list (its
// `slot`), so that taking it out is immediate however many there are: it leaves a hole, and
// the holes are closed, in order, the next time the list is read.
template <class T> class EnabledList {
 public:
  static void Add(T* item, int& slot) {
    if (slot >= 0) return;
    // Holes are closed when the list is read; a list no one reads (a headless game's
    // renderers) closes them before it grows, so it stays within twice what is enabled.
    if (holes() && Items().size() == Items().capacity()) CloseHoles();
    slot = static_cast<int>(Items().size());
    Items().push_back(item);
    Slots().push_back(&slot);
  }

  static void Remove(T* item, int& slot) {
    if (slot < 0) return;
    if (static_cast<std::size_t>(slot) < Items().size() && Items()[static_cast<std::size_t>(slot)] == item) {
      Items()[static_cast<std::size_t>(slot)] = nullptr;
      holes() = true;
    }
    slot = -1;
  }

  // Every engine's, in the order they were enabled.
  static const std::vector<T*>& All() {
    if (holes()) CloseHoles();
    return Items();
  }

  // This engine's, in the order the engine holds their objects (creation order), into `out`.
  static void Of(const Engine* engine, std::vector<T*>& out) {
    out.clear();
    for (T* item : All())
      if (item && item->gameObject().engine() == engine && item->IsAlive()) out.push_back(item);
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
      int objectA = a->gameObject().InstanceId(), objectB = b->gameObject().InstanceId();
      return objectA != objectB ? objectA < objectB : a->InstanceId() < b->InstanceId();
    });
  }

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
  static std::vector<int*>& Slots() {
    static std::vector<int*> slots;
    return slots;
  }
  static bool& holes() {
    static bool value = false;
    return value;
  }
  static void CloseHoles() {
    std::vector<T*>& items = Items();
    std::vector<int*>& slots = Slots();
    std::size_t out = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i]) continue;
      items[out] = items[i];
      slots[out] = slots[i];
      *slots[out] = static_cast<int>(out);
      ++out;
    }
    items.resize(out);
    slots.resize(out);
    holes() = false;
  }
};

}  // namespace tr
