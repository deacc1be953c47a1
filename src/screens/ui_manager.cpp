// The main-scene controller: creation, start-up routine, focus, the tray's warning pulse
// and destruction. The other concerns live in the ui_*.cpp files beside this one.

#include "screens/ui_manager.h"

#include <cmath>

#include "core/boosters/busters.h"
#include "core/game_manager.h"
#include "core/level_screen.h"
#include "core/lower.h"
#include "economy/get_time.h"
#include "economy/hearts_timer.h"
#include "economy/infinite_hearts_timer.h"
#include "economy/pending_claim.h"
#include "economy/resources_manager.h"
#include "endless/main_controller.h"
#include "perks/premium_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "services/localizer.h"
#include "services/metric.h"
#include "services/notification_manager.h"
#include "services/platform_access.h"
#include "tutorials/tutorial_manager.h"

namespace triptych {
namespace {
// Runs the controller's life from creation to destruction. Awake publishes the instance, settles
// an owed win and hooks up the game events; Start then launches StartUp, which either begins the
// level at once or hands over to the start window. Each frame Update decides whether the tray
// frame pulses. Update and the focus handler both count a level as being played only while started
// is set and settingsBehavour is clear, so code that switches screens must keep these two flags in
// step.
constexpr std::string_view kFirstTimerKey = "doneFirstTimer";
}  // namespace

void UIManager::Awake() {
  instance_ = this;
  engine().time().SetTimeScale(1);
  TutorialManager::Reset();
  // A win owed from an earlier run (the game closed in the win window) is paid before
  // anything reads the level number.
  if (PendingClaim::Pending() > 0) {
    const auto paid = PendingClaim::Complete();
    // The flag is static, so it waits across scene loads until ShowStartUI shows the panel and
    // clears it.
    if (paid.level == 21) NeedShowEndless = true;
    engine::log::Info("paid the owed reward of level " + std::to_string(paid.level));
  }
  finalWonId_ = GameManager::FinalWon.Subscribe(ListenerSlot::After, [this] { ShowWinImage(); });
  lostId_ = GameManager::Lost.Subscribe(ListenerSlot::After, [this] { ShowChanceWindow(true); });
  // Before the loader moves on to the next stage: the cleared stage's circle fills.
  wonId_ = GameManager::Won.Subscribe(ListenerSlot::Before, [this] {
    // The screen is looked up again at each win, since the handle may be empty by then.
    // CurrentLevel counts from 0 and CheckCircle takes a stage counted from 1.
    if (LevelScreen* screen = levelScreen.get())
      CheckCircle(screen->Board().gameManager.CurrentLevel + 1);
  });
  boosterRefused_ = Busters::Unaffordable.Subscribe([this](Boosters) { FlashCoins(); });
  perkGold_ =
      PremiumController::GoldPaid.Subscribe([this](int coins) { LerpCoinsFromPremium(coins); });
  GetTime::CheckTime();
  SubscribeTimerTexts();
  InfiniteHeartsTimer::Instance().CheckDaily();
}

// The callbacks capture this, so a connection left alive would call into a destroyed object.
// pressedId_ belongs here too, although it is ShowStartUI that connects it.
void UIManager::OnDestroy() {
  finalWonId_.Reset();
  lostId_.Reset();
  wonId_.Reset();
  pressedId_.Reset();
  languageChanged_.Reset();
  resourcesChanged_.Reset();
  boosterRefused_.Reset();
  perkGold_.Reset();
  UnsubscribeTimerTexts();
  // Cleared only if it still points here, so a newer controller whose Awake has already run keeps
  // its place.
  if (instance_ == this) instance_ = nullptr;
  HeartsTimer::Instance().Close();
  InfiniteHeartsTimer::Instance().Close();
}

void UIManager::Start() {
  languageChanged_ = Localizer::ChoseLanguage.Subscribe([this] {
    SetLevelTexts();
    CheckResources(true);
  });
  StartRoutine(StartUp());
}

engine::Task<> UIManager::StartUp() {
  SetLevelTexts();
  SetRewards();
  HeartsTimer::Instance().Open();
  HeartsTimer::Instance().StartTimer();
  ToCleanOverlay();
  // A missing key reads as 0, so the infinite hearts are given on the first start, and the stored
  // 1 keeps later starts from giving them again.
  if (platform_access::GetInt(kFirstTimerKey, 0) != 1) {
    ResourcesManager::Instance().SetInfiniteHearts(InfiniteHeartsTimer::FIRST_START_SECONDS, true);
    platform_access::SetInt(kFirstTimerKey, 1);
  }
  LevelScreen* screen = levelScreen.get();
  const bool loaded = screen != nullptr && screen->Loaded();
  if (!loaded)
    engine::log::Warning("level " + std::to_string(GameManager::Level()) + " could not be loaded");
  // Straight into the level, unless the player comes back from an endless run (the start
  // window then reopens the endless panel).
  if (loaded &&
      (GameManager::Level() < 3 || (newIn && !settingsBehavour && !MainController::wasEndless))) {
    // Levels 1 and 2 come here whenever they load, whatever the flags say. From level 3 on newIn
    // must be set too: level 7 with newIn false goes to the start window. Unlike StartGameRoutine,
    // this path spends no heart.
    DirectStartSetUp();
    co_await engine::NextFrame();
    co_await DirectStart();
  } else {
    MainController::wasEndless = false;
    // Not awaited, because it lasts until the chests are closed and the resource listener below
    // must not wait for that.
    StartRoutine(ShowStartUI());
  }
  resourcesChanged_ =
      ResourcesManager::Instance().SomethingChanged.Subscribe([this] { CheckAllResources(); });
  CheckResources(true);
}

void UIManager::DirectStartSetUp() {
  if (auto* bar = bustersHandler.get()) bar->SetActive(true);
  if (auto* header = levelHeader.get()) header->SetActive(true);
  if (auto* start = StartWindow.get()) start->SetActive(false);
  if (auto* resources = StartResourcesHandler.get()) resources->SetActive(false);
  HideResources();
  const LevelDifficulty difficulty = GameManager::DifficultyOf(GameManager::Level());
  if (auto* p = EasyPlate.get()) p->SetActive(difficulty == LevelDifficulty::EASY);
  if (auto* p = MiddlePlate.get()) p->SetActive(difficulty == LevelDifficulty::MIDDLE);
  if (auto* p = HardPlate.get()) p->SetActive(difficulty == LevelDifficulty::HARD);
}

engine::Task<> UIManager::DirectStart() {
  LevelScreen* screen = levelScreen.get();
  if (screen == nullptr) co_return;
  PlaceLevelFurniture();
  screen->BeginLevel();
  TutorialManager::Instance().ShowTutorial();
  if (auto* b = busters.get()) b->CheckBustersAmount();
  UpdateSettingsButton();
  MakeLevelStarted();
  Metric::StartEvent(GameManager::Level());
}

void UIManager::MakeLevelStarted() {
  startTime = time().realtimeSinceStartup();
  started = true;
  settingsBehavour = false;
}

void UIManager::OnApplicationFocus(bool focused) {
  if (focused) {
    GetTime::FocusOn();
    InfiniteHeartsTimer::Instance().SetFocusOn();
    HeartsTimer::Instance().FocusOn();
    NotificationManager::ClearPlannedNotifications();
    return;
  }
  if (!settingsBehavour && started) {
    const int stage =
        levelScreen.get() != nullptr ? levelScreen->Board().gameManager.CurrentLevel + 1 : 1;
    // Rounded up, so 12.3 seconds are reported as 13. Real time ignores the time scale.
    const int seconds = static_cast<int>(std::ceil(time().realtimeSinceStartup() - startTime));
    Metric::LevelSkipEvent(GameManager::Level(), stage, seconds);
  }
  // GetTime comes last here and first on return, so the heart timers do their focus work inside
  // its span.
  InfiniteHeartsTimer::Instance().SetFocusOff();
  HeartsTimer::Instance().FocusOff();
  GetTime::FocusOff();
  NotificationManager::PlanNotificationsOnPause();
}

void UIManager::Update() {
  // The tray's frame warns while a single free slot is left.
  LevelScreen* screen = levelScreen.get();
  engine::GameObject* frame = trayFrame.get();
  if (screen == nullptr || frame == nullptr) return;
  const Lower& tray = screen->Board().lower;
  // Complete triples do not count as used. With a capacity of 7, for example, 9 cards holding one
  // full triple use 6 slots, which leaves one and raises the warning. The cast keeps the
  // subtraction signed.
  const int used = static_cast<int>(tray.Cards.size()) - 3 * tray.FullUniqAmount();
  const bool warn = GameManager::GameState == State::Playing && !settingsBehavour && started &&
                    tray.Capacity() - used == 1;
  if (frame->activeSelf() != warn) frame->SetActive(warn);
  if (!warn) return;
  // A slow pulse, well below three flashes a second.
  const double t = time().unscaledTime();
  // Swings between 0.15 and 0.95 at 1.2 cycles a second. Unscaled time keeps the pace the same at
  // any time scale.
  const float alpha = 0.55f + 0.4f * static_cast<float>(std::sin(t * 2 * 3.14159265 * 1.2));
  for (auto* image : frame->GetComponentsInChildren<engine::Image>())
    image->color = engine::Color::Hex(0xEB5757, alpha);
}

void UIManager::PlaceLevelFurniture() {
  // The booster bar just under the tray, wherever the camera fit has put it, and inside the
  // safe area; the warning frame around the tray.
  LevelScreen* screen = levelScreen.get();
  engine::Camera* camera = screen != nullptr ? screen->MainCamera() : nullptr;
  if (camera == nullptr) return;
  const Lower& tray = screen->Board().lower;
  const Vec3 centre = tray.Position();
  // Half the tray's width plus a margin of 0.09 slot; the 0.59 used vertically below is half a
  // slot plus the same margin.
  const float half = tray.TrayScale().x / 2 + Lower::SLOT * 0.09f;
  const engine::Vec2 a =
      camera->WorldToScreenPoint({centre.x - half, centre.y + Lower::SLOT * 0.59f});
  const engine::Vec2 b =
      camera->WorldToScreenPoint({centre.x + half, centre.y - Lower::SLOT * 0.59f});
  if (auto* bar = bustersHandler.get()) {
    // Screen y grows downwards. The bar sits 140 below the tray but no higher than 1650, and the
    // bottom limit wins over both: a tray edge at 1600 gives 1740, one at 1400 gives 1650, and a
    // screen 1800 high caps either at 1610.
    const float y = std::min(camera->ScreenHeight() - 90 - 100, std::max(b.y + 140, 1650.0f));
    bar->transform().localPosition = {bar->transform().localPosition.x, y};
  }
  if (auto* frame = trayFrame.get()) {
    frame->transform().localPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    // The absolute values are needed because y flips between world and screen. The 16 leaves 8 on
    // each side.
    const float w = std::abs(b.x - a.x) + 16, h = std::abs(b.y - a.y) + 16;
    const engine::Vec2 sides[4][2] = {{{0, -h / 2}, {w, 10}},
                                      {{0, h / 2}, {w, 10}},
                                      {{-w / 2, 0}, {10, h}},
                                      {{w / 2, 0}, {10, h}}};
    const auto& bars = frame->transform().children();
    // Children are matched by index in the order top, bottom, left, right, so reordering them in
    // the scene would swap the bars. Fewer than four is fine, and further ones are left alone.
    for (std::size_t i = 0; i < bars.size() && i < 4; ++i) {
      bars[i]->localPosition = sides[i][0];
      bars[i]->size = sides[i][1];
    }
  }
}

}  // namespace triptych
