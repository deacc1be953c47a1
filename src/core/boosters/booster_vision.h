#pragma once
// One button of the booster bar: the stock badge ("3", "Free", "∞"), the coin-cost tag,
// the gold or plain background with the pulsing glow of a free use, and the lock and dark
// overlays the lessons use. The bar's builder creates the parts and hands them over.

#include <string>

#include "core/core_types.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace triptych {

class BoosterVision : public engine::Component {
 public:
  static constexpr float GLOW_PERIOD = 1.5f;  // 1 -> 1.2 -> 1 in this time
  static constexpr float GLOW_SCALE = 1.2f;
  // The widest the "Free" plate may grow (canvas pixels) before its text gets smaller.
  static constexpr float FREE_PLATE_MAX = 220;

  Boosters booster = Boosters::RELEASE;
  std::string Name = "press";  // the press animation's clip
  engine::Handle<engine::AnimationPlayer> Animation;
  engine::Handle<engine::GameObject> AmountHandler;
  engine::Handle<engine::Text> AmountText;
  engine::Handle<engine::GameObject> PriceHandler;
  engine::Handle<engine::GameObject> Blocker;
  engine::Handle<engine::GameObject> Black;
  engine::Handle<engine::Image> MainImage;
  const engine::Sprite* GoldCircle = nullptr;
  const engine::Sprite* NormalCircle = nullptr;
  engine::Handle<engine::GameObject> Glow;
  // The badge's backgrounds: the small round one for numbers, the gold one for "Free".
  engine::Handle<engine::Image> BadgeImage;
  const engine::Sprite* BadgeNormal = nullptr;
  const engine::Sprite* BadgeFree = nullptr;
  float badgeFontSize = 38;  // the badge text's size when it fits

  bool blocked = false;
  int amount = 0;

  void UpdateVision();
  void SetAmount(int value);
  // The badge of a free use, with its text in the player's language.
  void SetFreeText(const std::string& text);
  void SetPremium();
  void SetBasic();
  void ShowGlow();
  void HideGlow();
  void Block();
  void Unblock();
  void ToBlack();
  void ToColor();
  void PlayAnim();
  // The price tag shakes: the player cannot pay.
  void ShakePrice();

  // The level on which this booster costs nothing (5, 7, 9: its lesson level).
  int FreeLevel() const { return 5 + 2 * static_cast<int>(booster); }
  bool pulsing() const { return scaleGlow_; }
  // What the badge shows now ("" when it is hidden).
  std::string BadgeText() const;
  bool PriceShown() const;

  void Start() override;
  void Update() override;

 private:
  void ShowBadge(const std::string& text, bool free);
  void HideBadge();
  static void Show(const engine::Handle<engine::GameObject>& part, bool on);

  bool scaleGlow_ = false;
  float glowTime_ = 0;
};

}  // namespace triptych
