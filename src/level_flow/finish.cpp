/*
 * Ends the run: a trigger reports the finish to the player, and Launch prepares the ring stack,
 * the flyer's target and score, the board and the camera. Fly then releases the flyer, so Launch
 * has to come first or the flyer would head for an old target. Rings are kept in level order,
 * index 0 for level 1, and are recoloured when the theme changes.
 */
#include "level_flow/finish.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "run/box.h"
#include "run/player.h"

namespace tr {

Finish::Finish() : JUMP(Animator::StringToHash("jump")) {}

void Finish::Describe(FieldVisitor& v) {
  Field(v, "board", board);
  Field(v, "money", money);
  Field(v, "scheme", scheme);
  Field(v, "rings", rings);
  Field(v, "vCamera", vCamera);
  Field(v, "endPath", endPath);
}

void Finish::Start() { ColorRings(); }

// Subscribed only while enabled; OnDisable removes the same handler, so the scheme does not call a
// disabled finish.
void Finish::OnEnable() {
  if (scheme) scheme->onThemeChange.Add(this, &Finish::ColorRings);
}

void Finish::OnDisable() {
  if (scheme) scheme->onThemeChange.Remove(this, &Finish::ColorRings);
}

void Finish::ColorRings() {
  if (!scheme) return;
  for (std::size_t i = 0; i < rings.size(); ++i)
    if (rings[i]) rings[i]->AttachColor(*scheme, static_cast<int>(i) + 1);
}

void Finish::OnTriggerEnter(Collider& other) {
  // The collider may sit deep in the player's hierarchy, so Player is looked up on the root. A
  // disabled player is ignored.
  Player* player = other.transform().root()->gameObject().GetComponent<Player>();
  if (player && player->enabled()) player->NotifyFinish(*this);
}

void Finish::Launch(Box& box) {
  Log::Info("WIN");
  // Must precede the target lookup, because the ring for this level may not exist until now.
  SpawnRings(box.level);
  if (money) {
    // Level 7 aims at rings[6]; levels below 1 use the first ring. If that ring is missing, the
    // flyer keeps the target it had.
    std::size_t target = static_cast<std::size_t>(std::max(box.level, 1)) - 1;
    if (target < rings.size() && rings[target]) money->target = rings[target]->transform().position();
    // The callback holds its own reference to the board and the trigger id instead of this finish,
    // and checks the board again when called.
    Ref<Animator> jumper = board;
    const int jump = JUMP;
    money->stopSpin = [jumper, jump] {
      if (jumper) jumper->SetTrigger(jump);
    };
  }
  if (board) board->SetTrigger(JUMP);
  if (vCamera) vCamera->SetActive(true);
  if (money) money->score = box.level;
}

void Finish::Fly() {
  if (!money) return;
  // The flyer keeps its world pose but gets the finish as parent, whose rotation it then turns
  // towards. Enabling it starts its Update.
  money->transform().SetParent(&transform(), true);
  money->SetEnabled(true);
}

// Grows the stack downwards to needDegree rings by copying the first one; a stack that is already
// taller is left alone.
void Finish::SpawnRings(int needDegree) {
  const std::size_t need = static_cast<std::size_t>(std::max(needDegree, 0));
  if (rings.size() > need) return;
  if (rings.size() < 2 || !rings[0] || !rings[1]) {
    // The spacing comes from the first two rings: without them the stack cannot grow.
    Log::Error("[WARN] Finish \"" + gameObject().name() + "\" needs two rings to add more; it has " +
               std::to_string(rings.size()));
    return;
  }
  std::vector<Ref<FinishRing>> grown(need);
  std::copy(rings.begin(), rings.end(), grown.begin());
  const Transform& first = rings[0]->transform();
  const float spacing = first.position().y - rings[1]->transform().position().y;
  for (std::size_t level = rings.size() + 1; level <= need; ++level) {
    // With the first ring at y 0 and the second at -1.5 the spacing is 1.5, so level 3 lands at 0
    // - 1.5 * 2 = -3. x and z stay those of the first ring.
    glm::vec3 position = first.position() - glm::vec3(0.0f, spacing * static_cast<float>(level - 1), 0.0f);
    GameObject* copy = Instantiate(rings[0]->gameObject(), position, first.rotation(), first.parent());
    FinishRing* ring = copy->GetComponent<FinishRing>();
    grown[level - 1] = ring;
    // A copy starts with the first ring's number and colours, so it needs its own level here.
    if (ring && scheme) ring->AttachColor(*scheme, static_cast<int>(level));
  }
  rings = std::move(grown);
}

}  // namespace tr
