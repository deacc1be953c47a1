#pragma once
// The endless board and its loop: seven columns of numbered tiles hang from the top and
// sink one row step at a time towards the red line; a new row appears above the top
// border with every step and the steps get shorter every 20 seconds. Triples chosen
// anywhere score (with the combo multiplier) and the tiles below them are pulled back up.
// A row sinking past the border is a wave; the run is lost when a column's lowest tile
// reaches the red line. Also the stored records and the daily run counter.

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "endless/endless_cell.h"
#include "endless/endless_chooser.h"
#include "endless/endless_initer.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace triptych {

class EndlessCard;
class EndlessEffect;
class EndlessLesson;
class EndlessUI;

class MainController : public engine::Component {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr int COLUMNS = 7;
  static constexpr float LERP_TIME = 4.0f;        // the first row step, seconds
  static constexpr float MIN_LERP_TIME = 0.7f;    // the fastest row step
  static constexpr float LERP_STEP = 0.2f;        // each speed-up
  static constexpr float SPEED_INTERVAL = 20.0f;  // seconds between speed-ups
  static constexpr int START_NUMBERS = 3;
  static constexpr int START_ROWS = 4;
  static constexpr int DAILY_RUNS = 3;

  // The controller of the open endless scene, or nullptr.
  static MainController* Instance();

  // ---- scene data ----
  engine::Vec2 templateScale{1, 1};           // the tile template's scale
  engine::Transform* cardsHandler = nullptr;  // moving parent of every tile
  EndlessIniter initer;
  EndlessEffect* effecter = nullptr;
  EndlessLesson* tutoriual = nullptr;
  EndlessUI* uiManager = nullptr;
  bool godMode = false;
  // Screen-space markers (canvas pixels) and the world-space red line.
  engine::Transform* topBorder = nullptr;
  engine::Transform* LeftConstraint = nullptr;
  engine::Transform* RightConstraint = nullptr;
  engine::Transform* RedLine = nullptr;
  bool startAtOnce = false;  // begins a run as soon as the scene is up (play --endless)

  // ---- board state ----
  std::array<std::vector<EndlessCard*>, COLUMNS> CardsColumns;  // element 0: lowest tile
  std::array<EndlessCell, COLUMNS> Cells;
  float lerpTime = LERP_TIME;
  std::unique_ptr<EndlessChooser> Chooser;
  double lastSpeedChange = 0;
  float Scale = 1;
  int pointsCount = 0;
  int wavesCount = 0;
  float currentSpeed = 1;
  TimePoint startTime;
  bool lost = false;
  bool started = false;

  // Set when the endless scene starts; the main screen reads and clears it.
  static bool wasEndless;

  // ---- stored values ----
  static int PointsRecord();
  static void SetPointsRecord(int value);
  static int WavesRecord();
  static void SetWavesRecord(int value);
  static int TodayAttempts();
  static void SetTodayAttempts(int value);
  // When the run counter resets; the trusted now when nothing (readable) is stored.
  static TimePoint AttemptsZeroTime();
  static void SetAttemptsZeroTime(TimePoint value);

  // ---- operations ----
  void StartGame();
  void ChoseCard(EndlessCard* card);
  void BlockAll();
  void UnlockAll();
  // The lowest tile of each column, left to right (nullptr for an empty column).
  std::array<EndlessCard*, COLUMNS> GetLastRow() const;
  void IncreaseWaves();
  void IncreasePoints(int val);
  // Coins a run pays: one per 20 waves, at least one.
  int GetGold() const;
  static int GoldFor(int waves);
  void SpeedUp();
  void SpeedDown();
  // Closes the gaps the vanished tiles leave, after `delay`, tweening over `time`.
  void Layout(const std::vector<EndlessCard*>& cards, float time, float delay);
  void OnLose();
  bool GodMode() const { return godMode; }

  // Geometry.
  float columnPitch() const { return Scale * templateScale.x; }
  float tileHeight() const { return Scale * templateScale.y; }
  float redLineY() const;
  float topBorderY() const;
  int rowCount() const;  // tiles on the board

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

 private:
  engine::Task<> StartRoutineTask();
  engine::Task<> GameLoop();
  engine::Task<> MoveStep();
  engine::Task<> LayoutTask(std::vector<engine::Handle<EndlessCard>> cards, float time,
                            float delay);
  void CreateCells(int count);
  EndlessCard& CreateCard(int column, int depth);
  void CreateRow(int depth);
  void CheckColumn(int column);
  void CheckSpeed();
  // Counts a wave once the row at this height inside cardsHandler sinks past the border.
  void WatchWave(float localY);
  void CheckWaves();
  bool LowestReachedLine() const;
  engine::Vec2 ScreenToWorld(const engine::Transform* marker) const;
  void ReportRun(int score, int waves) const;

  engine::Camera* camera_ = nullptr;
  std::vector<float> waveWatches_;
};

}  // namespace triptych
