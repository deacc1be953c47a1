// The auto-player: its moves, what it does at a level's end, and its statistics.

#include "bot/dummy_machine.h"

#include <algorithm>

#include "bot/stat_cell.h"
#include "bot/statistic_book.h"
#include "bot/tile_choice.h"
#include "core/boosters/busters.h"
#include "core/card.h"
#include "core/core_random.h"
#include "core/game_manager.h"
#include "core/level_screen.h"
#include "core/loader.h"
#include "economy/resources_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "screens/chest_reward_window.h"
#include "screens/ui_manager.h"
#include "services/localizer.h"
#include "services/platform_access.h"
#include "tutorials/tutorial_manager.h"

namespace triptych {

namespace {
// An unscoped enum on purpose of its use: the values convert to the int that After takes. Its
// switch has no case for kContinue, which is handled by the default branch.
enum Outcome { kNextLevel, kRestart, kContinue };
}  // namespace

// The listeners capture this, so their subscriptions are kept in members and dropped in OnDestroy.
// A win arrives in two steps: Won only pauses the moves, while FinalWon records the result and
// leads to the next level.
void DummyMachine::Awake() {
  select_ = StatCell::SelectLevel.Subscribe([this](int level) { ChangeLevel(level); });
  won_ = GameManager::Won.Subscribe(ListenerSlot::After, [this] { WaitSlide(); });
  finalWon_ = GameManager::FinalWon.Subscribe(ListenerSlot::After, [this] { OnWin(); });
  lost_ = GameManager::Lost.Subscribe(ListenerSlot::After, [this] { OnLose(); });
  ShowButtons();
  if (auto* toggle = NeedReturn.get()) toggle->SetIsOn(WithReturnOnLose, false);
  if (auto* text = MaxAttemptsText.get()) text->text = std::to_string(MaxAttempts);
}

// The statistics are loaded before the loop starts, so results recorded later add to the stored
// figures.
void DummyMachine::Start() {
  LoadStatistics();
  StartRoutine(Run());
}

void DummyMachine::Update() {
  engine::GameObject* g = chip.get();
  if (g == nullptr) return;
  const UIManager* ui = UIManager::Instance();
  g->transform().localPosition = ui != nullptr && !ui->started ? chipAtStart : chipInPlay;
}

// Saves before letting go of the events. Each scene load the bot asks for may end this object, and
// a listener left subscribed would call into a destroyed one.
void DummyMachine::OnDestroy() {
  SaveStatistics();
  select_.Reset();
  won_.Reset();
  finalWon_.Reset();
  lost_.Reset();
}

// The loop never ends by itself and makes no decisions: Action checks on each turn whether there
// is anything to do. Starting or stopping the machine therefore only flips Active, without
// touching this routine.
engine::Task<> DummyMachine::Run() {
  co_await engine::WaitForSecondsRealtime(static_cast<float>(START_WAIT));
  for (;;) {
    Action();
    co_await engine::WaitForSecondsRealtime(static_cast<float>(MOVE_WAIT));
  }
}

// ---- Window controls ----

void DummyMachine::OpenMachine() {
  if (auto* w = MachineWindow.get()) w->SetActive(true);
  ShowStatistics();
}

void DummyMachine::CloseMachine() {
  if (auto* w = MachineWindow.get()) w->SetActive(false);
}

void DummyMachine::StartMachine() {
  Active = true;
  CloseMachine();
  ShowButtons();
}

// Clearing Active also cancels a pending After, which tests it again once its delay is over.
void DummyMachine::StopMachine() {
  Active = false;
  ShowButtons();
}

void DummyMachine::IncreaseMaxAttempt() {
  ++MaxAttempts;
  if (auto* text = MaxAttemptsText.get()) text->text = std::to_string(MaxAttempts);
}

void DummyMachine::DecreaseMaxAttempt() {
  // No attempt at all would skip every level unplayed.
  MaxAttempts = std::max(0, MaxAttempts - 1);
  if (auto* text = MaxAttemptsText.get()) text->text = std::to_string(MaxAttempts);
}

void DummyMachine::ResetStat() {
  if (driver.statistics != nullptr) {
    *driver.statistics = {};
  } else {
    const std::filesystem::path file =
        std::filesystem::path(platform_access::DataFolder()) / StatFileName;
    // The error_code overloads report a file system failure here instead of throwing; a failed
    // delete is only logged.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::filesystem::remove(file, ec);
    if (ec) engine::log::Warning("bot statistics: cannot delete " + file.string());
  }
  LoadStatistics();
  ShowStatistics();
}

// Choosing a level switches the auto-player off and forgets the losses counted so far. The level
// number has to be set before the scene loads, the same order as in GoNextLevel.
void DummyMachine::ChangeLevel(int level) {
  Active = false;
  CurrentAttempt = 0;
  GameManager::SetLevelNumber(level);
  LoadMain();
}

void DummyMachine::LoadMain() {
  // ChangeLevel, GoNextLevel and Restart all load through here, so the driver's hook runs before
  // each of those loads.
  if (driver.beforeLoad) driver.beforeLoad();
  engine().scenes().LoadScene(1);
}

void DummyMachine::ShowButtons() {
  if (auto* b = StartButton.get()) b->SetActive(!Active);
  if (auto* b = StopButton.get()) b->SetActive(Active);
  if (auto* b = BlockInput.get()) b->SetActive(Active);
  if (auto* t = chipText.get()) t->text = Active ? Localizer::GetText("Stop") : "BOT";
}

// ---- Moves ----

bool DummyMachine::HelpTheStart() {
  // Returns true when this turn is used up, and Action then presses no tile. False means either
  // that the level is already running or that nothing stands in the way of the first press.
  UIManager* ui = UIManager::Instance();
  if (ui == nullptr || ui->started) return false;
  // A chest on the start window is taken first, as a player would.
  if (ChestRewardWindow* chest = ui->chestWindow.get();
      chest != nullptr && chest->visible() && !chest->claimed) {
    chest->Claim();
    return true;
  }
  auto& resources = ResourcesManager::Instance();
  // Without this stop the bot would keep pressing on a start window that it has no heart to pass.
  if (resources.Hearts() <= 0 && !resources.isInfiniteHearts()) {
    engine::log::Info("bot: no hearts left to start level " + std::to_string(GameManager::Level()) +
                      "; stopped");
    StopMachine();
    return true;
  }
  return false;
}

// Needs a loaded screen and a non-empty list, both checked by Action beforehand; an empty list
// would leave nothing to index.
Card* DummyMachine::Choose(const std::vector<Card*>& available) {
  LevelScreen* screen = levelScreen.get();
  auto& random = screen->Board().context.Random();
  const std::vector<Card*>& tray = screen->Board().lower.Cards;
  if (policy == Policy::Best && !tray.empty()) {
    // open is filled in the same order as available, so the position returned by Best can index
    // available directly: an answer of 1 means available[1]. When Best has no answer, or the tray
    // is still empty, the pick is random.
    std::vector<int> open, held;
    for (const Card* c : available) open.push_back(c->Index);
    for (const Card* c : tray) held.push_back(c->Index);
    if (auto best = TileChoice::Best(open, held)) return available[*best];
  }
  return available[RandomIndex(random, available.size())];
}

// Makes one move at most per turn. The order of the checks matters: the screen must be loaded
// before its board is read, and the start window is dealt with before any tile is considered.
void DummyMachine::Action() {
  if (!Active || gameEnded) return;
  LevelScreen* screen = levelScreen.get();
  if (screen == nullptr || !screen->Loaded()) return;
  if (HelpTheStart()) return;
  LevelBoard& board = screen->Board();
  // Once the level has begun, taps count only when the board takes them (not while the
  // tiles fall in); before, the press starts the level from the start window.
  UIManager* ui = UIManager::Instance();
  if (ui != nullptr && ui->started && !board.gameManager.InputEnabled()) return;
  // A booster lesson holds the board until its booster is used: use it.
  if (TutorialManager::Instance().step() == TutorialManager::Step::BoosterLesson) {
    if (Busters* bar = Busters::Instance()) {
      const int level = GameManager::Level();
      bar->Execute(level == TutorialManager::ReleaseTutorialLevel  ? Boosters::RELEASE
                   : level == TutorialManager::ReturnTutorialLevel ? Boosters::RELEASELAST
                                                                   : Boosters::REFRESH);
    }
    // Returns even when there is no booster bar, so no tile is pressed as long as the lesson step
    // lasts.
    return;
  }
  std::vector<Card*> available;
  for (Card* c : board.gameManager.Cards) {
    if (c->Active && !c->Hidden && !c->Refreshing && !c->locked_input && !c->TutorialBlock)
      available.push_back(c);
  }
  if (available.empty()) return;
  board.context.PressedOn.Invoke(Choose(available));
}

// ---- A level's end ----

void DummyMachine::Record(int level, bool win) {
  // With a driver the results go into its own statistics, otherwise into the member that is saved
  // to file. The callback comes last, so it sees the figures with this result included.
  Statistic& stats = driver.statistics != nullptr ? *driver.statistics : currentStatistic;
  StatisticBook::WriteStat(stats, level, win);
  if (driver.recorded) driver.recorded(level, win);
}

void DummyMachine::OnWin() {
  if (!Active) return;
  CurrentAttempt = 0;
  Record(GameManager::Level(), true);
  StartRoutine(After(kNextLevel));
}

void DummyMachine::OnLose() {
  if (!Active) return;
  Record(GameManager::Level(), false);
  // CurrentAttempt counts the retries already used. With MaxAttempts at 3, the losses at 0, 1 and
  // 2 lead to another try and the fourth moves on; with 0 a level is left after its first loss. A
  // win resets the count too.
  if (CurrentAttempt >= MaxAttempts) {
    CurrentAttempt = 0;
    StartRoutine(After(kNextLevel));
    return;
  }
  ++CurrentAttempt;
  StartRoutine(After(WithReturnOnLose ? kContinue : kRestart));
}

void DummyMachine::WaitSlide() {
  if (!Active) return;
  StartRoutine(Slide());
}

// While gameEnded is set, Action returns at once, so no tile is pressed during the wait after Won.
engine::Task<> DummyMachine::Slide() {
  gameEnded = true;
  co_await engine::Delay(END_WAIT_MS);
  gameEnded = false;
}

engine::Task<> DummyMachine::After(int outcome) {
  // Level and outcome are read before the delay, because the game's state can change while the
  // routine waits.
  const int level = GameManager::Level();
  const bool won = GameManager::GameState == State::Won;
  gameEnded = true;
  co_await engine::Delay(END_WAIT_MS);
  // The machine may have been stopped, or another level chosen, during the wait.
  if (!Active) co_return;
  switch (outcome) {
    case kNextLevel:
      GoNextLevel(level, won);
      break;
    case kRestart:
      Restart();
      break;
    default:
      if (Continue()) {
        // Only a bought continue goes on with the same board, so only here are moves allowed
        // again; the other outcomes load the scene.
        gameEnded = false;
      } else {
        Restart();
      }
      break;
  }
}

void DummyMachine::GoNextLevel(int level, bool won) {
  // The driver may pick any level, including the same one again, and may stop the machine from
  // inside this call, hence the second look at Active. Without a driver the levels simply follow
  // one another.
  const int next = driver.nextLevel ? driver.nextLevel(level, won) : level + 1;
  if (!Active) return;  // the driver has seen enough
  GameManager::SetLevelNumber(next);
  LoadMain();
}

void DummyMachine::Restart() {
  // A restart after a loss counts the failed attempt as giving up does, so the level's
  // later attempts are dealt the kinder variants a player would get.
  if (UIManager* ui = UIManager::Instance()) ui->AddAttempt();
  LoadMain();
}

// Presses the real button and judges success by the price alone: if rebornCost differs after the
// click, the continue was bought. This relies on the price changing within Invoke. The cost is
// read first, since afterwards it is already that of the next continue.
bool DummyMachine::Continue() {
  engine::Button* button = ContinueButton.get();
  UIManager* ui = UIManager::Instance();
  if (button == nullptr || ui == nullptr) return false;
  const int cost = ui->rebornCost;
  button->onClick.Invoke();
  // A bought continue raises the price of the next one.
  if (ui->rebornCost == cost) {
    // Too few coins: the continue window is left and the level starts again.
    ++counters.continuesRefused;
    return false;
  }
  ++counters.continues;
  counters.continueCoins += cost;
  return true;
}

// ---- Statistics ----

void DummyMachine::LoadStatistics() {
  if (driver.statistics != nullptr) return;
  const std::string data = platform_access::DataFolder();
  if (data.empty()) return;
  currentStatistic = StatisticBook::Load(data, Loader::LevelsCount(data));
}

void DummyMachine::SaveStatistics() {
  // Statistics handed in by a driver belong to it: they are neither read from the data folder nor
  // written there.
  if (driver.statistics != nullptr) return;
  const std::string data = platform_access::DataFolder();
  if (!data.empty()) StatisticBook::Save(data, currentStatistic);
}

void DummyMachine::ShowStatistics() {
  for (auto& cell : Cells) {
    if (auto* g = cell.get()) g->Destroy();
  }
  Cells.clear();
  Statistic& stats = driver.statistics != nullptr ? *driver.statistics : currentStatistic;
  // stats is a reference, so this reorders the live statistics and not a copy made for display.
  StatisticBook::SortByName(stats);
  engine::GameObject* parent = CellsHandler.get();
  if (parent == nullptr || !CellPrefab) return;
  int row = 0;
  for (const LevelStatistic& s : stats.Stats) {
    // The handles are kept so that the next call can destroy these cells before building new ones;
    // otherwise the rows would pile up.
    StatCell& cell = CellPrefab(&parent->transform(), row++);
    cell.Init(s.Name, s.Attempts, s.Wins, s.Loses);
    Cells.push_back(cell.gameObject().handle());
  }
}

}  // namespace triptych
