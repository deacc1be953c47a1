#pragma once
// The rewards and runs part of the endless entry panel: the wave rewards (claimed strictly
// in table order, each once, as the best waves reach them), the marks of the runs used
// today with the countdown to the 06:00 reset, and the look of the play button.

#include <functional>
#include <vector>

#include "economy/reward.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace triptych {

class EndlessRewards : public engine::Component {
 public:
  static constexpr const char* kTimesTakenKey = "rewardsTimesTaken";
  static constexpr float PULSE_TIME = 0.2f;
  static constexpr float ICON_SPACING = 220;  // pixels between reward icons

  // The waves that pay, in claim order.
  static const std::vector<int>& rewards_at();
  // The reward of a wave of the table (coins and boosters, never paints); an empty one for
  // any other wave.
  static Reward GetReward(int wave);
  static int timesTaken();

  engine::GameObject* Coins = nullptr;
  engine::GameObject* Release = nullptr;
  engine::GameObject* Return = nullptr;
  engine::GameObject* Refresh = nullptr;
  engine::Text* CoinsText = nullptr;
  engine::Text* ReleaseText = nullptr;
  engine::Text* ReturnText = nullptr;
  engine::Text* RefreshText = nullptr;
  engine::GameObject* TextHandler = nullptr;
  engine::Text* WavesText = nullptr;
  engine::Text* NextRewardText = nullptr;
  engine::GameObject* ClaimButton = nullptr;
  engine::Transform* coinStartPoint = nullptr;
  engine::Transform* coinTarget = nullptr;
  std::vector<engine::GameObject*> atteptsCheck;  // one mark per run used
  engine::Text* atteptsTimer = nullptr;
  engine::Image* startButton = nullptr;
  int maxRewardIndex = 0;
  Reward currentReward;

  // Coins flying from the claim to the balance: the main screen's shower, not waited for.
  std::function<void(engine::Vec2 from, engine::Vec2 to, int amount)> flyCoins;

  void Init();
  void Claim();
  void PulseAttempts();
  // Whether a reward can be claimed now (all claimed: never).
  bool claimable() const;

  void Update() override;

 private:
  void CheckAttempt();
  void UpdateTimer();
  void UpdateRewards();
  void CheckButton();
};

}  // namespace triptych
