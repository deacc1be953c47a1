// The lessons of the first levels: booster permission by level, level 1's guided taps and
// the booster lessons of levels 5, 7 and 9.

#include "tutorials/tutorial_manager.h"

#include <algorithm>

#include "core/boosters/busters.h"
#include "core/buster_events.h"
#include "core/card.h"
#include "core/core_random.h"
#include "core/game_manager.h"
#include "core/level_clock.h"
#include "core/level_context.h"
#include "core/lower.h"
#include "services/metric.h"
#include "tutorials/tutorial_view.h"

namespace triptych {

namespace {

// Decides by level which boosters may be used and which lesson runs, then drives that lesson from
// the level's tap and booster events. Bind has to come first, as it supplies the board, clock and
// booster buttons; ShowTutorial then clears the old lesson and starts the new one. Level 1 guides
// single tiles, while the booster lessons count taps, lock the board and wait for one booster to
// be used. Delayed hints check a token or the current text before acting, so an outdated one has
// no effect.
constexpr const char* kCollectHint = "Collect 3 identical chips";
constexpr const char* kFreeHint = "Here you can use an amplification without restrictions";

// No value means no level has set the permissions yet, while an empty list means a level allows
// none; CanUse answers false for both. It lives outside the manager object, so Reset has to clear
// it separately.
std::optional<std::vector<Boosters>>& Available() {
  static std::optional<std::vector<Boosters>> available;
  return available;
}

TutorialManager& Storage() {
  static TutorialManager instance;
  return instance;
}

constexpr Boosters kAll[] = {Boosters::RELEASE, Boosters::RELEASELAST, Boosters::REFRESH};

}  // namespace

TutorialManager& TutorialManager::Instance() { return Storage(); }

void TutorialManager::Reset() {
  // The previous screen's board is gone: nothing of it is touched.
  Available().reset();
  // The object is overwritten in place, so references from Instance() stay valid while its
  // listeners, pointers and lesson state return to their defaults.
  Storage() = TutorialManager{};
}

const std::optional<std::vector<Boosters>>& TutorialManager::AvailableBoosters() {
  return Available();
}

// The pointers are borrowed and stay in use until ScreenDestroyed or Reset clears them. Listeners
// on the previous level are dropped before its context is replaced.
void TutorialManager::Bind(LevelContext* context, GameManager* gameManager, LevelClock* clock,
                           Busters* busters) {
  Unsubscribe();
  context_ = context;
  gameManager_ = gameManager;
  clock_ = clock;
  busters_ = busters;
}

int TutorialManager::stage() const { return GameManager::Level(); }

bool TutorialManager::FirstTime() const {
  return GameManager::Settings().GetInt("TutorFirstTime", 1) == 1;
}

// Reports the tutorial's start once per player: a missing setting reads as 1, and it is set to 0
// right after the report.
void TutorialManager::ScreenStarted() {
  if (!FirstTime()) return;
  Metric::tutor_enter();
  GameManager::Settings().SetInt("TutorFirstTime", 0);
}

bool TutorialManager::CanUse(Boosters booster) const {
  const auto& available = Available();
  return available && std::find(available->begin(), available->end(), booster) != available->end();
}

bool TutorialManager::NeedSpecialRefresh() const { return stage() == RefreshTutorialLevel; }

void TutorialManager::TutorialRefresh() {
  if (gameManager_ != nullptr) gameManager_->TutorialRefresh();
}

void TutorialManager::Allow(std::vector<Boosters> boosters) { Available() = std::move(boosters); }

// Sets both the permission (Allow) and the look of the buttons (BlockBooster). With lessons on
// levels 5, 7 and 9, levels 2 to 4 allow no booster, 6 allows RELEASE, 8 adds RELEASELAST, and
// from 10 on all three are allowed. The branches rely on their order: level 1 must be tested
// before the general "below the first lesson" case.
void TutorialManager::ShowTutorial() {
  Unsubscribe();
  // Delayed calls are queued together with life_, so a new one separates this lesson from calls
  // queued by the previous one.
  life_ = std::make_shared<int>(0);
  step_ = Step::None;
  pressedCards = 0;
  chosenCards.clear();
  randomCard = nullptr;
  LastPressedCard = nullptr;
  const int level = stage();
  if (level == 1) {
    Allow({});
    ShowFirstStage();
  } else if (level < ReleaseTutorialLevel) {
    Allow({});
    BlockAll();
  } else if (level == ReleaseTutorialLevel) {
    ShowBoosterStage(Boosters::RELEASE);
  } else if (level == ReleaseTutorialLevel + 1) {
    Allow({Boosters::RELEASE});
    BlockBooster(Boosters::RELEASELAST);
    BlockBooster(Boosters::REFRESH);
  } else if (level == ReturnTutorialLevel) {
    ShowBoosterStage(Boosters::RELEASELAST);
  } else if (level == ReturnTutorialLevel + 1) {
    Allow({Boosters::RELEASE, Boosters::RELEASELAST});
    BlockBooster(Boosters::REFRESH);
  } else if (level == RefreshTutorialLevel) {
    ShowBoosterStage(Boosters::REFRESH);
  } else {
    Allow({kAll[0], kAll[1], kAll[2]});
  }
}

void TutorialManager::ScreenDestroyed() {
  // The board may already be gone: its tiles are forgotten, not touched.
  Unsubscribe();
  life_ = std::make_shared<int>(0);
  Available().reset();
  shines.clear();
  chosenCards.clear();
  randomCard = nullptr;
  LastPressedCard = nullptr;
  view_ = nullptr;
  context_ = nullptr;
  gameManager_ = nullptr;
  clock_ = nullptr;
  busters_ = nullptr;
  step_ = Step::None;
}

void TutorialManager::Unsubscribe() {
  beforeTap_.Reset();
  afterTap_.Reset();
  boosterListener_.Reset();
}

// Compares addresses only and does not read the tile, so it can be asked about a tile that may
// already be gone.
bool TutorialManager::OnBoard(const Card* card) const {
  if (card == nullptr || gameManager_ == nullptr) return false;
  const auto& cards = gameManager_->Cards;
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Passing null as the exception locks the whole board.
void TutorialManager::SetBoardBlocked(bool blocked, const Card* except) {
  if (gameManager_ == nullptr) return;
  for (Card* card : gameManager_->Cards) card->TutorialBlock = blocked && card != except;
  // The tile tapped as the lock came down went on to the tray locked; released to the side
  // row later (a booster, a continue), it could never be tapped again.
  if (!blocked && gameManager_->lower != nullptr) {
    for (Card* card : gameManager_->lower->Cards) card->TutorialBlock = false;
  }
}

// Hints and the pointer.

void TutorialManager::ShowTileShine(Card* card) {
  if (card == nullptr) return;
  card->StartShine(true, true);
  // A tile is listed once even if it is lit twice, so a single HideTileShine removes it.
  if (std::find(shines.begin(), shines.end(), card) == shines.end()) shines.push_back(card);
}

// Tiles that are not lit, null included, are ignored, so callers need not check first. The dark
// field lifts only when the last lit tile goes out.
void TutorialManager::HideTileShine(Card* card) {
  auto it = std::find(shines.begin(), shines.end(), card);
  if (it == shines.end()) return;
  card->StopShine();
  shines.erase(it);
  if (shines.empty() && view_ != nullptr) view_->ShowBlackField(false);
}

void TutorialManager::ShowText(const std::string& code) {
  // The text is remembered even without a view; the delayed hide in OnBoosterUsed compares against
  // it.
  hint_ = code;
  if (view_ != nullptr) view_->ShowText(code);
}

void TutorialManager::HideText() {
  hint_.clear();
  if (view_ != nullptr) view_->HideText();
}

void TutorialManager::HidePointer() {
  if (view_ != nullptr) view_->HidePointer();
}

void TutorialManager::ShowPointerDelayed(double seconds, Card* card) {
  // Each request takes a new number and the delayed call compares it, so of several quick requests
  // only the latest can show the pointer. The number rises even without a clock, which still
  // outdates earlier requests.
  const int token = ++pointerToken_;
  if (clock_ == nullptr) return;
  clock_->After(
      seconds, TimeKind::Real,
      [this, token, card] {
        if (token != pointerToken_ || !OnBoard(card) || view_ == nullptr) return;
        view_->ShowPointerOnCard(*card);
      },
      life_);
}

void TutorialManager::OpenBlock(double seconds) {
  if (view_ != nullptr) view_->OpenBlock(seconds);
}

// Booster buttons.

void TutorialManager::Darken(Boosters booster) {
  if (view_ != nullptr) view_->ShowBlackField(true);
  if (BoosterVision* vision = busters_ != nullptr ? busters_->Vision(booster) : nullptr)
    vision->ToBlack();
}

void TutorialManager::ToColorBoosters() {
  if (view_ != nullptr) view_->ShowBlackField(false);
  for (Boosters b : kAll) {
    if (BoosterVision* vision = busters_ != nullptr ? busters_->Vision(b) : nullptr)
      vision->ToColor();
  }
}

void TutorialManager::BlockBooster(Boosters booster) {
  if (BoosterVision* vision = busters_ != nullptr ? busters_->Vision(booster) : nullptr)
    vision->Block();
}

void TutorialManager::UnlockBooster(Boosters booster) {
  if (BoosterVision* vision = busters_ != nullptr ? busters_->Vision(booster) : nullptr)
    vision->Unblock();
}

void TutorialManager::BlockAll() {
  for (Boosters b : kAll) BlockBooster(b);
}

// Level 1: the guided taps.

void TutorialManager::ShowFirstStage() {
  OpenBlock(1);
  ShowText(kCollectHint);
  BlockAll();
  if (gameManager_ == nullptr || context_ == nullptr || gameManager_->Cards.empty()) return;
  step_ = Step::Guided;
  // Builds the tapping order: first the tiles with the first tile's face, then those of another
  // colour. Tiles of the same colour but a different face are left out. For red A, blue B, red A,
  // red C the list is A, A, B.
  const Card* first = gameManager_->Cards.front();
  for (Card* card : gameManager_->Cards) {
    if (card->SameFace(*first)) chosenCards.push_back(card);
  }
  for (Card* card : gameManager_->Cards) {
    if (card->FaceColor() != first->FaceColor()) chosenCards.push_back(card);
  }
  ShowTileShine(chosenCards.front());
  ShowPointerDelayed(POINTER_DELAY, chosenCards.front());
  pressedCards = 1;
  beforeTap_ = context_->PressedOn.Subscribe(ListenerSlot::Before, [this](Card* c) { OnFirst(c); });
}

void TutorialManager::OnFirst(Card* card) {
  // The listener stays subscribed after the list has run out, so later taps end here.
  if (chosenCards.empty()) return;
  Card* guided = chosenCards.front();
  HidePointer();
  CancelPointer();
  // The hint goes out whichever tile was tapped; only a tap on the guided tile lights the next in
  // order.
  HideTileShine(guided);
  if (card == guided) {
    chosenCards.erase(chosenCards.begin());
    if (chosenCards.empty()) {
      step_ = Step::FreePlay;
      HideText();
      return;
    }
    ShowTileShine(chosenCards.front());
    ShowPointerDelayed(POINTER_DELAY, chosenCards.front());
    return;
  }
  // The player left the guided order: from now on a random tile of the list is hinted
  // after a while of idle time.
  std::erase(chosenCards, card);
  // Guided order ends here for this level: OnFirst is subscribed again only by a new
  // ShowFirstStage.
  beforeTap_.Reset();
  afterTap_ = context_->PressedOn.Subscribe(ListenerSlot::After, [this](Card* c) { GoRandom(c); });
  HintRandom();
}

void TutorialManager::HintRandom() {
  // Tiles taken meanwhile are no longer hinted.
  std::erase_if(chosenCards, [this](Card* c) { return !OnBoard(c); });
  if (chosenCards.empty()) {
    randomCard = nullptr;
    step_ = Step::FreePlay;
    HideText();
    return;
  }
  // The choice is made now but shown only after the delay. A tap in between picks again and raises
  // the token, so the hint comes only to an idle player.
  randomCard = chosenCards[RandomIndex(context_->Random(), chosenCards.size())];
  const int token = ++pointerToken_;
  if (clock_ == nullptr) return;
  clock_->After(
      POINTER_DELAY, TimeKind::Real,
      [this, token] {
        // The chosen tile may have left the board during the wait; then nothing is lit, and the
        // next tap makes a new choice.
        if (token != pointerToken_ || !OnBoard(randomCard)) return;
        ShowTileShine(randomCard);
        if (view_ != nullptr) view_->ShowPointerOnCard(*randomCard);
      },
      life_);
}

void TutorialManager::GoRandom(Card* card) {
  HidePointer();
  CancelPointer();
  // If the delay had not run out, the tile was not lit yet and this does nothing.
  HideTileShine(randomCard);
  std::erase(chosenCards, card);
  HintRandom();
}

// Levels 5, 7 and 9: six taps, then the booster lesson.

void TutorialManager::ShowBoosterStage(Boosters booster) {
  Allow({});
  OpenBlock(1);
  BlockAll();
  lesson_ = booster;
  if (context_ == nullptr) return;
  step_ = Step::Counting;
  // This lesson needs a prepared board: the columns are arranged here, and PressedOnCard passes
  // each counted tap on to the script.
  if (booster == Boosters::RELEASELAST && gameManager_ != nullptr)
    gameManager_->SetColumnsTutorial();
  beforeTap_ =
      context_->PressedOn.Subscribe(ListenerSlot::Before, [this](Card* c) { PressedOnCard(c); });
}

void TutorialManager::PressedOnCard(Card* card) {
  // The listener remains subscribed during the lesson itself, until OnBoosterUsed removes it; this
  // keeps further taps from being counted or starting the lesson twice.
  if (step_ != Step::Counting) return;
  if (lesson_ == Boosters::RELEASELAST && gameManager_ != nullptr)
    gameManager_->FollowTutorialScript(card);
  ++pressedCards;
  // With six taps required, the first five return here and the sixth starts the lesson.
  if (pressedCards < TapsBeforeLesson) return;
  StartBoosterLesson(lesson_, card);
}

// Leaves the player one thing to do: the board is locked, the other boosters are darkened, and the
// taught one is unlocked and pointed at. The lesson then waits for that booster's own event.
void TutorialManager::StartBoosterLesson(Boosters booster, Card* card) {
  step_ = Step::BoosterLesson;
  // Kept for the tap after the lesson, when it is handed to SetNextRight together with the newly
  // tapped tile.
  if (booster == Boosters::RELEASELAST) LastPressedCard = card;
  // The tapped tile still goes to the tray; on level 9 it is held like every other.
  SetBoardBlocked(true, booster == Boosters::REFRESH ? nullptr : card);
  UnlockBooster(booster);
  for (Boosters b : kAll) {
    if (b != booster) Darken(b);
  }
  if (view_ != nullptr) {
    view_->ShowPointerOnBooster(booster, true);
    view_->ShowBoosterShine(booster);
  }
  switch (booster) {
    case Boosters::RELEASE:
      ShowText("Click to move half the chips to an additional area");
      break;
    case Boosters::RELEASELAST:
      ShowText("Click to return the chip back");
      break;
    case Boosters::REFRESH:
      ShowText("Click to mix chips");
      break;
  }
  // Replaces the empty list from ShowBoosterStage. It stays in force after the lesson, so on this
  // level the taught booster remains the only one CanUse accepts.
  Allow({booster});
  auto used = [this] { OnBoosterUsed(); };
  switch (booster) {
    case Boosters::RELEASE:
      // This event carries a bool, which is ignored: the lesson ends with either value.
      boosterListener_ = context_->Release.Subscribe(ListenerSlot::After, [used](bool) { used(); });
      break;
    case Boosters::RELEASELAST:
      boosterListener_ = context_->ReleaseLast.Subscribe(ListenerSlot::After, used);
      break;
    case Boosters::REFRESH:
      boosterListener_ = context_->Refresh.Subscribe(ListenerSlot::After, used);
      break;
  }
}

// Undoes what StartBoosterLesson set up: colours, pointer, shine, listeners and the board lock.
void TutorialManager::OnBoosterUsed() {
  if (step_ != Step::BoosterLesson) return;
  step_ = Step::FreePlay;
  ToColorBoosters();
  HidePointer();
  if (view_ != nullptr) view_->HideBoosterShine();
  OpenBlock(lesson_ == Boosters::REFRESH ? 2 : 0.5);
  ShowText(kFreeHint);
  // It says its piece and goes, so it does not keep the top of the board covered.
  if (clock_ != nullptr) {
    clock_->After(
        FREE_HINT_TIME, TimeKind::Real,
        [this] {
          // Another hint may have replaced this one in the meantime; that one must stay.
          if (hint_ == kFreeHint) HideText();
        },
        life_);
  }
  Unsubscribe();
  SetBoardBlocked(false, nullptr);
  if (lesson_ == Boosters::RELEASELAST) {
    // Subscribed after Unsubscribe, which would otherwise drop it at once.
    afterTap_ = context_->PressedOn.Subscribe(ListenerSlot::After,
                                              [this](Card* c) { OnReleaseLastPressedSecond(c); });
  }
}

// Acts on one tap only: the listener removes itself, so later taps no longer reach SetNextRight
// from here.
void TutorialManager::OnReleaseLastPressedSecond(Card* card) {
  if (gameManager_ != nullptr) gameManager_->SetNextRight(LastPressedCard, card);
  afterTap_.Reset();
}

}  // namespace triptych
