/*
 * Covers the life of game objects: copying, templates, destruction, parenting, lookup and errors
 * thrown from hooks. Objects are created through the engine, which keeps the list of live ones.
 * Destroy marks an object at once but frees it at the end of a frame, so the tests hold Ref
 * handles to see the mark and step frames to see the removal. Hook calls are read from the Probe
 * journal.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/asset_database.h"
#include "platform/core/template.h"
#include "platform/math/rotation.h"

namespace tr::test {
namespace {

using ::testing::ElementsAre;

class Objects : public CoreTest {};

TEST_F(Objects, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
  GameObject* outside = engine.CreateGameObject("Outside");
  auto* outsideProbe = outside->AddComponent<Probe>();
  GameObject* root = engine.CreateGameObject("Root");
  GameObject* child = engine.CreateGameObject("Child", &root->transform());
  auto* rootProbe = root->AddComponent<Probe>();
  auto* childProbe = child->AddComponent<Probe>();
  // The root's two references point inside the copied tree and the child's two point outside it.
  // An object reference and a component reference are tried on each side, because both kinds need
  // remapping.
  rootProbe->other = child;
  rootProbe->peer = childProbe;
  rootProbe->number = 7;
  childProbe->other = outside;
  childProbe->peer = outsideProbe;

  GameObject* copy = engine.Instantiate(*root, glm::vec3(1, 2, 3), Euler(0, 90, 0));
  auto* copyProbe = copy->GetComponent<Probe>();
  GameObject* copyChild = &copy->transform().GetChild(0)->gameObject();
  auto* copyChildProbe = copyChild->GetComponent<Probe>();

  EXPECT_EQ(copy->name(), "Root(Clone)");
  EXPECT_EQ(copyProbe->number, 7);
  // Inside references must follow to the copy's own child. If they still led to the original
  // child, changing the copy would change its source.
  EXPECT_EQ(copyProbe->other.Get(), copyChild);
  EXPECT_EQ(copyProbe->peer.Get(), copyChildProbe);
  EXPECT_EQ(copyChildProbe->other.Get(), outside);
  EXPECT_EQ(copyChildProbe->peer.Get(), outsideProbe);
  EXPECT_NEAR(glm::distance(copy->transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}

TEST_F(Objects, TemplatesAreNeverLiveAndTheirCopiesAre) {
  WriteAsset("templates/t.json", R"({"objects": [{"id": 1, "name": "T",
      "components": [{"type": "Probe", "label": "t", "other": 2}],
      "children": [{"id": 2, "name": "Kid"}]}]})");
  std::string error;
  auto tmpl = AssetDatabase::LoadTemplate("templates/t.json", &error);
  ASSERT_TRUE(tmpl) << error;
  // A frame is run to show that a loaded template gets no Awake, Start or Update, although its
  // Probe is fully built.
  Frames(1);
  EXPECT_TRUE(Probe::Journal().empty());
  GameObject* copy = engine.Instantiate(*tmpl->root());
  // A copy of a template keeps the plain name, while the copy of a live object above gets
  // "(Clone)" added.
  EXPECT_EQ(copy->name(), "T");
  // Awake already sees the label "t", so the fields from the JSON are in place before the first
  // hook runs.
  EXPECT_THAT(Probe::Journal(), ElementsAre("t.Awake", "t.OnEnable"));
  EXPECT_EQ(copy->GetComponent<Probe>()->other.Get(), &copy->transform().Find("Kid")->gameObject());
}

TEST_F(Objects, ADestroyedObjectTestsAbsentAtOnceAndLivesToTheEndOfTheFrame) {
  GameObject* go = engine.CreateGameObject("Doomed");
  auto* probe = go->AddComponent<Probe>();
  probe->label = "d";
  // Ref handles are taken before Destroy, so that the same handles can be seen turning from
  // present to absent.
  Ref<GameObject> handle = go;
  Ref<Probe> probeHandle = probe;
  Destroy(go);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(probeHandle);
  // The raw pointer may be used here because no frame has ended since Destroy. After the Frame
  // call below it dangles, and only the handles may be asked.
  EXPECT_EQ(go->name(), "Doomed");  // memory still there this frame
  EXPECT_EQ(engine.objects().size(), 1u);
  // A handle to a destroyed object throws when followed, even though the memory is still there.
  // Code that may hold a dead handle has to test it first.
  EXPECT_THROW(handle->name(), MissingObjectError);
  Probe::Journal().clear();
  engine.Frame(1.0f / 60);
  // The object gets no Start or Update in its last frame, just the two closing hooks, with
  // OnDisable before OnDestroy.
  EXPECT_THAT(Probe::Journal(), ElementsAre("d.OnDisable", "d.OnDestroy"));
  EXPECT_TRUE(engine.objects().empty());
  EXPECT_FALSE(handle);
}

TEST_F(Objects, DestroyingAParentTakesItsChildrenAndDelayedDestroyWaits) {
  GameObject* parent = engine.CreateGameObject("P");
  GameObject* child = engine.CreateGameObject("C", &parent->transform());
  Ref<GameObject> childRef = child;
  Destroy(child);  // child queued before its parent: both must go cleanly
  Destroy(parent);
  Frames(1);
  EXPECT_TRUE(engine.objects().empty());
  GameObject* later = engine.CreateGameObject("Later");
  Ref<GameObject> laterRef = later;
  // At 1/60 s a frame, three frames make 0.05 s and the object is still there. Five more make
  // 0.133 s, which is past the 0.1 s delay.
  Destroy(later, 0.1f);
  Frames(3);
  EXPECT_TRUE(laterRef);
  Frames(5);
  EXPECT_FALSE(laterRef);
}

TEST_F(Objects, ReparentingKeepsTheWorldPoseUnlessToldNot) {
  GameObject* a = engine.CreateGameObject("A");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetRotation(Euler(0, 90, 0));
  GameObject* b = engine.CreateGameObject("B");
  b->transform().SetPosition({0, 0, 5});
  // B keeps its world place, so its local position has to change. Its offset from A is (-10,0,5),
  // and undoing A's turn gives about (-5,0,-10).
  b->transform().SetParent(&a->transform());
  EXPECT_NEAR(glm::distance(b->transform().position(), glm::vec3(0, 0, 5)), 0.0f, 1e-5f);
  // A +90° turn about y maps +z to +x: (0,0,5) lies 10 units left of A, i.e. local -z... check by round trip.
  EXPECT_NEAR(glm::distance(a->transform().TransformPoint(b->transform().localPosition()), glm::vec3(0, 0, 5)), 0.0f,
              1e-5f);
  GameObject* c = engine.CreateGameObject("C");
  c->transform().SetLocalPosition({1, 0, 0});
  // With false the local position is kept and the world position moves instead. A's turn takes +x
  // to -z, so local (1,0,0) lands at (10,0,0) + (0,0,-1).
  c->transform().SetParent(&a->transform(), false);
  EXPECT_EQ(c->transform().localPosition(), glm::vec3(1, 0, 0));
  EXPECT_NEAR(glm::distance(c->transform().position(), glm::vec3(10, 0, -1)), 0.0f, 1e-5f);
}

TEST_F(Objects, SiblingOrderFindAndComponentLookups) {
  GameObject* root = engine.CreateGameObject("Root");
  GameObject* x = engine.CreateGameObject("X", &root->transform());
  GameObject* y = engine.CreateGameObject("Y", &root->transform());
  GameObject* deep = engine.CreateGameObject("Deep", &y->transform());
  deep->AddComponent<Probe>();
  // Y was added second. Moving it to the front pushes X from index 0 to 1.
  y->transform().SetAsFirstSibling();
  EXPECT_EQ(root->transform().GetChild(0), &y->transform());
  EXPECT_EQ(x->transform().GetSiblingIndex(), 1);
  // Find takes a path from a root as well as a bare name, which it matches at any depth.
  EXPECT_EQ(GameObject::Find("Root/Y/Deep"), deep);
  EXPECT_EQ(GameObject::Find("Deep"), deep);
  EXPECT_NE(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(deep->GetComponentInParent<Probe>(), deep->GetComponent<Probe>());
  // Deep is still active in itself but not in the hierarchy. Lookups skip it from here on, unless
  // they are passed true to include inactive objects.
  y->SetActive(false);
  EXPECT_EQ(GameObject::Find("Deep"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<Probe>(true), nullptr);
}

// Throws from a hook on purpose, to show that the engine catches it, logs the component type, the
// hook and the object name, and still updates other components.
struct Thrower : Component {
  TR_COMPONENT(Thrower)
  void Update() override { throw std::runtime_error("bad update"); }
};

TEST_F(Objects, AnExceptionInAHookIsOneErrorLineAndTheFrameGoesOn) {
  engine.CreateGameObject("T")->AddComponent<Thrower>();
  auto* probe = engine.CreateGameObject("P")->AddComponent<Probe>();
  probe->label = "p";
  std::size_t mark = Log::Mark();
  Frames(1);
  EXPECT_TRUE(Log::Contains("Exception in Thrower.Update on \"T\": bad update", mark));
  EXPECT_NE(std::find(Probe::Journal().begin(), Probe::Journal().end(), "p.Update"), Probe::Journal().end());
}

}  // namespace
}  // namespace tr::test
