#pragma once
// The level controller: runs one stage. It takes the placed tiles, has their faces dealt,
// opens what nothing covers, drops the board in, moves tapped tiles to the tray, keeps the
// open/covered state right, notices a cleared stage and reshuffles the board on request.
// It also owns the level number, the difficulty, the play state and the stage/level events.

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "core/card.h"
#include "core/cell.h"
#include "core/level_clock.h"
#include "core/level_context.h"
#include "core/listener_slot.h"
#include "formats/level_records.h"
#include "platform/core/connection.h"

namespace triptych {

class CardsIniter;
class Lower;
class LevelServices;

class GameManager {
 public:
  // The current level context's events and play state.
  static constexpr ContextEvent<&LevelContext::Won> Won{};
  static constexpr ContextEvent<&LevelContext::FinalWon> FinalWon{};
  static constexpr ContextEvent<&LevelContext::Lost> Lost{};
  static constexpr ContextValue<&LevelContext::GameState> GameState{};

  // The level number lives in the current context's settings store under "level" (default
  // 1). A level board plugs in its services; until then an in-memory store.
  static int Level();
  static void SetLevelNumber(int level);
  // A one-off start (play --level N): this run plays from level N on without touching the
  // stored level number. 0 ends it.
  static void PlayOnce(int level) { oneOffLevel_ = level; }
  static bool PlayingOnce() { return oneOffLevel_ > 0; }
  static void UseSettings(LevelServices* settings);
  static LevelServices& Settings();

  static const std::array<int, 50>& middleLevels();
  static const std::array<int, 48>& hardLevels();
  static triptych::LevelDifficulty DifficultyOf(int level);

  static constexpr double START_DELAY = 0.5;
  static constexpr double REFRESH_LERP = 1.6;

  GameManager(LevelContext& context, LevelClock* clock, LevelServices* services,
              CardsIniter* initer, Lower* lower);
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
  void SetLevel(int level) {
    if (oneOffLevel_ > 0) {
      oneOffLevel_ = std::max(1, level);
      return;
    }
    context_.Settings().SetInt("level", level);
  }
  void GoNextLevel() { SetLevel(LevelNumber() + 1); }
  void GoPreviousLevel() { SetLevel(LevelNumber() - 1); }
  // This board's level number (Level() is the current context's).
  int LevelNumber() {
    return oneOffLevel_ > 0 ? oneOffLevel_ : context_.Settings().GetInt("level", 1);
  }

  // Adds a tile to the board list (a release to the side buffer, a return).
  void AddToBoard(Card* card) { Cards.push_back(card); }
  bool InputEnabled() const { return inputSubscription_.connected(); }

  // Face operations of the lessons (game_manager_lessons.cpp): they rearrange faces so a
  // lesson's booster has something to show, never the number of tiles of a face.
  // Tray tiles with the tile's face, plus one with needPlus.
  int LowerCardAmount(const Card* card, bool needPlus) const;
  // Open board tiles other than `card` with the face of `targetCard`.
  int AtHeadAmount(const Card* targetCard, const Card* card) const;
  // The board tiles at the tile's grid position.
  std::vector<Card*> GetColumn(const Card* card) const;
  // Level 7: every stack one face, but one tile exchanged between the first two stacks.
  void SetColumnsTutorial();
  // Level 7, before a tapped tile leaves: the tile it uncovers gets a face with at most one
  // copy in sight.
  void FollowTutorialScript(Card* card);
  void FindAndSwap(Card* targetCard, Card* card);
  // After the return lesson: the tile `under` uncovers completes a pair in the tray.
  void SetNextRight(const Card* except, const Card* under);
  // Level 9, after a reshuffle: an open tile completes a pair in the tray when it can.
  void TutorialRefresh();
  void Swap(const std::vector<Card*>& cards);
  static void SwapFaces(Card& a, Card& b);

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
  LevelRoutine TakeTapsAfterFallingIn(double total);
  void PasteFace(Card* card, const CardInfoBuffer& face);

  static inline int oneOffLevel_ = 0;
  LevelContext& context_;
  LevelClock* clock_;
  LevelServices* services_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  engine::ScopedConnection removedSubscription_;
  engine::ScopedConnection refreshSubscription_;
  engine::ScopedConnection inputSubscription_;
  int lerpToken_ = 0;
};

}  // namespace triptych
