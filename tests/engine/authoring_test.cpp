/*
 * Loads scenes and templates written as JSON and checks how authored names turn into live
 * components, calls, references and typed template fields. A test writes its files into the
 * fixture's temporary folder, loads them through Scene() or AssetDatabase, then looks at objects
 * found by name or at the returned error text. SetUp must have registered the component types
 * first, since the JSON names them by string. Some authored methods leave their trace in one
 * shared journal, so both the choice of override and the order of calls can be compared. Error
 * wording is matched too, so changing a message breaks these tests.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/core/asset_database.h"
#include "platform/core/event_list.h"
#include "platform/core/field_visitor.h"
#include "platform/core/template.h"
#include "platform/core/type_registry.h"

namespace tr::test {
namespace {

// The function-local static lives for the whole process, so entries would carry over from one test
// to the next if SetUp did not clear them.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Panel : public Component {
  TR_COMPONENT(Panel)
 public:
  std::string label;
  void Describe(FieldVisitor& v) override { Field(v, "label", label); }
  virtual void Open() { Journal().push_back("Panel.Open"); }
  virtual void Close() { Journal().push_back("Panel.Close"); }
};

// Overrides Close but not Open. Calling &Panel::Close on a Shop still journals "Shop.Close",
// because a pointer to a virtual member dispatches on the object's real type, while Open journals
// "Panel.Open".
class Shop : public Panel {
  TR_COMPONENT(Shop)
 public:
  void Close() override { Journal().push_back("Shop.Close"); }
};

// The pure virtual Show means no Modal can be constructed, which is why SetUp registers it with
// RegisterBase instead of RegisterComponent.
class Modal : public Component {
  TR_COMPONENT(Modal)
 public:
  virtual void Show() = 0;
};

class Dialog : public Modal {
  TR_COMPONENT(Dialog)
 public:
  void Show() override { Journal().push_back("Dialog.Show"); }
};

class Adapter : public Component {
  TR_COMPONENT(Adapter)
 public:
  std::string label;
  void Describe(FieldVisitor& v) override { Field(v, "label", label); }
};

class Clicker : public Component {
  TR_COMPONENT(Clicker)
 public:
  EventList onClick;
  Ref<Adapter> first;
  Ref<Adapter> second;
  TemplateRef<Adapter> prefab;
  // The strings given here are the keys the scene JSON uses, and load errors quote them after the
  // type name, as in "Clicker.second".
  void Describe(FieldVisitor& v) override {
    Field(v, "onClick", onClick);
    Field(v, "first", first);
    Field(v, "second", second);
    Field(v, "prefab", prefab);
  }
};

// Takes its drop-down the way the service menu does.
class Menu : public Component {
  TR_COMPONENT(Menu)
 public:
  // Both pointers only record the last argument received, and nothing here owns what they point
  // to. The test compares them by identity.
  Adapter* picked = nullptr;
  GameObject* pickedObject = nullptr;
  void SetBodyType(Adapter* adapter) { picked = adapter; }
  void Pick(GameObject* object) { pickedObject = object; }
};

class Authoring : public EngineTest {
 protected:
  void SetUp() override {
    // The base SetUp goes first: it registers the core types and creates the engine and the asset
    // folder that the rest depends on.
    EngineTest::SetUp();
    Journal().clear();
    auto& registry = TypeRegistry::Instance();
    // Open and Close are registered on Panel alone. Shop gets them through Base<Panel>() below,
    // which is what lets authored calls on "Shop" find them.
    registry.RegisterComponent<Panel>().Method("Open", &Panel::Open).Method("Close", &Panel::Close);
    registry.RegisterComponent<Shop>().Base<Panel>();
    registry.RegisterBase<Modal>().Method("Show", &Modal::Show);
    registry.RegisterComponent<Dialog>().Base<Modal>();
    registry.RegisterComponent<Adapter>();
    registry.RegisterComponent<Clicker>();
    registry.RegisterComponent<Menu>().Method("SetBodyType", &Menu::SetBodyType).Method("Pick", &Menu::Pick);
  }
  // Loads `objects` as scene 0 and returns the load error (empty on success).
  std::string Scene(const std::string& objects) {
    WriteAsset("scenes/s.json", "{\"objects\": " + objects + "}");
    // A test may call Scene() several times with the same path and new content, so the cache is
    // emptied before each load.
    AssetDatabase::Clear();
    engine->scenes().SetBuildScenes({"scenes/s.json"});
    std::string error;
    engine->scenes().LoadSceneNow(0, &error);
    return error;
  }
  // Dereferences both lookups unchecked, so the loaded scene must hold an object named "Button"
  // with a Clicker. Call it only after Scene() has returned an empty error.
  Clicker& FindClicker() { return *GameObject::Find("Button")->GetComponent<Clicker>(); }
};

TEST_F(Authoring, AuthoredCallsFindMethodsOnBasesAndMayNameTheBaseType) {
  WriteAsset("templates/shop.json", R"({"objects": [{"name": "ShopRoot", "components": [{"type": "Shop"}]}]})");
  // Object 1 has no plain Panel or Modal, only the derived Shop and Dialog, so the calls naming
  // "Panel" and "Modal" must match through the base type. The template override keyed "Panel"
  // reaches the Shop on its root in the same way.
  ASSERT_EQ(Scene(R"([
      {"id": 1, "name": "Window", "components": [{"type": "Shop"}, {"type": "Dialog"}]},
      {"template": "templates/shop.json", "name": "Big", "components": {"Panel": {"label": "big"}}},
      {"name": "Button", "components": [{"type": "Clicker", "onClick": [
          {"target": 1, "component": "Shop", "method": "Open"},
          {"target": 1, "component": "Shop", "method": "Close"},
          {"target": 1, "component": "Panel", "method": "Close"},
          {"target": 1, "component": "Modal", "method": "Show"}]}]}])"),
            "");
  FindClicker().onClick.Invoke();
  // The entries follow the authored order. The second and third calls name Shop and Panel
  // respectively, yet both end in Shop's override, hence "Shop.Close" twice.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Panel.Open", "Shop.Close", "Shop.Close", "Dialog.Show"}));
  EXPECT_EQ(GameObject::Find("Big")->GetComponent<Shop>()->label, "big") << "an override may name the base type";

  EXPECT_NE(Scene(R"([{"name": "A", "components": [{"type": "Modal"}]}])").find("unknown component type Modal"),
            std::string::npos)
      << "an abstract base is never added itself";
}

TEST_F(Authoring, AReferenceMayPickOneOfSeveralComponentsOfItsType) {
  // A Panel sits between the two Adapters so that an index counted over all components would go
  // wrong: #1 must mean the second Adapter, "b", not the Panel. The child carries its own pair to
  // show that the count is per object.
  const std::string target = R"({"id": 3, "name": "Adapters", "components": [
      {"type": "Adapter", "label": "a"}, {"type": "Panel"}, {"type": "Adapter", "label": "b"}],
      "children": [{"name": "Child", "components": [{"type": "Adapter", "label": "c"}, {"type": "Adapter", "label": "d"}]}]})";
  ASSERT_EQ(Scene("[" + target + R"(, {"name": "Button", "components": [
      {"type": "Clicker", "first": "3#0", "second": "3#1"}]}])"),
            "");
  EXPECT_EQ(FindClicker().first->label, "a");
  EXPECT_EQ(FindClicker().second->label, "b");
  // A bare id takes the first Adapter, the same as "3#0". In "3/Child#1" the path goes from object
  // 3 to its child by name, and the index then counts the child's Adapters, giving "d".
  ASSERT_EQ(Scene("[" + target + R"(, {"name": "Button", "components": [
      {"type": "Clicker", "first": 3, "second": "3/Child#1"}]}])"),
            "");
  EXPECT_EQ(FindClicker().first->label, "a");
  EXPECT_EQ(FindClicker().second->label, "d");

  // The object itself has Adapters #0 and #1, so #2 is one past the end; the child's "c" and "d"
  // do not extend the range. Letters and an empty index share one message.
  struct Case {
    const char* ref;
    const char* expected;
  } cases[] = {
      {"\"3#2\"", "\"Adapters\" has no Adapter #2"},
      {"\"3#x\"", "a component index after '#' is a number"},
      {"\"3#\"", "a component index after '#' is a number"},
  };
  for (const Case& c : cases) {
    std::string error = Scene("[" + target + R"(, {"name": "Button", "components": [{"type": "Clicker", "second": )" +
                              c.ref + "}]}]");
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.ref << ": " << error;
    // The error must also name the object and field that hold the reference, not just the target
    // it failed on.
    EXPECT_NE(error.find("object \"Button\", field \"Clicker.second\""), std::string::npos) << error;
  }
}

TEST_F(Authoring, ACallMayPassAnObjectAndItsCopyPassesTheCopiedObject) {
  // Ids 1 and 2 belong to the template file. A copy has to redirect both the call targets and the
  // object arguments to its own objects, or a click would act on the template itself.
  WriteAsset("templates/menu.json", R"({"objects": [{"id": 1, "name": "ServiceMenu", "components": [
      {"type": "Menu"},
      {"type": "Clicker", "onClick": [{"target": 1, "component": "Menu", "method": "SetBodyType", "arg": {"object": 2}},
                                      {"target": 1, "component": "Menu", "method": "Pick", "arg": {"object": 2}}]}],
      "children": [{"id": 2, "name": "Body", "components": [{"type": "Adapter", "label": "body"}]}]}]})");
  std::string error;
  auto tmpl = AssetDatabase::LoadTemplate("templates/menu.json", &error);
  ASSERT_TRUE(tmpl) << error;
  GameObject* menu = engine->Instantiate(*tmpl->root());
  menu->GetComponent<Clicker>()->onClick.Invoke();
  Menu& copied = *menu->GetComponent<Menu>();
  GameObject* body = &menu->transform().Find("Body")->gameObject();
  // Both calls pass the same authored argument, {"object": 2}. The method's parameter type decides
  // what arrives: SetBodyType takes an Adapter* and gets Body's component, while Pick takes a
  // GameObject* and gets Body itself.
  EXPECT_EQ(copied.picked, body->GetComponent<Adapter>()) << "a method taking a component gets the object's one";
  EXPECT_EQ(copied.pickedObject, body);

  // The call's target is null, yet its argument is still resolved at load, so the unknown id 9 is
  // reported with the index of the call in the list.
  EXPECT_NE(Scene(R"([{"name": "Button", "components": [{"type": "Clicker", "onClick": [
      {"target": null, "component": "Menu", "method": "Pick", "arg": {"object": 9}}]}]}])")
                .find("field \"Clicker.onClick[0].arg\": no object with id 9"),
            std::string::npos);
}

TEST_F(Authoring, TypedTemplatesAreCheckedAtLoadAndInstantiateGivesTheComponent) {
  // The Panel comes first and there are two Adapters, so the copy's result must be picked by type,
  // and the first match, "one", wins.
  WriteAsset("templates/adapter.json", R"({"objects": [{"name": "Part", "components": [
      {"type": "Panel"}, {"type": "Adapter", "label": "one"}, {"type": "Adapter", "label": "two"}]}]})");
  WriteAsset("templates/plain.json", R"({"objects": [{"name": "Plain"}]})");
  std::string error = Scene(R"([{"name": "Button", "components": [{"type": "Clicker", "prefab": "templates/plain.json"}]}])");
  // The whole message is compared here, not a fragment: scene path, object, field, then the
  // template and what it lacks.
  EXPECT_EQ(error,
            "scenes/s.json: object \"Button\", field \"Clicker.prefab\": templates/plain.json is a Template, "
            "not a template with Adapter on its root");

  ASSERT_EQ(Scene(R"([{"name": "Button", "components": [{"type": "Clicker", "prefab": "templates/adapter.json"}]}])"), "");
  Adapter* copy = Instantiate(FindClicker().prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->gameObject().IsInWorld());
  EXPECT_EQ(copy->label, "one");
  EXPECT_EQ(copy->gameObject().name(), "Part") << "a template's copy keeps the root's name";

  // The second Adapter is chosen on purpose: the copy must return the component matching the one
  // passed in, "two", and not simply the first Adapter on the new object.
  Adapter* second = copy->gameObject().GetComponents<Adapter>()[1];
  // The glm::quat constructor takes w first, so (1, 0, 0, 0) is the identity rotation.
  Adapter* secondCopy = Instantiate(*second, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(secondCopy->label, "two");
  EXPECT_NE(secondCopy, second);
  EXPECT_EQ(secondCopy->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(secondCopy->gameObject().name(), "Part(Clone)") << "a live object's copy is marked";

  // Code may set any template; copying one without the component is an error, and no copy is made.
  TemplateRef<Adapter> plain(AssetDatabase::LoadTemplate("templates/plain.json"));
  ASSERT_TRUE(plain);
  // Counting the engine's objects on both sides of the throw shows that no half-made copy is left
  // behind.
  const std::size_t before = engine->objects().size();
  EXPECT_THROW(Instantiate(plain), MissingObjectError);
  EXPECT_EQ(engine->objects().size(), before);
}

}  // namespace
}  // namespace tr::test
