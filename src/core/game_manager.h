#pragma once
// The level controller: runs one stage. It takes the placed tiles, has their faces dealt,
// opens what nothing covers, drops the board in, moves tapped tiles to the tray, keeps the
// open/covered state right, notices a cleared stage and reshuffles the board on request.
// It also owns the level number, the difficulty, the play state and the stage/level events.

#include <array>
#include <memory>
#include <vector>

#include "core/card.h"
#include "core/cell.h"
#include "core/level_clock.h"
#include "formats/level_records.h"
#include "core/phased_event.h"

namespace triptych {

class CardsIniter;
class Lower;
class LevelServices;

class GameManager {
 public:
  static PhasedEvent<> Won;
  static PhasedEvent<> FinalWon;
  static PhasedEvent<> Lost;

  static State GameState;
  // The level number lives in the settings store under "level" (default 1).
  static int Level();
  static void SetLevelNumber(int level);
  // Where the level number and attempts are stored (the level screen plugs in the real
  // store; until then an in-memory one).
  static void UseSettings(LevelServices* settings);
  static LevelServices& Settings();

  static const std::array<int, 50>& middleLevels();
  static const std::array<int, 48>& hardLevels();
  static triptych::LevelDifficulty DifficultyOf(int level);

  static constexpr double START_DELAY = 0.5;
  static constexpr double REFRESH_LERP = 1.6;

  GameManager(LevelClock* clock, LevelServices* services, CardsIniter* initer, Lower* lower);
  ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  void Init(int cardsType, std::vector<Cell*> cells, std::vector<Card*> cards,
            const std::vector<CardAmount>& usedCard, int exportLevelCount);
  void StartGame();
  void InitUI(int count);
  void CheckCircle();
  void AnimTilesStart();
  void InitInput();
  void SetCardsStart();
  void InteractWithCard(Card* card);
  void MoveToLower(Card* card);
  std::vector<Cell*> GetCellAssigned(const Card* card) const;
  void CheckCellsAfterLower(Card* card);
  void CheckCellsAfterRelease(Card* card);
  void InitLower(int count);
  void ReinitLower();
  void CheckWin();
  void Refresh();
  void Refresh(const std::vector<Card*>& cards);
  void Shuffle();
  void ReinitOneType();
  void ShineAll(CardColor cardColor, int index);
  void StopShineAll(CardColor cardColor, int index);
  void LerpCd(double time);
  void Reinit();
  void SetLevel(int level) { SetLevelNumber(level); }
  void GoNextLevel() { SetLevelNumber(Level() + 1); }
  void GoPreviousLevel() { SetLevelNumber(Level() - 1); }

  // Adds a tile to the board list (a release to the side buffer, a return).
  void AddToBoard(Card* card) { Cards.push_back(card); }
  bool InputEnabled() const { return inputSubscription_ != 0; }

  int CurrentLevel = 0;
  int MaxLevel = 0;
  std::vector<Card*> Cards;
  std::vector<Cell*> Cells;
  triptych::LevelDifficulty LevelDifficulty = triptych::LevelDifficulty::EASY;
  bool isLerping = false;

  CardsIniter* initer;
  Lower* lower;

 private:
  void OpenIfFree(Card* card);
  void PasteFace(Card* card, const CardInfoBuffer& face);

  static inline int liveScreens_ = 0;
  LevelClock* clock_;
  LevelServices* services_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  PhasedEvent<>::Id removedSubscription_ = 0;
  PhasedEvent<>::Id refreshSubscription_ = 0;
  PhasedEvent<Card*>::Id inputSubscription_ = 0;
  int lerpToken_ = 0;
};

}  // namespace triptych
