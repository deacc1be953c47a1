// A tile's picture and its motion.

#include "core/tile_view.h"

#include "core/card.h"
#include "core/desapear.h"
#include "core/sprite_source.h"
#include "core/tile_touch.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/tween_runner.h"
#include "platform/input/box_collider.h"
#include "platform/render/ambient_motion.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace triptych {

namespace {

// Builds a tile from a root object with child pictures and carries out its moves, shading and glow
// through the engine's tweens. The root is held by a handle and the renderers by raw pointers, so
// methods test root_ before they touch either and do nothing once the tile object is gone. Shade
// changes pass through ApplyShade and share shadeTween_, while the glow's loop is kept in pulse_;
// each is stopped before a new one starts. Bind connects the card and its touch target after
// construction.
engine::Ease ToEngine(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return engine::Ease::Linear;
    case Ease::InQuart:
      return engine::Ease::InQuart;
    case Ease::OutBounce:
      return engine::Ease::OutBounce;
    case Ease::InBounce:
      return engine::Ease::InBounce;
    case Ease::OutCirc:
      return engine::Ease::OutCirc;
    // An ease without a case falls back to the engine's default, so a new value needs its own case
    // here.
    default:
      return engine::Ease::Default;
  }
}

engine::Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

// The tile pieces are a little taller than wide (the rim below): keep their shape.
engine::Vec2 KeepAspect(const engine::Sprite* sprite, float width) {
  // Without a usable sprite the part is square, which also avoids a division by zero. A 100 by 110
  // sprite at width 0.94 becomes 0.94 by 1.034.
  if (sprite == nullptr || sprite->width() <= 0) return {width, width};
  return {width, width * sprite->height() / sprite->width()};
}

constexpr engine::Color kGlow = engine::Color::Hex(0xFFD36E);

}  // namespace

TileView::TileView(engine::Scene& scene, engine::Transform* parent)
    : scene_(scene), effectsParent_(parent) {
  // The names "tile", "face" and "shineInside" are matched by TileCuller, so renaming one here
  // stops the culling of that part.
  engine::GameObject& root = scene.CreateObject("tile", parent);
  root_ = root.handle();
  // Drawn back to front within one drawing order by hierarchy: glow, body, face.
  glow_ = Part(root, "shine", "tiles/glow", 1.0f);
  glow_->color = kGlow;
  glow_->gameObject().transform().localScale = {Card::shineScale.x * 1.6f,
                                                Card::shineScale.y * 1.6f};
  body_ = &root.AddComponent<engine::SpriteRenderer>();
  body_->sprite = SpriteSource::Get(scene_, "tiles/body");
  body_->size = KeepAspect(body_->sprite, BODY_SIZE);
  // White leaves the body sprite's own colours alone; without a sprite the cream colour tints the
  // plain shape.
  bodyColor_ = body_->sprite != nullptr ? engine::Color::White() : engine::Color::Hex(0xFFF8EC);
  face_ = Part(root, "face", "", FACE_SIZE);
  glowInside_ = Part(root, "shineInside", "tiles/glow_inside", BODY_SIZE);
  // Has to come after body_, face_ and glowInside_ are set, because ApplyShade writes to all
  // three.
  ApplyShade(Card::COVERED_ALPHA);
  press_ = Part(root, "press", "tiles/press", BODY_SIZE);
  glow_->gameObject().SetActive(false);
  glowInside_->gameObject().SetActive(false);
  press_->gameObject().SetActive(false);
  auto& collider = root.AddComponent<engine::BoxCollider>();
  // The touch area is a square of the body's width, even when the body picture is taller.
  collider.size = {BODY_SIZE, BODY_SIZE};
}

TileView::~TileView() = default;

engine::GameObject* TileView::Object() const { return root_.get(); }

engine::SpriteRenderer* TileView::Part(engine::GameObject& parent, const char* name,
                                       const char* sprite, float size) {
  engine::GameObject& child = scene_.CreateObject(name, &parent.transform());
  auto& renderer = child.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = SpriteSource::Get(scene_, sprite);
  renderer.size = KeepAspect(renderer.sprite, size);
  return &renderer;
}

// Until this runs card_ is null and SetOrders keeps the press overlay off. Each call adds another
// TileTouch, so bind a view once.
void TileView::Bind(Card& card, CardBlackout& touch) {
  card_ = &card;
  if (auto* root = root_.get()) root->AddComponent<TileTouch>(&touch);
}

void TileView::Place(Vec3 position) {
  if (auto* root = root_.get()) root->transform().SetPosition(Flat(position));
}

void TileView::MoveTo(Vec3 target, float seconds, Ease ease) {
  auto* root = root_.get();
  if (root == nullptr) return;
  // A zero or negative time places the tile at once, with no tween.
  if (seconds <= 0) {
    root->transform().SetPosition(Flat(target));
    return;
  }
  scene_.engine().tweens().Move(root->transform(), Flat(target), seconds).SetEase(ToEngine(ease));
}

void TileView::ScaleTo(Vec3 scale, float seconds, Ease ease) {
  auto* root = root_.get();
  if (root == nullptr) return;
  if (seconds <= 0) {
    root->transform().localScale = {scale.x, scale.y};
    return;
  }
  scene_.engine()
      .tweens()
      .Scale(root->transform(), {scale.x, scale.y}, seconds)
      .SetEase(ToEngine(ease));
}

void TileView::FallIn(Vec3 from, Vec3 rest, float delay) {
  auto* root = root_.get();
  if (root == nullptr) return;
  auto& tweens = scene_.engine().tweens();
  // Set before the delay starts, so the tile waits at its starting point and not at rest.
  root->transform().SetPosition(Flat(from));
  auto& t = root->transform();
  auto sequence = tweens.NewSequence();
  // After the delay the tile falls for 1.5 s, dips half a unit below its rest and comes back, 1.9
  // s in all.
  sequence.Append(tweens.Move(t, Flat(rest), 1.5f).SetEase(engine::Ease::InQuart))
      .Append(tweens.Move(t, Flat(rest + Vec3{0, -0.5f, 0}), 0.2f))
      .Append(tweens.Move(t, Flat(rest), 0.2f));
  sequence.SetDelay(delay);
  sequence.SetUpdate(true);
  sequence.SetLink(*root);
}

void TileView::GatherAndShake(Vec3 centre, Vec3 home) {
  auto* root = root_.get();
  if (root == nullptr) return;
  auto& tweens = scene_.engine().tweens();
  auto& t = root->transform();
  auto sequence = tweens.NewSequence();
  sequence.Append(tweens.Move(t, Flat(centre), 0.3f))
      .Append(tweens.Shake(t, 1.0f, 1.0f, 10))
      .Append(tweens.Move(t, Flat(home), 0.3f));
  sequence.SetLink(*root);
}

// Only the root's transform is passed here; the pulse and the shade have their own handles, killed
// in StopPulse and in the shade methods.
void TileView::KillTweens() {
  if (auto* root = root_.get()) scene_.engine().tweens().KillTweens(root->transform());
}

void TileView::SetOrders(int picture, int canvas) {
  // The renderers belong to the root's hierarchy, so the raw pointers below may be used only while
  // the root lives.
  if (!root_) return;
  for (auto* r : {glow_, body_, face_, glowInside_}) r->sortingOrder = picture;
  // The overlay is switched only when orders are set, so a later change of the card's Active flag
  // shows at the next call.
  press_->sortingOrder = canvas;
  // Lifted above the board while pressed or travelling to the tray.
  press_->gameObject().SetActive(picture >= 1000 && card_ != nullptr && card_->Active);
}

// Does not test root_ itself; the caller must know that the tile object is still there.
void TileView::ApplyShade(float alpha) {
  shade_ = alpha;
  // Black of opacity a over a colour c gives c * (1 - a): at alpha 0.4 white becomes 0.6 in each
  // channel. Starting from the base colours each time keeps repeated calls from darkening further.
  const float k = 1.f - alpha;
  auto dark = [k](engine::Color c) { return engine::Color{c.r * k, c.g * k, c.b * k, c.a}; };
  body_->color = dark(bodyColor_);
  face_->color = dark(engine::Color::White());
  glowInside_->color = dark(kGlow.WithAlpha(0.45f));
}

void TileView::FadeShade(float alpha, float seconds) {
  auto* root = root_.get();
  if (root == nullptr) return;
  // Stops a running fade or flash first, or the two would write different shades to the same
  // renderers. The new fade starts from shade_, the last value applied, so there is no jump.
  shadeTween_.Kill();
  if (seconds <= 0) {
    ApplyShade(alpha);
    return;
  }
  shadeTween_ = scene_.engine()
                    .tweens()
                    .Float(*root, shade_, alpha, seconds, [this](float a) { ApplyShade(a); })
                    .SetUpdate(true);
}

void TileView::FlashOpenFor(float seconds) {
  auto* root = root_.get();
  if (root == nullptr) return;
  auto& tweens = scene_.engine().tweens();
  shadeTween_.Kill();
  auto shade = [this](float a) { ApplyShade(a); };
  auto sequence = tweens.NewSequence();
  sequence.Append(tweens.Float(*root, shade_, 0, 0.1f, shade))
      .AppendInterval(seconds)
      .Append(tweens.Float(*root, 0, Card::COVERED_ALPHA, 0.1f, shade));
  sequence.SetUpdate(true);
  // Kept as the shade tween so that a later FadeShade or flash can cut this one short.
  shadeTween_ = sequence;
}

void TileView::SetFace(const std::string& sprite) {
  if (!root_) return;
  face_->sprite = SpriteSource::Get(scene_, sprite);
  // No picture (a colourless stack tile, or bare tests): keep the face hidden.
  face_->gameObject().SetActive(face_->sprite != nullptr);
}

// Killing the loop can leave the glow at any size between 1 and 1.1 times its rest, so the scale
// is put back to the constructor's value.
void TileView::StopPulse() {
  pulse_.Kill();
  if (root_) {
    engine::AmbientMotion::Mark(glow_->gameObject(), false);
    glow_->gameObject().transform().localScale = {Card::shineScale.x * 1.6f,
                                                  Card::shineScale.y * 1.6f};
  }
}

void TileView::SetShine(bool outer, bool inner, bool pulse) {
  if (!root_) return;
  // Must come before the rest scale is read below; otherwise a restart in mid-pulse would take the
  // enlarged glow as its rest and grow with each call.
  StopPulse();
  glow_->gameObject().SetActive(outer);
  // The inner glow needs the outer one: inner without outer shows nothing.
  glowInside_->gameObject().SetActive(outer && inner);
  if (!outer || !pulse) return;
  auto& tweens = scene_.engine().tweens();
  auto& t = glow_->gameObject().transform();
  const engine::Vec2 rest = t.localScale;
  auto sequence = tweens.NewSequence();
  // One round lasts 2 s: grow by a tenth, hold, shrink, hold. It ends at the scale it started
  // from, so the endless loop has no jump.
  sequence.Append(tweens.Scale(t, {rest.x * 1.1f, rest.y * 1.1f}, 0.5f))
      .AppendInterval(0.5f)
      .Append(tweens.Scale(t, rest, 0.5f))
      .AppendInterval(0.5f);
  sequence.SetLoops(-1);
  sequence.SetLink(glow_->gameObject());
  pulse_ = sequence;
  // The pulse is decoration: a board at rest shows it at a lower frame rate.
  engine::AmbientMotion::Mark(glow_->gameObject(), true);
}

void TileView::SetVisible(bool visible) {
  if (auto* root = root_.get()) root->SetActive(visible);
}

// Only spawns the effect and leaves the tile itself as it is. The effect goes under the tile's
// parent, so hiding the tile does not hide it; its size follows the tile's x scale.
void TileView::Vanish() {
  auto* root = root_.get();
  if (root == nullptr) return;
  const engine::Vec2 at = root->transform().position();
  Desapear::Spawn(scene_, effectsParent_, {at.x, at.y, 0}, root->transform().localScale.x);
}

}  // namespace triptych
