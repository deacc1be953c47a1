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
class TutorialPointer;

class TutorialOverlay : public engine::Component, public TutorialView {
 public:
  engine::Handle<TutorialPointer> pointer;  // the hand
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

  bool blocking() const { return blockLeft_ > 0; }

 private:
  void SpawnTap(engine::Vec2 at);

  double blockLeft_ = 0;
  bool wasHeld_ = false;
};

}  // namespace triptych
