// An endless tile: pictures, highlight and vanishing.

#include "endless/endless_card.h"

#include <algorithm>
#include <cstdlib>

#include "core/sprite_source.h"
#include "endless/endless_card_blackout.h"
#include "endless/main_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/tween_runner.h"
#include "platform/input/box_collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace triptych {
namespace {

constexpr engine::Color kFrame = engine::Color::Hex(0xFFB930);
constexpr engine::Color kBody = engine::Color::Hex(0xFFF8EC);
constexpr engine::Color kInk = engine::Color::Hex(0x2D2A3E);

engine::SpriteRenderer& Part(engine::Scene& scene, engine::Transform* parent, const char* name,
                             const char* sprite, engine::Vec2 size, engine::Vec2 at = {}) {
  engine::GameObject& child = scene.CreateObject(name, parent);
  child.transform().localPosition = at;
  auto& renderer = child.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = SpriteSource::Get(scene, sprite);
  renderer.size = size;
  return renderer;
}

// The body keeps its drawn shape (a rim below the square top).
engine::Vec2 BodySize(const engine::Sprite* sprite) {
  if (sprite == nullptr || sprite->width() <= 0)
    return {EndlessCard::BODY_SIZE, EndlessCard::BODY_SIZE};
  return {EndlessCard::BODY_SIZE,
          EndlessCard::BODY_SIZE * float(sprite->height()) / float(sprite->width())};
}

}  // namespace

EndlessCard& EndlessCard::Create(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject& root = scene.CreateObject("EndlessCard", parent);
  auto& body = root.AddComponent<engine::SpriteRenderer>();
  body.sprite = SpriteSource::Get(scene, "tiles/body");
  body.size = BodySize(body.sprite);
  if (body.sprite == nullptr) body.color = kBody;
  auto& card = root.AddComponent<EndlessCard>();
  card.body_ = &body;
  // The square top of the body is its upper part; the face sits on it.
  const float topCentre = (body.size.y - BODY_SIZE) / 2;
  card.Image = &Part(scene, &root.transform(), "face", "", {FACE_SIZE, FACE_SIZE}, {0, topCentre});
  // The number sits on a small ink disc at the top-left corner of the tile.
  engine::SpriteRenderer& disc = Part(scene, &root.transform(), "numberDisc", "endless/number_disc",
                                      {0.34f, 0.34f}, {-0.29f, topCentre + 0.29f});
  if (disc.sprite == nullptr) disc.color = kInk;
  engine::GameObject& number = scene.CreateObject("number", &disc.gameObject().transform());
  number.transform().size = {0.34f, 0.34f};
  auto& text = number.AddComponent<engine::Text>();
  text.fontSize = 0.24f;
  text.bold = true;
  text.wrap = false;
  text.color = engine::Color::White();
  card.NumberText = &text;
  card.Glow = &Part(scene, &root.transform(), "glow", "endless/frame", {1.0f, 1.08f}, {0, 0});
  card.GlowRight =
      &Part(scene, &root.transform(), "glowRight", "endless/frame_wide", {2.0f, 1.08f}, {0.5f, 0});
  card.GlowDown =
      &Part(scene, &root.transform(), "glowDown", "endless/frame_tall", {1.0f, 2.08f}, {0, -0.5f});
  for (engine::SpriteRenderer* glow : {card.Glow, card.GlowRight, card.GlowDown}) {
    if (glow->sprite == nullptr) glow->color = kFrame.WithAlpha(0.45f);
    glow->gameObject().SetActive(false);
  }
  card.SetOrders(0);
  auto& collider = root.AddComponent<engine::BoxCollider>();
  collider.size = {1.0f, 1.0f};
  root.AddComponent<EndlessCardBlackout>().Card = &card;
  return card;
}

void EndlessCard::SetOrders(int order) {
  if (body_ != nullptr) body_->sortingOrder = order;
  for (engine::SpriteRenderer* r : {Image, Glow, GlowRight, GlowDown}) {
    if (r != nullptr) r->sortingOrder = order;
  }
  if (auto* disc = gameObject().Find("numberDisc")) {
    if (auto* r = disc->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = order;
    if (NumberText != nullptr) NumberText->sortingOrder = order;
  }
  // Frames draw above the neighbours they join.
  for (engine::SpriteRenderer* r : {Glow, GlowRight, GlowDown}) {
    if (r != nullptr) r->sortingOrder = order + 1;
  }
}

void EndlessCard::Init(MainController* owner, int number, const std::string& sprite,
                       EndlessPos at) {
  controller = owner;
  pos = at;
  TransformCardInto(number, sprite);
}

void EndlessCard::TransformCardInto(int number, const std::string& sprite) {
  index = number;
  if (NumberText != nullptr) NumberText->text = std::to_string(number);
  if (Image != nullptr) {
    Image->sprite = SpriteSource::Get(Image->engine(), sprite);
    // Without the face art a number still tells tiles apart: a shade per number.
    if (Image->sprite == nullptr) {
      constexpr engine::Color kShades[] = {
          engine::Color::Hex(0x43B581), engine::Color::Hex(0x8E5BD6), engine::Color::Hex(0x2F80ED),
          engine::Color::Hex(0xF2994A), engine::Color::Hex(0xF2C94C), engine::Color::Hex(0xEB5757),
          engine::Color::Hex(0xF78FB3), engine::Color::Hex(0x6C4AB6)};
      Image->color = kShades[static_cast<unsigned>(number) % 8];
    } else {
      Image->color = engine::Color::White();
    }
  }
}

void EndlessCard::Chose() {
  // The newest tile of a column is still above the border; a vanishing one is gone.
  if (pos.y == 0 || blocked || chosen || isDestroyed) return;
  if (controller != nullptr) controller->ChoseCard(this);
  // The choice may have completed a triple that already let this tile go.
  if (!isDestroyed) chosen = true;
  Chosen.Invoke();
}

void EndlessCard::RemoveGlow() {
  chosen = false;
  GlowControl(false, false, false);
}

void EndlessCard::GlowControl(bool glow, bool rGlow, bool dGlow) {
  if (Glow != nullptr) Glow->gameObject().SetActive(glow);
  if (GlowRight != nullptr) GlowRight->gameObject().SetActive(rGlow);
  if (GlowDown != nullptr) GlowDown->gameObject().SetActive(dGlow);
}

void EndlessCard::CheckChosen(const std::vector<EndlessCard*>& cards) {
  for (EndlessCard* other : cards) {
    if (other == nullptr || other->isDestroyed) continue;
    const int dx = other->pos.x - pos.x;
    const int dy = other->pos.y - pos.y;
    const bool adjacent = other != this && std::abs(dx) + std::abs(dy) == 1;
    if (!adjacent) {
      GlowControl(true, false, false);
      continue;
    }
    // One joined frame between two neighbours: the left or upper one draws it.
    if (dx == 1) GlowControl(false, true, false);
    if (dx == -1 || dy == -1) GlowControl(false, false, false);
    if (dy == 1) GlowControl(false, false, true);
    return;
  }
}

void EndlessCard::Destroy() {
  if (isDestroyed) return;
  isDestroyed = true;
  chosen = false;
  SetOrders(-1);
  auto& tweens = engine().tweens();
  tweens.KillTweens(transform());
  tweens.Scale(transform(), {0, 0}, VANISH_TIME).SetDelay(VANISH_DELAY).SetUpdate(true);
  if (isActiveAndEnabled()) StartRoutine(RemoveLater());
}

engine::Task<> EndlessCard::RemoveLater() {
  co_await engine::Delay(REMOVE_MS);
  vanished_ = true;
  // Still listed in its column (the board is frozen): the column lets it go later.
  if (!inColumn_) gameObject().Destroy();
}

void EndlessCard::TakenOut() {
  inColumn_ = false;
  if (vanished_) gameObject().Destroy();
}

}  // namespace triptych
