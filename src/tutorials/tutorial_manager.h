#pragma once
// The lessons of the first levels on the level screen. Level 1 guides the player tile by
// tile to triples; levels 2-4 offer no booster; levels 5, 7 and 9 each teach one booster
// after six taps (the board waits, the other buttons darken, the hand points at the
// button); levels 6 and 8 allow the boosters taught so far; from level 10 on every one.
// It answers the rules' question which booster may be used (LessonHooks), and on levels 7
// and 9 has the level controller rearrange faces so that each lesson works out.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/core_types.h"
#include "core/lesson_hooks.h"
#include "core/listener_slot.h"
#include "platform/core/connection.h"

namespace triptych {

class Busters;
class Card;
class GameManager;
class LevelClock;
class LevelContext;
class TutorialView;

class TutorialManager : public LessonHooks {
 public:
  static constexpr int ReleaseTutorialLevel = 5;
  static constexpr int ReturnTutorialLevel = 7;
  static constexpr int RefreshTutorialLevel = 9;
  static constexpr int TapsBeforeLesson = 6;
  // Real-time seconds before the hand points at a hinted tile.
  static constexpr double POINTER_DELAY = 5;
  // Real-time seconds the free-play hint stays after a booster lesson.
  static constexpr double FREE_HINT_TIME = 4;

  // The one of the running level screen.
  static TutorialManager& Instance();
  // A new level screen: no lesson, nothing allowed, until its level starts.
  static void Reset();

  // The boosters the player may use now; none before a level starts and after the screen
  // is gone.
  static const std::optional<std::vector<Boosters>>& AvailableBoosters();

  // The level screen's rules and overlay (both may be absent: then the lessons are idle).
  void Bind(LevelContext* context, GameManager* gameManager, LevelClock* clock, Busters* busters);
  void UseView(TutorialView* view) { view_ = view; }
  const TutorialView* view() const { return view_; }
  // The screen has started: the first level screen ever reports "tutor_enter".
  void ScreenStarted();
  // The level has started: the lesson of its number begins.
  void ShowTutorial();
  // The screen is gone: nothing is allowed, every listener and pending step is dropped.
  void ScreenDestroyed();

  bool CanUse(Boosters booster) const override;
  bool NeedSpecialRefresh() const override;
  void TutorialRefresh() override;

  // The level number (GameManager::Level()).
  int stage() const;
  bool FirstTime() const;

  // Lesson state, for the overlay and the tests.
  enum class Step { None, Guided, Counting, BoosterLesson, FreePlay };
  Step step() const { return step_; }
  int pressedCards = 0;
  std::vector<Card*> chosenCards;
  Card* randomCard = nullptr;
  Card* LastPressedCard = nullptr;
  std::vector<Card*> shines;
  const std::string& hint() const { return hint_; }

  // Hint and pointer tools.
  void ShowTileShine(Card* card);
  void HideTileShine(Card* card);
  void ShowText(const std::string& code);
  void HideText();
  void HidePointer();
  void ShowPointerDelayed(double seconds, Card* card);
  void CancelPointer() { ++pointerToken_; }

  // Booster buttons.
  void Hide1stBooster() { Darken(Boosters::RELEASE); }
  void Hide2stBooster() { Darken(Boosters::RELEASELAST); }
  void Hide3stBooster() { Darken(Boosters::REFRESH); }
  void ToColorBoosters();
  void BlockBooster(Boosters booster);
  void UnlockBooster(Boosters booster);
  void OpenBlock(double seconds);

 private:
  void Darken(Boosters booster);
  void BlockAll();
  void Allow(std::vector<Boosters> boosters);
  void Unsubscribe();
  bool OnBoard(const Card* card) const;
  void SetBoardBlocked(bool blocked, const Card* except);

  void ShowFirstStage();
  void OnFirst(Card* card);
  void GoRandom(Card* card);
  void HintRandom();
  void ShowBoosterStage(Boosters booster);
  void PressedOnCard(Card* card);
  void StartBoosterLesson(Boosters booster, Card* card);
  void OnBoosterUsed();
  void OnReleaseLastPressedSecond(Card* card);

  LevelContext* context_ = nullptr;
  GameManager* gameManager_ = nullptr;
  LevelClock* clock_ = nullptr;
  Busters* busters_ = nullptr;
  TutorialView* view_ = nullptr;
  Step step_ = Step::None;
  Boosters lesson_ = Boosters::RELEASE;
  std::string hint_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  int pointerToken_ = 0;
  // Connections outlive their board safely: a gone event just has nothing to remove.
  engine::ScopedConnection beforeTap_;
  engine::ScopedConnection afterTap_;
  engine::ScopedConnection boosterListener_;
};

}  // namespace triptych
