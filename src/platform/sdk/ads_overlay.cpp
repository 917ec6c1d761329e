/*
 * Builds a canvas for the local ads network and keeps it in step with the network's state. Nothing
 * is created until there is something to show; then the whole tree is made at once, and later
 * frames switch its parts on and off and refresh their texts. The buttons do not change the
 * overlay themselves: they call AdsSdk, and the next sync shows the result. EndFrame also drives
 * the network's clock, so without this system no load would be answered and no advert would run
 * on.
 */
#include "platform/sdk/ads_overlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/store_review.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tr {
namespace {

constexpr glm::vec4 kInterstitialCard{0.20f, 0.42f, 0.86f, 1.0f};
constexpr glm::vec4 kRewardedCard{0.96f, 0.58f, 0.16f, 1.0f};
constexpr glm::vec4 kInk{0.12f, 0.12f, 0.16f, 1.0f};

// size is added to the area between the anchors: left at zero, the object fills that area; with
// both anchors on one point, it is the object's whole size.
RectTransform* Place(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size = {0.0f, 0.0f}) {
  auto* rect = object.AddComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->sizeDelta = size;
  return rect;
}

GameObject* Child(Engine& engine, const char* name, GameObject& parent) {
  return engine.CreateGameObject(name, &parent.transform());
}

// Fills its parent, and callers narrow it afterwards through the anchors. It takes no raycasts, so
// a press on the words reaches the button or panel beneath.
Text* Label(Engine& engine, GameObject& parent, const char* name, int size, glm::vec4 color) {
  GameObject* object = Child(engine, name, parent);
  Place(*object, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto* text = object->AddComponent<Text>();
  text->fontSize = size;
  text->color = color;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  text->font = AssetRef<Font>(AssetDatabase::Load<Font>("ui/fonts/display.json"));
  text->boldFont = AssetRef<Font>(AssetDatabase::Load<Font>("ui/fonts/display_bold.json"));
  return text;
}

// The game's rounded panels, tinted; a flat colour where the look is not there (tests).
Image* Panel(GameObject& object, const char* sprite, float edge, glm::vec4 color) {
  auto* image = object.AddComponent<Image>();
  image->color = color;
  if (auto picture = AssetDatabase::Load<Sprite>(sprite)) {
    image->SetSprite(picture);
    image->type = Image::Type::Sliced;
    // edge is in the picture's own units, so it is scaled by the same factor that pixelsPerUnit is
    // given below.
    image->border = glm::vec4(edge * kSvgPixelsPerUnit);
    image->pixelsPerUnit = kSvgPixelsPerUnit;
  }
  return image;
}

}  // namespace

void InstallAdsNetwork(Engine& engine) { engine.AddSystem(std::make_unique<AdsOverlay>(engine)); }

AdsOverlay::AdsOverlay(Engine& engine) : engine_(engine) {}

// After the interface has handled this frame's pointer, so a press on the close button shows.
void AdsOverlay::PollInput() {
  // With no tree and no advert there is nothing a press could have changed. A banner waiting for
  // its first drawing is left to EndFrame.
  if (root_ || AdsSdk::Showing()) Sync();
  // The game does not see this Escape: input stays taken until the frame ends.
  if (AdsSdk::MediationDebuggerShown() && Input::State().keysDown.count("escape")) AdsSdk::HideMediationDebugger();
}

// The tick goes first, so an advert that ends or a banner that loads in this frame is drawn that
// way at once. Sync goes before SyncReview: it builds the tree for a new review launch, and
// SyncReview then has a notice to switch on.
void AdsOverlay::EndFrame() {
  AdsSdk::Tick(Time::unscaledDeltaTime());
  Sync();
  SyncReview();
  SyncDebugger();
}

// Makes the banner, advert, review notice and debugger together, whichever of them was asked for,
// so that Sync and SyncDebugger can use their parts unchecked once root_ is set.
void AdsOverlay::Build() {
  GameObject* root = engine_.CreateGameObject(kRootName);
  engine_.DontDestroyOnLoad(*root);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = 30000;  // above every game canvas
  root_ = root;

  GameObject* banner = Child(engine_, "Banner", *root);
  // Spans the bottom edge with no height yet. Sync sets the height, and the pivot on the bottom
  // edge makes it grow upwards.
  banner_ = Place(*banner, {0.0f, 0.0f}, {1.0f, 0.0f});
  banner_->pivot = {0.5f, 0.0f};
  banner->AddComponent<Image>();
  Label(engine_, *banner, "Label", 38, kInk)->SetText("<b>Twinroad</b> test banner");
  GameObject* badge = Child(engine_, "Badge", *banner);
  auto* badgeRect = Place(*badge, {0.0f, 0.5f}, {0.0f, 0.5f}, {86.0f, 52.0f});
  badgeRect->anchoredPosition = {70.0f, 0.0f};
  Panel(*badge, "ui/panels/pill.svg", 32.0f, {0.98f, 0.76f, 0.18f, 1.0f});
  Label(engine_, *badge, "Label", 32, kInk)->SetText("<b>Ad</b>");

  GameObject* advert = Child(engine_, "Advert", *root);
  Place(*advert, {0.0f, 0.0f}, {1.0f, 1.0f});
  // The backdrop takes every press, so nothing under the advert is touched.
  advert->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.82f};
  advert_ = advert;

  GameObject* card = Child(engine_, "Card", *advert);
  Place(*card, {0.06f, 0.2f}, {0.94f, 0.8f});
  // Kept because Sync recolours the card for each kind of advert.
  card_ = Panel(*card, "ui/panels/panel.svg", 80.0f, kInterstitialCard);
  auto* cardButton = card->AddComponent<Button>();
  cardButton->targetGraphic = card_.Get();
  // The network reports a player's press once per advert, so repeated taps on the card need no
  // check here.
  cardButton->onClick.AddListener([](const EventArg&) { AdsSdk::ClickShownAdvert(); });
  // The three labels share the card by height: the title from 0.55 up, the hint from 0.42 to 0.55,
  // the countdown below 0.36.
  title_ = Label(engine_, *card, "Title", 84, glm::vec4(1.0f));
  title_->rectTransform()->anchorMin = {0.0f, 0.55f};
  Text* hint = Label(engine_, *card, "Hint", 44, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
  hint->rectTransform()->anchorMin = {0.1f, 0.42f};
  hint->rectTransform()->anchorMax = {0.9f, 0.55f};
  hint->SetText("A test advert of the local ads network. Tap to visit.");
  countdown_ = Label(engine_, *card, "Countdown", 64, glm::vec4(1.0f));
  countdown_->rectTransform()->anchorMax = {1.0f, 0.36f};

  GameObject* close = Child(engine_, "Close", *advert);
  auto* closeRect = Place(*close, {1.0f, 1.0f}, {1.0f, 1.0f}, {220.0f, 110.0f});
  // With the pivot and both anchors on the top right corner, the offset is simply the gap to the
  // screen's edges: 40 units from the right, 60 from the top.
  closeRect->pivot = {1.0f, 1.0f};
  closeRect->anchoredPosition = {-40.0f, -60.0f};
  auto* closeImage = Panel(*close, "ui/panels/pill.svg", 32.0f, {0.96f, 0.96f, 0.98f, 1.0f});
  close_ = close->AddComponent<Button>();
  close_->targetGraphic = closeImage;
  close_->onClick.AddListener([](const EventArg&) { AdsSdk::CloseShownAdvert(); });
  closeLabel_ = Label(engine_, *close, "Label", 40, kInk);

  GameObject* review = Child(engine_, "ReviewRequested", *root);
  auto* reviewRect = Place(*review, {0.5f, 1.0f}, {0.5f, 1.0f}, {760.0f, 150.0f});
  reviewRect->pivot = {0.5f, 1.0f};
  reviewRect->anchoredPosition = {0.0f, -120.0f};
  Panel(*review, "ui/panels/pill.svg", 32.0f, {0.13f, 0.16f, 0.28f, 0.94f});
  Label(engine_, *review, "Label", 44, glm::vec4(1.0f))->SetText("Review requested: thank you!");
  // Hidden until SyncReview sees a launch, since the tree may have been built for a banner or an
  // advert.
  review->SetActive(false);
  review_ = review;
  BuildDebugger(*root);
}

void AdsOverlay::BuildDebugger(GameObject& root) {
  GameObject* debugger = Child(engine_, "Debugger", root);
  Place(*debugger, {0.0f, 0.0f}, {1.0f, 1.0f});
  debugger->AddComponent<Image>()->color = {0.03f, 0.04f, 0.09f, 0.9f};  // takes every press

  GameObject* card = Child(engine_, "Card", *debugger);
  // All of the screen but its edges, so that the report and its Close button fit a landscape
  // window too (its lines wrap less there).
  Place(*card, {0.05f, 0.05f}, {0.95f, 0.95f});
  Panel(*card, "ui/panels/panel.svg", 80.0f, {0.96f, 0.97f, 1.0f, 1.0f});
  Text* title = Label(engine_, *card, "Title", 64, kInk);
  // A strip along the card's top edge, 140 units high and starting 40 below it.
  title->rectTransform()->anchorMin = {0.0f, 1.0f};
  title->rectTransform()->pivot = {0.5f, 1.0f};
  title->rectTransform()->sizeDelta = {0.0f, 140.0f};
  title->rectTransform()->anchoredPosition = {0.0f, -40.0f};
  title->SetText("<b>Mediation debugger</b>");
  Text* report = Label(engine_, *card, "Report", 34, kInk);
  report->alignment = TextAnchor::UpperLeft;
  // On a stretched label a negative size is a margin. The 380 units off the height make room for
  // the title above (40 + 140) and the Close button below (60 + 130).
  report->rectTransform()->sizeDelta = {-120.0f, -380.0f};
  report->rectTransform()->anchoredPosition = {0.0f, -10.0f};
  debuggerReport_ = report;

  GameObject* close = Child(engine_, "Close", *card);
  auto* closeRect = Place(*close, {0.5f, 0.0f}, {0.5f, 0.0f}, {420.0f, 130.0f});
  closeRect->pivot = {0.5f, 0.0f};
  closeRect->anchoredPosition = {0.0f, 60.0f};
  auto* closeImage = Panel(*close, "ui/panels/pill.svg", 32.0f, {0.27f, 0.56f, 0.96f, 1.0f});
  auto* button = close->AddComponent<Button>();
  button->targetGraphic = closeImage;
  button->onClick.AddListener([](const EventArg&) { AdsSdk::HideMediationDebugger(); });
  Label(engine_, *close, "Label", 48, glm::vec4(1.0f))->SetText("<b>Close</b>");
  debugger->SetActive(false);
  debugger_ = debugger;
}

void AdsOverlay::SyncDebugger() {
  const bool shown = AdsSdk::MediationDebuggerShown();
  // The debugger can be the first thing shown, so it may have to build the tree; while it is
  // closed, a missing tree is left alone.
  if (!root_) {
    if (!shown) return;
    Build();
  }
  debugger_->SetActive(shown);
  // Written anew each frame while open, because loads and waiting callbacks change under it.
  if (shown) debuggerReport_->SetText(AdsSdk::DebuggerReport());
}

void AdsOverlay::SyncReview() {
  constexpr float kShownFor = 2.5f;
  // A launch is noticed by the changed count, so several launches between two frames show one
  // notice. A failed launch is marked as seen but starts no notice.
  if (ReviewManager::LaunchCount() != reviewsSeen_) {
    reviewsSeen_ = ReviewManager::LaunchCount();
    if (ReviewManager::LastLaunchSucceeded()) reviewShownFor_ = kShownFor;
  } else if (reviewShownFor_ > 0.0f) {
    // Counted in unscaled time, so a game that stops its own clock does not keep the notice up.
    // The frame that starts the notice takes nothing off.
    reviewShownFor_ -= Time::unscaledDeltaTime();
  }
  if (review_) review_->SetActive(reviewShownFor_ > 0.0f);
}

void AdsOverlay::Sync() {
  const ShownAdvert* shown = AdsSdk::Showing();
  const bool banner = AdsSdk::BannerVisible();
  const bool review = ReviewManager::LaunchCount() != reviewsSeen_ || reviewShownFor_ > 0.0f;
  if (!root_) {
    // Returning here keeps a game that shows none of these free of an extra canvas.
    if (!shown && !banner && !review) return;
    Build();
  }
  banner_->gameObject().SetActive(banner);
  if (banner) {
    const glm::vec2 screen = Input::State().screenSize;
    const float scale = root_->GetComponent<Canvas>()->ScaleFactorFor(screen);
    // The banner's height is in screen pixels and the canvas works in scaled units: 150 pixels at
    // a scale of 2 become 75 units. The zero width adds nothing to the full-width anchors.
    banner_->sizeDelta = {0.0f, AdsSdk::BannerRect().height / scale};
    if (auto* image = banner_->GetComponent<Image>()) image->color = AdsSdk::BannerColor();
  }

  advert_->SetActive(shown != nullptr);
  if (!shown) return;
  card_->color = shown->rewarded ? kRewardedCard : kInterstitialCard;
  title_->SetText(shown->rewarded ? "<b>Rewarded advert</b>" : "<b>Test advert</b>");
  // Whole seconds left, counting down 5, 4, ... 1 (frame times do not add up exactly).
  const float remaining = shown->Remaining();
  // The small slack keeps 4.0004 s at 4 instead of jumping to 5, and the lower bound of 1 stops a
  // last sliver such as 0.0005 s from reading 0 too early.
  const int seconds = remaining > 0.0f ? std::max(1, static_cast<int>(std::ceil(remaining - 0.001f))) : 0;
  if (shown->rewarded)
    countdown_->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned");
  else
    countdown_->SetText(seconds > 0 ? std::to_string(seconds) : "");
  // Until the advert may be closed, the button is dead and serves as a second countdown.
  close_->SetInteractable(shown->CanClose());
  // A rewarded advert closed before its end pays nothing; the button says so.
  if (!shown->CanClose())
    closeLabel_->SetText(std::to_string(seconds));
  else
    closeLabel_->SetText(shown->rewarded && seconds > 0 ? "Skip" : "Close");
}

}  // namespace tr
