#pragma once
// The auto-player of the level screen: it plays level after level by raising the
// tile-pressed event itself, retries a lost level up to MaxAttempts times (continuing
// after a loss for coins instead of restarting, when asked), and records per level how
// many attempts were played, won and lost ("Stats.json" in the data folder). Its window
// shows one row per level; touching a row jumps to that level. The on/off state, the
// options and the attempt counter outlive the scene loads the bot itself triggers.
//
// The bot command drives the same machine headless: it plugs in a Driver that decides
// which level comes after a level's end and keeps the statistics in memory.

#include <cstdint>
#include <functional>
#include <vector>

#include "formats/json_records.h"
#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace triptych {

class Card;
class LevelScreen;
class StatCell;

// What the bot did through the game's own windows (the bot command reports it).
struct BotCounters {
  long continues = 0;         // continues bought after a loss
  long continueCoins = 0;     // coins they cost
  long continuesRefused = 0;  // too few coins: the level was restarted instead
};

// Set by a headless driver: where the bot goes after a level ended (won, or its last
// attempt lost) instead of the next level, and the statistics kept in memory instead of
// the file.
struct BotDriver {
  std::function<int(int level, bool won)> nextLevel;
  std::function<void(int level, bool win)> recorded;  // after every recorded attempt
  std::function<void()> beforeLoad;                   // before every scene load of the bot
  Statistic* statistics = nullptr;
};

class DummyMachine : public engine::Component {
 public:
  enum class Policy { Best, Random };

  // Shared for the program run.
  static inline bool Active = false;
  static inline bool WithReturnOnLose = false;
  static inline int MaxAttempts = 3;
  static inline int CurrentAttempt = 0;
  static inline Policy policy = Policy::Best;

  static inline BotCounters counters;

  static inline BotDriver driver;

  static constexpr const char* StatFileName = "Stats.json";
  static constexpr double START_WAIT = 2.0;  // real seconds before the first move
  static constexpr double MOVE_WAIT = 0.3;   // real seconds between moves
  static constexpr int END_WAIT_MS = 1000;   // after a stage or level end

  // ---- Scene references ----
  engine::Handle<LevelScreen> levelScreen;
  engine::Handle<engine::GameObject> BlockInput;
  engine::Handle<engine::GameObject> MachineWindow;
  engine::Handle<engine::GameObject> CellsHandler;
  engine::Handle<engine::GameObject> StartButton;
  engine::Handle<engine::GameObject> StopButton;
  engine::Handle<engine::Button> ContinueButton;  // the lose window's continue
  engine::Handle<engine::Toggle> NeedReturn;
  engine::Handle<engine::Text> MaxAttemptsText;
  engine::Handle<engine::Text> chipText;  // the header chip: "BOT" while off, "Stop" while on
  // The chip sits in the level header while a level is played and just under it while the
  // start window's counters fill the header.
  engine::Handle<engine::GameObject> chip;
  engine::Vec2 chipInPlay{}, chipAtStart{};
  // The row template: makes one row under the parent at row number `row`.
  std::function<StatCell&(engine::Transform* parent, int row)> CellPrefab;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Window controls ----
  void OpenMachine();
  void CloseMachine();
  void StartMachine();
  void StopMachine();
  void SetReturn(bool flag) { WithReturnOnLose = flag; }
  void IncreaseMaxAttempt();
  void DecreaseMaxAttempt();
  void ResetStat();
  void ChangeLevel(int level);

  // One move (every MOVE_WAIT while the bot is on).
  void Action();
  const Statistic& statistic() const { return currentStatistic; }
  bool gameEnded = false;

 private:
  engine::Task<> Run();
  void OnWin();
  void OnLose();
  void WaitSlide();
  engine::Task<> After(int outcome);
  engine::Task<> Slide();
  void Record(int level, bool win);
  void GoNextLevel(int level, bool won);
  void Restart();
  void LoadMain();
  bool Continue();
  void ShowButtons();
  void ShowStatistics();
  void LoadStatistics();
  void SaveStatistics();
  Card* Choose(const std::vector<Card*>& available);
  bool HelpTheStart();

  Statistic currentStatistic;
  std::vector<engine::Handle<engine::GameObject>> Cells;
  engine::ScopedConnection won_, finalWon_, lost_, select_;
};

}  // namespace triptych
