#pragma once
// The lessons' look on the level screen: the hand that points at a tile or a booster
// button (gliding between targets, the target button pulsing), the hint panel, the dark
// field behind darkened buttons, the shine turning behind the taught button, the input
// lock, and the tap effect wherever the player touches the screen. The scene builds the
// parts and hands them over; the overlay plugs itself into the screen's TutorialManager.

#include <string>

#include "core/core_types.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "tutorials/tutorial_view.h"

namespace engine {
class GameObject;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

namespace triptych {

class Busters;

class TutorialOverlay : public engine::Component, public TutorialView {
 public:
  static constexpr float PULSE_SCALE = 1.05f;
  static constexpr float PULSE_STEP = 0.5f;  // scale up, wait, scale down, wait: each this long
  static constexpr float FIRST_MOVE = 1.0f;  // from the centre to the first target
  static constexpr float NEXT_MOVE = 0.5f;   // from one target to the next

  engine::Handle<engine::GameObject> pointer;  // the hand; its fingertip is its origin
  engine::Handle<engine::GameObject> textPanel;
  engine::Handle<engine::Text> text;
  engine::Handle<engine::GameObject> blackField;
  engine::Handle<engine::GameObject> boosterShining;
  engine::Handle<engine::GameObject> inputBlocker;
  engine::Handle<Busters> busters;
  // The tap effect's ring (a plain circle when missing).
  const engine::Sprite* tapSprite = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void ShowPointerOnCard(const Card& card) override;
  void ShowPointerOnBooster(Boosters booster, bool fromCenter) override;
  void HidePointer() override;
  bool PointerShown() const override;
  void ShowText(const std::string& code) override;
  void HideText() override;
  void ShowBoosterShine(Boosters booster) override;
  void HideBoosterShine() override;
  void ShowBlackField(bool shown) override;
  void OpenBlock(double seconds) override;

  // Where the hand is heading (canvas pixels), and the booster button it pulses.
  engine::Vec2 pointerTarget() const { return to_; }
  bool blocking() const { return blockLeft_ > 0; }

 private:
  void PointTo(engine::Vec2 at, engine::Transform* pulse, bool fromCenter);
  void StopPulse();
  void SpawnTap(engine::Vec2 at);

  engine::Vec2 from_;
  engine::Vec2 to_;
  float moveTime_ = 0;
  float moveLength_ = 0;
  engine::Handle<engine::GameObject> pulseTarget_;
  float pulseTime_ = 0;
  double blockLeft_ = 0;
  bool wasHeld_ = false;
};

}  // namespace triptych
