/*
 * Copies a GameObject tree in two passes. CopyObjects walks the source first, creating objects and
 * components and noting in one remap table which copy stands for which original. CopyFields then
 * runs over the collected component pairs: the source's Describe fills a tape through TapeWriter,
 * and the target's Describe drains it through TapeReader, which sends references through the
 * table. The first pass must be complete before the second begins, because a field may refer to an
 * object that comes later in the tree.
 */
#include "platform/core/instantiate.h"

#include <variant>

#include "platform/core/event_list.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace tr {
namespace {

using Remap = std::unordered_map<const Object*, Object*>;
using TapeValue = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat, RefBase,
                               std::shared_ptr<Asset>, EventList, std::size_t>;

// Records the fields in visiting order; the reader replays them into a second instance.
class TapeWriter final : public FieldVisitor {
 public:
  explicit TapeWriter(std::vector<TapeValue>& tape) : tape_(tape) {}
  void Visit(std::string_view, bool& v) override { tape_.emplace_back(v); }
  void Visit(std::string_view, int& v) override { tape_.emplace_back(v); }
  void Visit(std::string_view, float& v) override { tape_.emplace_back(v); }
  void Visit(std::string_view, std::string& v) override { tape_.emplace_back(v); }
  void Visit(std::string_view, glm::vec2& v) override { tape_.emplace_back(v); }
  void Visit(std::string_view, glm::vec3& v) override { tape_.emplace_back(v); }
  void Visit(std::string_view, glm::vec4& v) override { tape_.emplace_back(v); }
  void Visit(std::string_view, glm::quat& v) override { tape_.emplace_back(v); }
  void VisitRef(std::string_view, RefBase& ref, const RefKind&) override { tape_.emplace_back(ref); }
  void VisitAsset(std::string_view, AssetRefBase& asset) override { tape_.emplace_back(asset.asset()); }
  void VisitEvents(std::string_view, EventList& events) override { tape_.emplace_back(events); }
  bool BeginStruct(std::string_view) override { return true; }
  void EndStruct() override {}
  std::size_t BeginArray(std::string_view, std::size_t size) override {
    tape_.emplace_back(size);
    return size;
  }
  void BeginElement(std::size_t) override {}
  void EndElement() override {}
  void EndArray() override {}

 private:
  std::vector<TapeValue>& tape_;
};

// Replays the tape by position alone and ignores the field names. The target must therefore visit
// the same fields in the same order as the source did, or values would be skipped or land in the
// wrong fields.
class TapeReader final : public FieldVisitor {
 public:
  TapeReader(const std::vector<TapeValue>& tape, const Remap& remap) : tape_(tape), remap_(remap) {}
  void Visit(std::string_view, bool& v) override { Take(v); }
  void Visit(std::string_view, int& v) override { Take(v); }
  void Visit(std::string_view, float& v) override { Take(v); }
  void Visit(std::string_view, std::string& v) override { Take(v); }
  void Visit(std::string_view, glm::vec2& v) override { Take(v); }
  void Visit(std::string_view, glm::vec3& v) override { Take(v); }
  void Visit(std::string_view, glm::vec4& v) override { Take(v); }
  void Visit(std::string_view, glm::quat& v) override { Take(v); }
  void VisitRef(std::string_view, RefBase& ref, const RefKind&) override {
    RefBase source;
    Take(source);
    ref.Reset(Mapped(source));
  }
  void VisitAsset(std::string_view, AssetRefBase& asset) override {
    std::shared_ptr<Asset> source;
    Take(source);
    asset.Assign(std::move(source));
  }
  void VisitEvents(std::string_view, EventList& events) override {
    EventList source;
    Take(source);
    events = std::move(source);
    events.RemoveAllListeners();  // run-time listeners belong to the original
    // The copied calls still aim at the original's objects here, so the target and an object
    // argument both go through the table. Other kinds of argument are kept as copied.
    for (auto& call : events.calls()) {
      RefBase target(call.target.Get());
      // The cast holds because the table pairs a game object with a game object, and a target that
      // is not in the table comes back as itself.
      call.target = static_cast<GameObject*>(Mapped(target));
      if (auto* object = std::get_if<Ref<Object>>(&call.arg)) object->Reset(Mapped(*object));
    }
  }
  bool BeginStruct(std::string_view) override { return true; }
  void EndStruct() override {}
  // The recorded size wins over the target's own, so that the element visits that follow match the
  // number of elements on the tape.
  std::size_t BeginArray(std::string_view, std::size_t) override {
    std::size_t size = 0;
    Take(size);
    return size;
  }
  void BeginElement(std::size_t) override {}
  void EndElement() override {}
  void EndArray() override {}

 private:
  // An exhausted tape leaves the target's value as it is. A value of another type does so too, but
  // still uses up its slot, since next_ moves on before the types are compared.
  template <class T> void Take(T& out) {
    if (next_ >= tape_.size()) return;
    if (const T* v = std::get_if<T>(&tape_[next_++])) out = *v;
  }
  // An unset or destroyed reference becomes null, one found in the table becomes its copy, and one
  // that is not in the table keeps its target.
  Object* Mapped(const RefBase& ref) const {
    Object* target = ref.RawObject();
    if (!target) return nullptr;
    auto it = remap_.find(target);
    return it == remap_.end() ? target : it->second;
  }

  const std::vector<TapeValue>& tape_;
  const Remap& remap_;
  std::size_t next_ = 0;
};

void CopyObjects(const GameObject& source, GameObject& target, Remap& remap,
                 std::vector<std::pair<Component*, Component*>>& pairs, InstanceCopy& copy) {
  target.SetName(source.name());
  target.SetTag(source.tag());
  target.SetLayer(source.layer());
  target.SetActive(source.activeSelf());
  const Transform& st = source.transform();
  Transform& tt = target.transform();
  tt.SetLocalPosition(st.localPosition());
  tt.SetLocalRotation(st.localRotation());
  tt.SetLocalScale(st.localScale());
  remap[&source] = &target;
  for (const auto& component : source.components()) {
    // A destroyed component can still sit in the list. It gets no copy, and references to it come
    // out null through Mapped.
    if (!component->IsAlive()) continue;
    const ComponentType* type = TypeRegistry::Instance().FindComponent(component->TypeName());
    if (!type) {
      Log::Error(std::string("Cannot copy component ") + component->TypeName() + " of \"" + source.name() +
                 "\": the type is not registered");
      continue;
    }
    std::unique_ptr<Component> made = type->create();
    made->SetEnabled(component->enabled());
    Component* raw = target.AddComponent(std::move(made));
    remap[component.get()] = raw;
    pairs.emplace_back(component.get(), raw);
  }
  for (Transform* child : st.children()) {
    auto made = std::make_unique<GameObject>();
    GameObject* raw = made.get();
    // The new object is stored before the recursion, which puts parents ahead of their children in
    // descendants. Growth of the vector moves only the unique_ptrs, so raw stays valid.
    copy.descendants.push_back(std::move(made));
    raw->transform().SetParent(&tt, false);
    CopyObjects(child->gameObject(), *raw, remap, pairs, copy);
  }
}

}  // namespace

// Both components must be of the same type, and remap must already hold the whole hierarchy. The
// source is not const because Describe hands the visitor mutable references, though TapeWriter
// only reads them.
void CopyFields(Component& source, Component& target, const Remap& remap) {
  std::vector<TapeValue> tape;
  tape.reserve(32);
  TapeWriter writer(tape);
  source.Describe(writer);
  TapeReader reader(tape, remap);
  target.Describe(reader);
}

InstanceCopy CopyHierarchy(const GameObject& original) {
  InstanceCopy copy;
  copy.root = std::make_unique<GameObject>();
  Remap remap;
  std::vector<std::pair<Component*, Component*>> pairs;
  CopyObjects(original, *copy.root, remap, pairs, copy);
  for (auto& [source, target] : pairs) CopyFields(*source, *target, remap);
  return copy;
}

}  // namespace tr
