// Wave rewards and daily runs on the endless entry panel.

#include "endless/endless_rewards.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "economy/get_time.h"
#include "economy/resources_manager.h"
#include "endless/endless_time.h"
#include "endless/main_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/tween_runner.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {

// The waves must stay in ascending order, since Init stops at the first one above the record. The
// stored count of rewards taken is an index into this list, so inserting or removing an entry
// shifts what existing players claim next.
const std::vector<int>& EndlessRewards::rewards_at() {
  static const std::vector<int> waves = {10,  20,  30,  45,  60,  75,  100, 125, 150,
                                         175, 200, 225, 250, 275, 300, 325, 350};
  return waves;
}

// Each wave in rewards_at() needs a case here. One without a case would fall to the empty reward,
// and Claim would still count it as taken.
Reward EndlessRewards::GetReward(int wave) {
  switch (wave) {
    case 10:
    case 20:
    case 30:
    case 45:
    case 60:
      return {5, 0, 0, 0, 0};
    case 75:
    case 125:
    case 150:
    case 175:
      return {10, 0, 0, 0, 0};
    case 100:
      return {0, 0, 0, 0, 1};
    case 200:
      return {0, 0, 1, 0, 0};
    case 225:
    case 250:
    case 275:
    case 300:
    case 325:
    case 350:
      return {15, 0, 0, 0, 0};
    default:
      return {};
  }
}

int EndlessRewards::timesTaken() { return platform_access::GetInt(kTimesTakenKey, 0); }

void EndlessRewards::Init() {
  CheckAttempt();
  const int record = MainController::WavesRecord();
  const auto& table = rewards_at();
  maxRewardIndex = 0;
  // Finds the last entry the record reaches: a record of 50 stops before 60 and leaves index 3
  // (wave 45). A record below 10 also leaves 0, so index 0 alone doesn't mean that wave 10 was
  // reached; claimable() compares the record itself.
  for (std::size_t k = 0; k < table.size() && table[k] <= record; ++k) {
    maxRewardIndex = static_cast<int>(k);
  }
  UpdateRewards();
  CheckButton();
}

void EndlessRewards::CheckAttempt() {
  // The reset has to come before the count is read, or the marks, the timer and the button would
  // still show the runs of the period that has ended.
  if (GetTime::CurrentTime() >= MainController::AttemptsZeroTime())
    MainController::SetTodayAttempts(0);
  const int used = MainController::TodayAttempts();
  UpdateTimer();
  for (std::size_t i = 0; i < atteptsCheck.size(); ++i) {
    // With 2 runs used, marks 0 and 1 are on and the others off.
    if (atteptsCheck[i] != nullptr) atteptsCheck[i]->SetActive(static_cast<int>(i) < used);
  }
  if (startButton != nullptr) {
    // This changes only the colour; the button is not disabled here.
    startButton->color = used >= MainController::DAILY_RUNS ? engine::Color::White().WithAlpha(0.5f)
                                                            : engine::Color::White();
  }
}

// Shows the time left only while at least one run is used; with none used there is nothing to
// recover and the text is hidden.
void EndlessRewards::UpdateTimer() {
  if (atteptsTimer == nullptr) return;
  const bool counting = MainController::TodayAttempts() > 0;
  atteptsTimer->gameObject().SetActive(counting);
  if (!counting) return;
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(
      MainController::AttemptsZeroTime() - GetTime::CurrentTime());
  atteptsTimer->text = Localizer::GetText("Next recovery in ") + EndlessTime::Duration(left);
}

void EndlessRewards::Update() {
  // A hidden timer is not refreshed here, so it comes back only through CheckAttempt, which Init
  // calls.
  if (atteptsTimer != nullptr && atteptsTimer->gameObject().activeSelf()) UpdateTimer();
}

void EndlessRewards::UpdateRewards() {
  const auto& table = rewards_at();
  const int last = static_cast<int>(table.size()) - 1;
  // The smallest of the three keeps the index inside the table: once all 17 rewards are taken the
  // count is 17, but the last valid index is 16.
  const int i = std::min({timesTaken(), maxRewardIndex, last});
  currentReward = GetReward(table[static_cast<std::size_t>(i)]);
  const std::pair<engine::GameObject*, int> icons[] = {{Coins, currentReward.Coins},
                                                       {Release, currentReward.Release},
                                                       {Return, currentReward.Return},
                                                       {Refresh, currentReward.Refresh}};
  engine::Text* texts[] = {CoinsText, ReleaseText, ReturnText, RefreshText};
  std::vector<engine::GameObject*> shown;
  for (int k = 0; k < 4; ++k) {
    if (icons[k].first != nullptr) icons[k].first->SetActive(icons[k].second > 0);
    if (texts[k] != nullptr) texts[k]->text = std::to_string(icons[k].second);
    if (icons[k].first != nullptr && icons[k].second > 0) shown.push_back(icons[k].first);
  }
  // The icons shown stand side by side, centred.
  for (std::size_t k = 0; k < shown.size(); ++k) {
    // Offsets are counted from the middle of the row: two icons stand at -110 and 110, three at
    // -220, 0 and 220. Hidden icons take no place.
    const float offset = static_cast<float>(k) - static_cast<float>(shown.size() - 1) / 2;
    shown[k]->transform().localPosition = {ICON_SPACING * offset, 0};
  }
  // The wave named under the icons: the next entry, or the first while nothing is taken.
  const int named = timesTaken() == 0 ? 0 : std::min(i + 1, last);
  if (WavesText != nullptr) {
    WavesText->text =
        Localizer::GetText("Wave {0}", {std::to_string(table[static_cast<std::size_t>(named)])});
  }
}

bool EndlessRewards::claimable() const {
  const auto& table = rewards_at();
  const int taken = timesTaken();
  // The count is checked against the size first, so the table is never read past its end once
  // everything is taken. Only the next entry in order is compared: with a record of 50, 3 taken
  // allows wave 45, while 4 taken waits for wave 60.
  return taken < static_cast<int>(table.size()) &&
         MainController::WavesRecord() >= table[static_cast<std::size_t>(taken)];
}

void EndlessRewards::CheckButton() {
  const auto& table = rewards_at();
  const int taken = timesTaken();
  const bool allTaken = taken >= static_cast<int>(table.size());
  const bool canClaim = claimable();
  if (NextRewardText != nullptr) {
    if (allTaken) {
      NextRewardText->text = Localizer::GetText("All rewards claimed");
    } else if (canClaim) {
      NextRewardText->text = Localizer::GetText(
          "Wave {0} reward", {std::to_string(table[static_cast<std::size_t>(taken)])});
    } else {
      NextRewardText->text = Localizer::GetText("Next reward:");
    }
  }
  if (ClaimButton != nullptr) ClaimButton->SetActive(canClaim);
  // Hidden both while a reward can be claimed and after the last one; it shows only while the next
  // wave is still to be reached.
  if (TextHandler != nullptr) TextHandler->SetActive(!canClaim && !allTaken);
  // Everything claimed: no reward to show either.
  for (engine::GameObject* icon : {Coins, Release, Return, Refresh}) {
    // UpdateRewards switches icons on by reward amount, so CheckButton has to run after it, as in
    // Init and Claim; otherwise the last reward's icons would come back.
    if (allTaken && icon != nullptr) icon->SetActive(false);
  }
}

void EndlessRewards::Claim() {
  Music::Play("main_tap (2)");
  // A press that arrives after the last claim, or before the waves are reached, pays nothing.
  if (!claimable()) return;
  // Looked up from the stored count, not from currentReward, which UpdateRewards picks for
  // display. It must be read before the count goes up below, or the following entry would be paid.
  const Reward reward = GetReward(rewards_at()[static_cast<std::size_t>(timesTaken())]);
  auto& resources = ResourcesManager::Instance();
  {
    // The reward and the count of rewards taken are stored together or not at all.
    auto batch = platform_access::Batch();
    resources.AddCoins(reward.Coins, true);
    resources.AddRelease(reward.Release);
    resources.AddReleaseLast(reward.Return);
    resources.AddRefresh(reward.Refresh);
    platform_access::SetInt(kTimesTakenKey, timesTaken() + 1);
    batch.Commit();
  }
  // The flight is only for show and starts after the commit; without a callback or either end
  // point, the coins are paid all the same.
  if (flyCoins && reward.Coins > 0 && coinStartPoint != nullptr && coinTarget != nullptr)
    flyCoins(coinStartPoint->position(), coinTarget->position(), reward.Coins);
  UpdateRewards();
  CheckButton();
}

void EndlessRewards::PulseAttempts() {
  auto& tweens = engine().tweens();
  for (engine::GameObject* mark : atteptsCheck) {
    if (mark == nullptr) continue;
    engine::Transform& t = mark->transform();
    // A pulse still running from an earlier call is stopped and the scale put back to 1, so
    // repeated calls don't compete for the scale or start from a half-grown mark.
    tweens.KillTweens(t);
    t.localScale = {1, 1};
    auto pulse = tweens.NewSequence();
    // Grows to 1.1 and back to 1, 0.2 s each way. Each mark has its own sequence, so they all
    // pulse together.
    pulse.Append(tweens.Scale(t, 1.1f, PULSE_TIME)).Append(tweens.Scale(t, 1.0f, PULSE_TIME));
    pulse.SetUpdate(true);
  }
}

}  // namespace triptych
