// The main scene's controller: direct level start, stage circles, win and loss panels.

#include "screens/ui_manager.h"

#include <cmath>

#include "core/boosters/busters.h"
#include "core/game_manager.h"
#include "core/level_screen.h"
#include "economy/hearts_timer.h"
#include "economy/resources_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/music.h"
#include "tutorials/tutorial_manager.h"

namespace triptych {

void UIManager::Awake() {
  instance_ = this;
  engine().time().SetTimeScale(1);
  TutorialManager::Reset();
  finalWonId_ = GameManager::FinalWon.Subscribe(ListenerSlot::After, [this] { ShowWinImage(); });
  lostId_ = GameManager::Lost.Subscribe(ListenerSlot::After, [this] { ShowChanceWindow(true); });
  // Before the loader moves on to the next stage: the cleared stage's circle fills.
  wonId_ = GameManager::Won.Subscribe(ListenerSlot::Before, [this] {
    if (LevelScreen* screen = levelScreen.get())
      CheckCircle(screen->Board().gameManager.CurrentLevel + 1);
  });
}

void UIManager::OnDestroy() {
  finalWonId_.Reset();
  lostId_.Reset();
  wonId_.Reset();
  languageChanged_.Reset();
  if (instance_ == this) instance_ = nullptr;
  HeartsTimer::Instance().Close();
}

void UIManager::Start() {
  languageChanged_ = Localizer::ChoseLanguage.Subscribe([this] { SetLevelTexts(); });
  StartRoutine(StartUp());
}

engine::Task<> UIManager::StartUp() {
  SetLevelTexts();
  HeartsTimer::Instance().Open();
  HeartsTimer::Instance().StartTimer();
  LevelScreen* screen = levelScreen.get();
  if (screen == nullptr || !screen->Loaded()) {
    engine::log::Warning("level " + std::to_string(GameManager::Level()) + " could not be loaded");
    OpenWindow(noLevelWindow.get());
    co_return;
  }
  // Direct start: the bar and the header show, the board drops in a frame later.
  if (auto* bar = bustersHandler.get()) bar->SetActive(true);
  if (auto* header = levelHeader.get()) header->SetActive(true);
  const LevelDifficulty difficulty = screen->Board().gameManager.LevelDifficulty;
  if (auto* p = EasyPlate.get()) p->SetActive(difficulty == LevelDifficulty::EASY);
  if (auto* p = MiddlePlate.get()) p->SetActive(difficulty == LevelDifficulty::MIDDLE);
  if (auto* p = HardPlate.get()) p->SetActive(difficulty == LevelDifficulty::HARD);
  co_await engine::NextFrame();
  PlaceBoosterBar();
  if ((screen = levelScreen.get()) == nullptr) co_return;
  screen->BeginLevel();
  TutorialManager::Instance().ShowTutorial();
  if (auto* b = busters.get()) b->CheckBustersAmount();
  startTime = time().realtimeSinceStartup();
  started = true;
  Metric::StartEvent(GameManager::Level());
}

void UIManager::PlaceBoosterBar() {
  // Just under the tray, wherever the camera fit has put it, and inside the safe area.
  auto* bar = bustersHandler.get();
  LevelScreen* screen = levelScreen.get();
  engine::Camera* camera = screen != nullptr ? screen->MainCamera() : nullptr;
  if (bar == nullptr || camera == nullptr) return;
  const Vec3 tray = screen->Board().lower.Position();
  const float top = camera->WorldToScreenPoint({tray.x, tray.y - Lower::SLOT / 2}).y;
  const float y = std::min(engine::Camera::ScreenHeight() - 90 - 100, std::max(top + 140, 1650.0f));
  bar->transform().localPosition = {bar->transform().localPosition.x, y};
}

void UIManager::InitUI(int stages) {
  auto* root = circlesRoot.get();
  if (root == nullptr) return;
  for (auto& c : circles_) {
    if (auto* image = c.get()) image->gameObject().Destroy();
  }
  circles_.clear();
  filled_ = 0;
  const float step = 84;
  for (int i = 0; i < stages; ++i) {
    engine::GameObject& g = root->scene().CreateObject("Circle", &root->transform());
    g.transform().localPosition = {
        (static_cast<float>(i) - (static_cast<float>(stages) - 1) / 2) * step, 0};
    g.transform().size = {64, 64};
    auto& image = g.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.sprite = circleEmpty;
    if (circleEmpty == nullptr) {
      image.color = engine::Color::Hex(0xF3EEF9, 0.6f);
      image.cornerRadius = 32;
    }
    circles_.push_back(engine::Handle<engine::Image>(&image));
  }
  if (circleCount() < 2) root->SetActive(false);
}

void UIManager::CheckCircle(int currentStage) {
  // `currentStage` stages are cleared.
  filled_ = std::clamp(currentStage, 0, circleCount());
  for (int i = 0; i < circleCount(); ++i) {
    auto* image = circles_[static_cast<std::size_t>(i)].get();
    if (image == nullptr) continue;
    const bool done = i < filled_;
    if (circleDone != nullptr && circleEmpty != nullptr) {
      image->sprite = done ? circleDone : circleEmpty;
    } else {
      image->color = done ? engine::Color::Hex(0xFFD36E) : engine::Color::Hex(0xF3EEF9, 0.6f);
    }
  }
}

void UIManager::SetLevelTexts() {
  if (auto* t = TopHeaderLevel.get())
    t->text = Localizer::GetText("Level {0}", {std::to_string(GameManager::Level())});
}

void UIManager::OpenWindow(engine::GameObject* window) {
  if (window == nullptr || windowOpen_) return;
  windowOpen_ = true;
  window->SetActive(true);
  window->transform().localScale = {0, 0};
  auto tween = engine().tweens().Scale(window->transform(), 1.0f, 0.3f);
  tween.SetUpdate(true);
  Music::Play("pop_up_open");
}

namespace {
void ReportFinish(const UIManager& ui, const LevelScreen* screen, std::string_view result,
                  double now) {
  const int stage = screen != nullptr ? screen->Board().gameManager.CurrentLevel + 1 : 1;
  const int seconds = static_cast<int>(std::ceil(now - ui.startTime));
  auto& resources = ResourcesManager::Instance();
  Metric::LevelFinishEvent(GameManager::Level(), result, stage, seconds, resources.Hearts(),
                           resources.Coins(), Busters::UsedSomething);
}
}  // namespace

void UIManager::ShowWinImage() {
  if (windowOpen_) return;
  GameManager::GameState = State::Won;
  ReportFinish(*this, levelScreen.get(), "win", time().realtimeSinceStartup());
  Music::Play("core_win");
  OpenWindow(winWindow.get());
}

void UIManager::ShowChanceWindow(bool /*first*/) {
  if (windowOpen_) return;
  GameManager::GameState = State::Lost;
  ReportFinish(*this, levelScreen.get(), "lose", time().realtimeSinceStartup());
  Music::Play("core_loose");
  OpenWindow(loseWindow.get());
}

bool UIManager::Leave() {
  // A second click before the new scene is up would count a level or an attempt twice.
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void UIManager::NextLevel() {
  if (!Leave()) return;
  Music::Play("main_tap (2)");
  GameManager::SetLevelNumber(GameManager::Level() + 1);
  engine().scenes().LoadScene(1);
}

void UIManager::TryAgain() {
  if (!Leave()) return;
  Music::Play("main_tap (2)");
  const std::string key = "LevelAttempt" + std::to_string(GameManager::Level());
  GameManager::Settings().SetInt(key, GameManager::Settings().GetInt(key, 0) + 1);
  engine().scenes().LoadScene(1);
}

void UIManager::FirstLevel() {
  if (!Leave()) return;
  Music::Play("main_tap (2)");
  GameManager::SetLevelNumber(1);
  engine().scenes().LoadScene(1);
}

}  // namespace triptych
