// The endless loop: start, row steps, speed-ups, waves, points, the loss, and the stored
// records and run counter.

#include "endless/main_controller.h"

#include <algorithm>
#include <cmath>

#include "economy/date_text.h"
#include "economy/get_time.h"
#include "endless/endless_card.h"
#include "endless/endless_effect.h"
#include "endless/endless_time.h"
#include "endless/endless_ui.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/tween_runner.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "services/metric.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

// Drives a run from the start press to the loss. StartGame books the attempt and launches
// StartRoutineTask, which lays the first rows and hands over to GameLoop. The loop adds a row,
// awaits MoveStep for its descent and lets CheckSpeed shorten the next step, until OnLose sets
// lost. Waves are counted beside the loop, from row heights queued by WatchWave. Awake must run
// before StartGame, because it sets up the camera, the chooser and the first numbers.
MainController* gInstance = nullptr;

constexpr const char* kPointsRecordKey = "PointsRecord";
constexpr const char* kWavesRecordKey = "WavesRecord";
constexpr const char* kTodayAttemptsKey = "TodayAttemptsEndless";
constexpr const char* kAttemptsZeroTimeKey = "AttemptsZeroTime";

// One more number comes into play at these waves, then every 30 waves after 70.
bool AddsNumber(int wave) {
  // Past 70 the remainder picks waves 100, 130, 160 and so on. wavesCount grows by one at a time,
  // so no threshold is skipped or met twice.
  return wave == 15 || wave == 30 || wave == 50 || wave == 70 ||
         (wave > 70 && (wave - 70) % 30 == 0);
}

}  // namespace

bool MainController::wasEndless = false;

MainController* MainController::Instance() { return gInstance; }

// ---- stored values ----

int MainController::PointsRecord() { return platform_access::GetInt(kPointsRecordKey, 0); }
void MainController::SetPointsRecord(int value) {
  platform_access::SetInt(kPointsRecordKey, value);
}
int MainController::WavesRecord() { return platform_access::GetInt(kWavesRecordKey, 0); }
void MainController::SetWavesRecord(int value) { platform_access::SetInt(kWavesRecordKey, value); }
int MainController::TodayAttempts() { return platform_access::GetInt(kTodayAttemptsKey, 0); }
void MainController::SetTodayAttempts(int value) {
  platform_access::SetInt(kTodayAttemptsKey, value);
}

MainController::TimePoint MainController::AttemptsZeroTime() {
  // Absent or unreadable (logged by the reader): the runs count from now.
  return date_text::Read(kAttemptsZeroTimeKey, GetTime::CurrentTime());
}

void MainController::SetAttemptsZeroTime(TimePoint value) {
  date_text::Write(kAttemptsZeroTimeKey, value);
}

// ---- lifecycle ----

void MainController::Awake() {
  gInstance = this;
  time().SetTimeScale(1);
  camera_ = engine::Camera::Main(engine().scenes());
  wasEndless = true;
  Chooser = std::make_unique<EndlessChooser>(this, effecter);
  initer.Init(START_NUMBERS);
}

void MainController::Start() {
  if (startAtOnce) StartGame();
}

void MainController::OnDestroy() {
  // If another controller has already registered itself in Awake, its entry must survive this
  // one's end.
  if (gInstance == this) gInstance = nullptr;
  // The scene after this one starts at normal speed, whatever this one ended with.
  time().SetTimeScale(1);
}

void MainController::OnApplicationFocus(bool focused) {
  // Losing focus in the middle of a run reports -1 for both values; the real counts are reported
  // by OnLose.
  if (!focused && started && !lost) ReportRun(-1, -1);
}

void MainController::ReportRun(int score, int waves) const {
  Metric::endless_mode(score, waves, GetTime::CurrentTime() - startTime);
}

// ---- the run ----

void MainController::StartGame() {
  if (started) return;
  Music::Play("main_tap (2)");
  // Counted at the start, so a run that is abandoned still uses up an attempt.
  SetTodayAttempts(TodayAttempts() + 1);
  SetAttemptsZeroTime(EndlessTime::NextSixAm(GetTime::CurrentTime()));
  started = true;
  if (uiManager != nullptr) uiManager->HideStartButton();
  StartRoutine(StartRoutineTask());
  startTime = GetTime::CurrentTime();
}

engine::Task<> MainController::StartRoutineTask() {
  engine().tweens().KillAll();
  CreateCells(COLUMNS);
  co_await engine::WaitForSeconds(0.3f);
  // The first speed-up interval runs from here, after the opening wait, not from the start press.
  lastSpeedChange = time().time();
  StartRoutine(GameLoop());
}

engine::Task<> MainController::GameLoop() {
  while (!lost) {
    CreateRow(0);
    engine::Task<> step = MoveStep();
    co_await step;
    // A loss inside MoveStep comes back through this await; leaving here skips the speed check.
    if (lost) break;
    CheckSpeed();
  }
}

engine::Task<> MainController::MoveStep() {
  // The speed is fixed for the whole step, so lerpTime seconds cover one tile height. At height 1
  // and 4 s that is 0.25 per second.
  const float v = tileHeight() / lerpTime;
  float t = 0;
  while (t < lerpTime) {
    const float dt = time().deltaTime();
    if (cardsHandler != nullptr) {
      engine::Vec2 p = cardsHandler->localPosition;
      p.y -= v * dt;
      cardsHandler->localPosition = p;
    }
    t += dt;
    if (LowestReachedLine()) {
      OnLose();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void MainController::CheckSpeed() {
  const double now = time().time();
  // Runs between steps only, so a speed-up can come later than 20 seconds, and the next interval
  // counts from the actual change.
  if (now - lastSpeedChange < SPEED_INTERVAL) return;
  if (lerpTime > MIN_LERP_TIME) {
    lerpTime -= LERP_STEP;
    lastSpeedChange = now;
    // Float steps of 0.2 from 4.0 land a hair off 0.8: round to the tenth.
    lerpTime = std::round(lerpTime * 10.0f) / 10.0f;
    // The last step overshoots: 0.8 minus 0.2 gives 0.6, which is raised to the 0.7 limit.
    if (lerpTime <= MIN_LERP_TIME) lerpTime = MIN_LERP_TIME;
  } else {
    lerpTime = MIN_LERP_TIME;
  }
}

bool MainController::LowestReachedLine() const {
  const float line = redLineY();
  for (const auto& column : CardsColumns) {
    // A tile already vanishing from a triple no longer counts against the player.
    for (EndlessCard* card : column) {
      // Vanishing tiles stay in their column until LayoutTask takes them out, so the first one not
      // destroyed is the real lowest tile, and it alone decides for the column.
      if (card->isDestroyed) continue;
      if (card->transform().position().y <= line) return true;
      break;
    }
  }
  return false;
}

void MainController::WatchWave(float localY) {
  waveWatches_.push_back(localY);
  CheckWaves();
}

void MainController::CheckWaves() {
  if (cardsHandler == nullptr) return;
  const float border = topBorderY();
  const float handlerY = cardsHandler->position().y;
  // The stored height is relative to cardsHandler, so adding the handler's present height gives
  // where the row is now. A row exactly on the border has not passed yet.
  auto passed = [&](float localY) { return handlerY + localY < border; };
  const auto count = std::count_if(waveWatches_.begin(), waveWatches_.end(), passed);
  // Passed rows leave the list before they are counted, so none is counted again next frame.
  waveWatches_.erase(std::remove_if(waveWatches_.begin(), waveWatches_.end(), passed),
                     waveWatches_.end());
  for (long i = 0; i < count; ++i) IncreaseWaves();
}

void MainController::LateUpdate() {
  if (!waveWatches_.empty()) CheckWaves();
}

void MainController::IncreaseWaves() {
  wavesCount += 1;
  if (AddsNumber(wavesCount)) initer.IncreaseMaxValue(1);
  if (uiManager != nullptr) uiManager->ChangeWaves(wavesCount);
}

void MainController::IncreasePoints(int val) {
  pointsCount += val;
  if (uiManager != nullptr) uiManager->ChangePoints(pointsCount);
}

int MainController::GoldFor(int waves) {
  // 19 waves give 0.95, floored to 0 and lifted to 1; 45 waves give 2.25 and pay 2.
  return std::max(1, static_cast<int>(std::floor(waves * 0.05)));
}

int MainController::GetGold() const { return GoldFor(wavesCount); }

void MainController::SpeedUp() {
  currentSpeed = 2;
  time().SetTimeScale(2);
}

void MainController::SpeedDown() {
  currentSpeed = 1;
  time().SetTimeScale(1);
}

void MainController::ChoseCard(EndlessCard* card) {
  if (Chooser != nullptr) Chooser->Choose(card);
}

void MainController::OnLose() {
  // The records, the report and the lose window must happen once per run.
  if (lost) return;
  lost = true;
  Music::Play("core_loose");
  bool isRecord = false;
  // Strictly greater, so equalling a record is not a new one. The comparison has to precede
  // ShowLose, which displays the result.
  if (pointsCount > PointsRecord()) {
    SetPointsRecord(pointsCount);
    isRecord = true;
  }
  if (wavesCount > WavesRecord()) {
    SetWavesRecord(wavesCount);
    isRecord = true;
  }
  if (uiManager != nullptr) uiManager->ShowLose(isRecord);
  ReportRun(pointsCount, wavesCount);
  // With lost set, Pause and CheckPause no longer change the time scale, so this zero holds until
  // OnDestroy restores 1.
  time().SetTimeScale(0);
}

}  // namespace triptych
