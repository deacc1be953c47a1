#pragma once
// The two heart buttons of the hearts window: a heart for 50 coins (UIManager::BuyHeart)
// and a heart for a rewarded ad, at most one per 10 hours, with the time left on its
// caption while it is locked. Both are usable only below 7 hearts.

#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace triptych {

class UIManager;

class HeartsWindow : public engine::Component {
 public:
  static constexpr int AD_LOCK_HOURS = 10;

  engine::Handle<UIManager> uiManager;
  engine::Handle<engine::Button> buyButton;
  engine::Handle<engine::Button> adsButton;
  engine::Handle<engine::Text> adsButtonText;
  const engine::Sprite* available = nullptr;
  const engine::Sprite* unavailable = nullptr;
  engine::Handle<engine::Image> Heart;  // the heart on the ad button
  engine::Color HeartAvailable = engine::Color::White();
  engine::Color HeartUnavailable = engine::Color(0.55f, 0.55f, 0.55f, 1);

  static int adsWatchedAmount();
  static bool isAvailable() { return adsWatchedAmount() <= 0; }

  void OnEnable() override;
  void OnDisable() override;

  void UpdateButtons();
  void CheckAmount();
  void GetHeartBuyAd();

 private:
  engine::Task<> Countdown();
  void SetCaption();

  engine::ScopedConnection changed_;
  engine::Routine countdown_;
  bool asking_ = false;
};

}  // namespace triptych
