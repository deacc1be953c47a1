#pragma once
// The picture of one tile on the level screen: a cream body with the face on it, the dark
// shade of a covered tile, the gold hint glow (outer and inner) with its pulse, the press
// overlay, and a collider that takes the pointer. It carries out the motion the rules ask
// for with the engine's tweens. The shade is a tint of the body and face themselves (a
// covered tile is drawn darker), not a dark copy of the tile drawn over them.

#include "core/card_view.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/tween.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace triptych {

class TileView : public CardView {
 public:
  // Face art takes this share of the tile.
  static constexpr float FACE_SIZE = 0.7f;
  static constexpr float BODY_SIZE = 0.94f;

  TileView(engine::Scene& scene, engine::Transform* parent);
  ~TileView() override;

  void Bind(Card& card, CardBlackout& touch) override;
  void Place(Vec3 position) override;
  void MoveTo(Vec3 target, float seconds, Ease ease) override;
  void ScaleTo(Vec3 scale, float seconds, Ease ease) override;
  void FallIn(Vec3 from, Vec3 rest, float delay) override;
  void GatherAndShake(Vec3 centre, Vec3 home) override;
  void KillTweens() override;
  void SetOrders(int picture, int canvas) override;
  void FadeShade(float alpha, float seconds) override;
  void FlashOpenFor(float seconds) override;
  void SetFace(const std::string& sprite) override;
  void SetShine(bool outer, bool inner, bool pulse) override;
  void SetVisible(bool visible) override;
  void Vanish() override;

  engine::GameObject* Object() const;

 private:
  engine::SpriteRenderer* Part(engine::GameObject& parent, const char* name, const char* sprite,
                               float size);
  void StopPulse();
  // Darkens body, face and inner glow as a black layer of this opacity over them would.
  void ApplyShade(float alpha);

  engine::Scene& scene_;
  engine::Transform* effectsParent_;
  engine::Handle<engine::GameObject> root_;
  engine::SpriteRenderer* body_ = nullptr;
  engine::SpriteRenderer* face_ = nullptr;
  float shade_ = 0;  // opacity of the shade the tint stands for
  engine::Color bodyColor_ = engine::Color::White();
  engine::SpriteRenderer* glow_ = nullptr;
  engine::SpriteRenderer* glowInside_ = nullptr;
  engine::SpriteRenderer* press_ = nullptr;
  engine::Tween pulse_;
  engine::Tween shadeTween_;
  Card* card_ = nullptr;
};

}  // namespace triptych
