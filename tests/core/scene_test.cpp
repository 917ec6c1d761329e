/*
 * Loads small JSON scenes and templates from a test asset folder and checks what the scene manager
 * and the hierarchy loader make of them. Scene tests go by build index through the engine and run
 * frames so that a requested load takes effect; loader tests read a file directly and look at the
 * returned objects or error. A failed load must hand back no objects and a single line that names
 * the fault. The Keeper statics are shared by the whole process, so the fixture resets them before
 * a test starts.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/asset_database.h"
#include "platform/core/event_list.h"
#include "platform/core/hierarchy_loader.h"
#include "platform/core/type_registry.h"

namespace tr::test {
namespace {

// The persistent-singleton pattern the game's process-wide objects follow.
class Keeper : public Component {
  TR_COMPONENT(Keeper)
 public:
  static inline Keeper* instance = nullptr;
  static inline int made = 0;
  // The first Keeper claims `instance` and moves its object out of reach of scene loads. A later
  // one finds the slot taken, destroys its own object and returns before the count, so `made`
  // tells how many were accepted, not how many woke.
  void Awake() override {
    if (instance && instance != this) {
      Destroy(&gameObject());
      return;
    }
    instance = this;
    ++made;
    DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    // A duplicate is destroyed too, and without this test its OnDestroy would clear the pointer to
    // the surviving Keeper.
    if (instance == this) instance = nullptr;
  }
};

class Scenes : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Scene files name component types as text, and the loader rejects a name it does not know, so
    // Keeper must be registered before a.json is read.
    TypeRegistry::Instance().RegisterComponent<Keeper>();
    // Statics outlive a test: a pointer left from an earlier one would make the first Keeper here
    // take itself for a duplicate.
    Keeper::instance = nullptr;
    Keeper::made = 0;
    WriteAsset("scenes/a.json", R"({"objects": [
        {"name": "Keeper", "components": [{"type": "Keeper"}]},
        {"name": "Local", "components": [{"type": "Probe", "label": "local"}]}]})");
    WriteAsset("scenes/b.json", R"({"objects": [{"name": "OnlyB"}]})");
    // The order gives the build indexes used below: 0 is a.json, 1 is b.json.
    engine.scenes().SetBuildScenes({"scenes/a.json", "scenes/b.json"});
  }
};

TEST_F(Scenes, AReloadKeepsPersistentObjectsAndADuplicateSingletonGoes) {
  std::string error;
  ASSERT_TRUE(engine.scenes().LoadSceneNow(0, &error)) << error;
  Frames(1);
  Keeper* first = Keeper::instance;
  ASSERT_NE(first, nullptr);
  engine.scenes().LoadScene(0);
  EXPECT_NE(GameObject::Find("Local"), nullptr) << "a synchronous load waits for the end of the frame";
  Frames(1);
  Frames(1);
  EXPECT_EQ(Keeper::instance, first);
  // The reload wakes a second Keeper from a.json, but it leaves Awake before `++made`, so the
  // count stays at 1.
  EXPECT_EQ(Keeper::made, 1);
  EXPECT_EQ(engine.FindObjectsOfType<Keeper>().size(), 1u);
  EXPECT_NE(GameObject::Find("Local"), nullptr);
  EXPECT_EQ(engine.scenes().activeScene().name, "a");
}

TEST_F(Scenes, ABackgroundLoadWaitsUntilActivationIsAllowed) {
  std::string error;
  ASSERT_TRUE(engine.scenes().LoadSceneNow(0, &error)) << error;
  auto op = engine.scenes().LoadSceneAsync(1);
  // Holds the load just short of its end: progress stops at 0.9, `isDone` stays false and the old
  // scene's objects live on, however many frames pass. Setting the flag back lets the next frame
  // swap the scenes.
  op->allowSceneActivation = false;
  Frames(5);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_NE(GameObject::Find("Local"), nullptr);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(GameObject::Find("Local"), nullptr);
  EXPECT_NE(GameObject::Find("OnlyB"), nullptr);
  // Keeper came from scene a, which is gone by now; it is still found because its Awake marked it
  // persistent.
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
}

// One broken scene: `what` is a readable label that also becomes the test's name, `scene` is the
// file's text, and `expected` is a part of the error, not the whole of it.
struct BadAsset {
  const char* what;
  const char* scene;
  const char* expected;
};

class BadAssets : public CoreTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(BadAssets, FailTheLoadWithOneLineNamingFileObjectAndField) {
  const BadAsset& bad = GetParam();
  WriteAsset("scenes/bad.json", bad.scene);
  WriteAsset("templates/ok.json", R"({"objects": [{"name": "Ok"}]})");
  auto result = HierarchyLoader::LoadFile("scenes/bad.json");
  EXPECT_FALSE(result.ok());
  // Must hold even when the fault comes late: in "a later object fails", object A is sound and B
  // is not, yet A is not handed back either.
  EXPECT_TRUE(result.objects.empty());
  EXPECT_NE(result.error.find(bad.expected), std::string::npos) << bad.what << ": " << result.error;
  EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// The large numbers are picked to look harmless once cut to 32 bits: 4294967296 is 2^32 and would
// become layer 0, and 4294967297 would become id 1, which another object already has.
// 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer, and would turn into -1.
INSTANTIATE_TEST_SUITE_P(
    Core, BadAssets,
    ::testing::Values(
        BadAsset{"malformed", R"({"objects": [)", "scenes/bad.json: malformed JSON"},
        BadAsset{"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "scenes/bad.json: object \"A\", field \"components\": unknown component type Nope"},
        BadAsset{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "lable": "x"}]}]})",
                 "object \"A\", field \"Probe.lable\": unknown field"},
        BadAsset{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "number": "7"}]}]})",
                 "object \"A\", field \"Probe.number\": expected an integer"},
        BadAsset{"dangling id", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": 9}]}]})",
                 "object \"A\", field \"Probe.other\": no object with id 9"},
        BadAsset{"missing template", R"({"objects": [{"name": "A", "template": "templates/gone.json"}]})",
                 "templates/gone.json: missing file"},
        BadAsset{"wrong ref target", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "peer": 2}]},
                                        {"id": 2, "name": "B"}]})",
                 "field \"Probe.peer\": \"B\" has no"},
        BadAsset{"path escaping assets", R"({"objects": [{"name": "A", "template": "../secret.json"}]})",
                 "not a path under assets/"},
        BadAsset{"a later object fails", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe",
            "other": null}]}, {"name": "B", "components": [{"type": "Spawnless"}]}]})",
                 "unknown component type Spawnless"},
        // Values of the wrong JSON type or out of range end in the same line, never in an exception
        // or a wrapped integer.
        BadAsset{"name of the wrong type", R"({"objects": [{"name": []}]})", "field \"name\": expected a string"},
        BadAsset{"layer wraps to 0", R"({"objects": [{"name": "A", "layer": 4294967296}]})",
                 "object \"A\", field \"layer\": expected a layer from 0 to 31"},
        BadAsset{"id wraps onto another", R"({"objects": [{"id": 1, "name": "A"}, {"id": 4294967297, "name": "B"}]})",
                 "object \"B\", field \"id\": expected a 32-bit integer"},
        BadAsset{"id beyond 64 bits signed", R"({"objects": [{"id": 18446744073709551615, "name": "A"}]})",
                 "field \"id\": expected a 32-bit integer"},
        BadAsset{"integer field beyond 32 bits", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "number": 18446744073709551615}]}]})", "field \"Probe.number\": expected a 32-bit integer"},
        BadAsset{"reference id beyond 32 bits", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe",
            "other": 4294967297}]}]})", "field \"Probe.other\": an object id must be a 32-bit integer"},
        BadAsset{"reference path id beyond 32 bits", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe",
            "other": "4294967297/Child"}]}]})", "field \"Probe.other\": an object id must be a 32-bit integer"},
        BadAsset{"template is a folder", R"({"objects": [{"name": "A", "template": "templates"}]})",
                 "templates: no loader for files without extension"}),
    [](const ::testing::TestParamInfo<BadAsset>& caseInfo) {
      // GoogleTest takes no spaces in a test name, so letters and digits alone are kept: "layer
      // wraps to 0" becomes "layerwrapsto0". Two labels that differ just in spaces or punctuation
      // would clash. The cast is needed because std::isalnum is undefined for negative char
      // values.
      std::string name;
      for (const char* c = caseInfo.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// A folder where a file belongs is a clear error, for scenes and for the assets they name.
TEST_F(Scenes, AFolderReadAsAFileIsAnError) {
  // The folders carry a .json ending on purpose: a folder without an extension is turned down
  // earlier, for having no loader, and would not reach the read.
  std::filesystem::create_directories(assets / "templates" / "dir.json");
  std::filesystem::create_directories(assets / "scenes" / "dir.json");
  WriteAsset("scenes/a.json", R"({"objects": [{"name": "A", "template": "templates/dir.json"}]})");
  EXPECT_EQ(HierarchyLoader::LoadFile("scenes/a.json").error,
            "scenes/a.json: object \"A\", field \"template\": templates/dir.json: is a folder, not a file");
  EXPECT_EQ(HierarchyLoader::LoadFile("scenes/dir.json").error, "scenes/dir.json: is a folder, not a file");
}

// Nesting beyond the limit is refused with the one line, whether written out or reached
// through a template.
TEST_F(Scenes, HierarchiesDeeperThanTheLimitAreRefused) {
  // Builds one object inside another, `depth` levels in all, named L0 downwards. For depth 2 the
  // first loop writes L0, opens its children and writes L1; the second closes L1 with its list,
  // then L0. The innermost object gets no children list.
  auto chain = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += std::string(i ? ", \"children\": [" : "") + "{\"name\": \"L" + std::to_string(i) + "\"";
    for (int i = 0; i < depth; ++i) text += i + 1 < depth ? "}]" : "}";
    return "{\"objects\": [" + text + "]}";
  };
  WriteAsset("scenes/64.json", chain(64));
  EXPECT_TRUE(HierarchyLoader::LoadFile("scenes/64.json").ok());
  // 65 is the first depth over the limit. 8000 must give the very same error, at L63, the 64th
  // object, so what lies further down makes no difference to the outcome.
  for (int depth : {65, 8000}) {
    WriteAsset("scenes/deep.json", chain(depth));
    auto result = HierarchyLoader::LoadFile("scenes/deep.json");
    EXPECT_EQ(result.error, "scenes/deep.json: object \"L63\": the hierarchy is deeper than 64 objects") << depth;
    EXPECT_TRUE(result.objects.empty());
  }
  // E is already at level 5 and the template's root takes its place, so 61 levels end at 4 + 61 =
  // 65, one too many, though the template alone is within the limit.
  WriteAsset("templates/tall.json", chain(61));  // levels 5 to 65 under E
  WriteAsset("scenes/onto.json", R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C",
      "children": [{"name": "D", "children": [{"name": "E", "template": "templates/tall.json"}]}]}]}]}]})");
  EXPECT_EQ(HierarchyLoader::LoadFile("scenes/onto.json").error,
            "scenes/onto.json: object \"E\", field \"template\": the hierarchy is deeper than 64 objects");
}

TEST_F(Scenes, TemplateInstancesTakeOverridesAndEventListsCallMethods) {
  WriteAsset("templates/box.json", R"({"objects": [{"name": "Box", "components": [{"type": "Probe", "number": 1}],
      "children": [{"name": "Body", "components": [{"type": "Probe", "label": "body"}]}]}]})");
  // An override key is a component type on the template's root, or a child's path, a colon and the
  // type. A reference is an id, optionally followed by a path below that object, so "1/Body"
  // reaches a child that exists just in the template.
  WriteAsset("scenes/c.json", R"({"objects": [
      {"id": 1, "template": "templates/box.json", "name": "Box A",
       "components": {"Probe": {"number": 5}, "Body:Probe": {"label": "body-a"}}},
      {"id": 2, "name": "Watcher", "components": [{"type": "Probe", "other": "1/Body"}]}]})");
  auto result = HierarchyLoader::LoadFile("scenes/c.json");
  ASSERT_TRUE(result.ok()) << result.error;
  // Find looks among the engine's objects, so the loaded ones are handed over first;
  // `result.objects` is moved from after this.
  engine.AdoptAll(std::move(result.objects));
  GameObject* box = GameObject::Find("Box A");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetComponent<Probe>()->number, 5);
  EXPECT_EQ(box->transform().Find("Body")->gameObject().GetComponent<Probe>()->label, "body-a");
  EXPECT_EQ(GameObject::Find("Watcher")->GetComponent<Probe>()->other.Get(), &box->transform().Find("Body")->gameObject());

  EventList list;
  list.AddCall({box, "Probe", "Bump", 3});
  list.Invoke();
  list.Invoke();
  // The override set 5 in place of the template's 1, and two invocations with argument 3 bring it
  // to 5 + 3 + 3 = 11.
  EXPECT_EQ(box->GetComponent<Probe>()->number, 11);
}

}  // namespace
}  // namespace tr::test
