// The endless scene's screen.

#include "endless/endless_ui.h"

#include <memory>

#include "core/sprite_source.h"
#include "economy/resources_manager.h"
#include "endless/coins_lerper.h"
#include "endless/endless_lesson.h"
#include "endless/endless_lose.h"
#include "endless/main_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"
#include "platform/device/browser.h"
#include "platform/input/input.h"
#include "platform/io/config.h"
#include "platform/io/io_services.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ad_watcher.h"
#include "services/music.h"

namespace triptych {

// Turns presses into calls on the controller and shows the run's counters. Time scale is the state
// these methods share: zero freezes the run, and CheckPause puts back zero or the controller's
// currentSpeed. A lost run arrives through ShowLose and ends in Exit or ExitWithAd, which both go
// through Leave to pay the coins and load the main scene. The flag on this line is static so that
// it outlives that scene change and reaches EndlessShower::Start.
bool EndlessUI::lostEndless = false;

void EndlessUI::Update() {
  const engine::Input* input = engine().service<engine::Input>();
  const bool held = input != nullptr && input->pointerHeld();
  // Compares with the previous frame, so holding the pointer down gives one ring rather than one
  // per frame.
  if (held && !wasHeld_) ShowTap(input->pointerPosition().x, input->pointerPosition().y);
  wasHeld_ = held;
}

void EndlessUI::ShowTap(float x, float y) {
  if (uiCanvas == nullptr) return;
  engine::GameObject& ring = gameObject().scene().CreateObject("Tap", uiCanvas);
  ring.transform().localPosition = {x, y};
  ring.transform().size = {120, 120};
  ring.transform().localScale = {0.5f, 0.5f};
  auto& image = ring.AddComponent<engine::Image>();
  image.sprite = SpriteSource::Get(engine(), "endless/tap_ring");
  // The ring lies right under the pointer and must not catch the press meant for a button below
  // it.
  image.raycastTarget = false;
  if (image.sprite == nullptr) image.color = engine::Color::White().WithAlpha(0.5f);
  auto& tweens = engine().tweens();
  tweens.Scale(ring.transform(), {1.2f, 1.2f}, TAP_TIME)
      .SetEase(engine::Ease::OutCirc)
      .SetUpdate(true);
  // The fade may complete after the ring has gone, for instance with its scene, so the callback
  // holds a handle and not a pointer.
  engine::Handle<engine::GameObject> handle = ring.handle();
  tweens.Fade(image, 0, TAP_TIME).SetUpdate(true).OnComplete([handle] {
    if (auto* g = handle.get()) g->Destroy();
  });
}

void EndlessUI::HideStartButton() {
  if (StartButton != nullptr) StartButton->SetActive(false);
}

void EndlessUI::ChangePoints(int v) {
  if (PointsText != nullptr) PointsText->text = std::to_string(v);
}

void EndlessUI::ChangeWaves(int v) {
  if (WavesText != nullptr) WavesText->text = std::to_string(v);
}

void EndlessUI::ShowLose(bool isRecord) {
  if (coinsText != nullptr) coinsText->text = std::to_string(ResourcesManager::Instance().Coins());
  if (loseWindow == nullptr || controller == nullptr) return;
  // The window takes its numbers here, so the controller's points and waves have to be final
  // before OnLose calls this.
  loseWindow->Init(controller->pointsCount, controller->wavesCount, controller->GetGold(),
                   isRecord);
  if (adButton != nullptr) adButton->SetActive(AdWatcher::Instance().IsReady());
  loseWindow->gameObject().SetActive(true);
  Music::Play("pop_up_open");
}

void EndlessUI::SpeedUp() {
  Music::Play("main_tap (2)");
  // The controller's SpeedUp sets the time scale to 2 directly, which would set a paused run
  // moving again. A frozen game therefore ignores the button, and so does SpeedDown.
  if (time().timeScale() == 0 || controller == nullptr) return;
  controller->SpeedUp();
  if (SpeedUpButton != nullptr) SpeedUpButton->SetActive(false);
  if (SpeedDownButton != nullptr) SpeedDownButton->SetActive(true);
}

void EndlessUI::SpeedDown() {
  Music::Play("main_tap (2)");
  if (time().timeScale() == 0 || controller == nullptr) return;
  controller->SpeedDown();
  if (SpeedUpButton != nullptr) SpeedUpButton->SetActive(true);
  if (SpeedDownButton != nullptr) SpeedDownButton->SetActive(false);
}

void EndlessUI::Pause() {
  Music::Play("main_tap (2)");
  // A lost run stays frozen under its window; the lesson keeps its own hold on time.
  if (controller != nullptr && controller->lost) return;
  if (EndlessLesson::TimeStopped) return;
  paused = !paused;
  CheckPause();
}

void EndlessUI::CheckPause() {
  if (controller != nullptr && controller->lost) return;
  // currentSpeed remembers the chosen speed while time stands still: a run paused at double speed
  // resumes at 2, not 1.
  const float speed = controller != nullptr ? controller->currentSpeed : 1.0f;
  time().SetTimeScale(paused ? 0 : speed);
  if (pauseButton != nullptr) pauseButton->sprite = paused ? unpause : pause;
}

void EndlessUI::OpenSettings() {
  Music::Play("main_tap (2)");
  if (!EndlessLesson::passed()) return;
  Music::Play("pop_up");
  // Freezes time without touching paused, so CloseSettings can tell a run the player had paused
  // from one that was moving.
  time().SetTimeScale(0);
  if (SettingsHandler != nullptr) SettingsHandler->SetActive(true);
  if (Settings != nullptr) {
    Settings->localScale = {0, 0};
    engine().tweens().Scale(*Settings, {1, 1}, SETTINGS_OPEN_TIME).SetUpdate(true);
  }
}

void EndlessUI::CloseSettings() {
  Music::Play("pop_up_close");
  if (SettingsHandler != nullptr) SettingsHandler->SetActive(false);
  // Goes back to what held before the panel opened: still zero if paused, otherwise the current
  // speed. After a loss CheckPause returns early and time stays at zero.
  CheckPause();
}

void EndlessUI::OpenAddress(const char* key) {
  Music::Play("main_tap (2)");
  std::string url;
  if (auto* io = engine().service<engine::IoServices>()) url = io->config.GetString(key);
  // Also reached when the IoServices lookup fails, since url then keeps its initial empty value.
  if (url.empty()) {
    engine::log::Warning(std::string("no address configured for ") + key);
    return;
  }
  if (auto* browser = engine().service<engine::Browser>()) browser->Open(url);
}

void EndlessUI::OpenSupport() { OpenAddress(engine::Config::kSupportUrl); }
void EndlessUI::OpenPrivacy() { OpenAddress(engine::Config::kPrivacyUrl); }

void EndlessUI::Exit() {
  Music::Play("main_tap (2)");
  if (loading || controller == nullptr) return;
  StartRoutine(Leave(controller->GetGold()));
}

void EndlessUI::ExitWithAd() {
  Music::Play("main_tap (2)");
  if (loading || controller == nullptr) return;
  // The ad outlasts this call and the screen may be gone when it ends, so the callback looks the
  // component up again through its handle.
  engine::Handle<engine::Component> self = handle();
  // Fixed before the ad starts. A run of 45 waves pays 2 coins, so this gives 4.
  const int doubled = 2 * controller->GetGold();
  AdWatcher::Instance().Show([self, doubled](bool watched) {
    auto* ui = static_cast<EndlessUI*>(self.get());
    // An ad not watched to the end pays nothing; the window stays as it was.
    if (!watched || ui == nullptr || ui->loading || !ui->isActiveAndEnabled()) return;
    ui->StartRoutine(ui->Leave(doubled));
  });
}

engine::Task<> EndlessUI::Leave(int coins) {
  // loading makes later presses of Exit and ExitWithAd return early, so one run is paid once.
  lostEndless = true;
  loading = true;
  // Paid before the flight begins, so the balance does not depend on the animation finishing.
  ResourcesManager::Instance().AddCoins(coins, true);
  const engine::Vec2 from = CoinsStart != nullptr ? CoinsStart->position() : engine::Vec2{};
  engine::Task<> flight = CoinsLerper::LerpCoins(from, coins);
  co_await flight;
  engine().scenes().LoadScene(MAIN_SCENE);
}

}  // namespace triptych
