// The level controller: stage start, taps, open/covered bookkeeping, cleared stage,
// reshuffle and the face removal of the third pre-level booster.

#include "core/game_manager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/board_camera.h"
#include "core/boosters/booster_policy.h"
#include "core/buster_events.h"
#include "core/card_blackout.h"
#include "core/cards_initer.h"
#include "core/core_random.h"
#include "core/lesson_hooks.h"
#include "core/level_services.h"
#include "core/level_ui.h"
#include "core/lower.h"

namespace triptych {

// Runs one stage, from dealt faces to an empty board and tray. Init stores the tiles, has them
// dealt and opens the free ones; AnimTilesStart drops them in and finally connects taps. A tap
// then goes through InteractWithCard to MoveToLower, which hands the tile to the tray and reopens
// its neighbours, while CardRemoved leads to CheckWin. The play state in the context gates taps
// and reshuffles. The static functions here work on the current context's settings, the members on
// the context given at construction.
void GameManager::UseSettings(LevelServices* settings) {
  LevelContext::Current().UseSettings(settings);
}

LevelServices& GameManager::Settings() { return LevelContext::Current().Settings(); }

int GameManager::Level() { return oneOffLevel_ > 0 ? oneOffLevel_ : Settings().GetInt("level", 1); }

void GameManager::SetLevelNumber(int level) {
  if (oneOffLevel_ > 0) {
    // Clamped to 1 because a 0 would end the one-off run, and later writes would then reach the
    // stored level.
    oneOffLevel_ = std::max(1, level);
    return;
  }
  Settings().SetInt("level", level);
}

const std::array<int, 50>& GameManager::middleLevels() {
  static const std::array<int, 50> levels = [] {
    std::array<int, 50> l{12, 19, 24};
    // Continues 35, 45, 55 up to 495 after the three irregular entries.
    for (int i = 3; i < 50; ++i) l[i] = 35 + 10 * (i - 3);
    return l;
  }();
  return levels;
}

const std::array<int, 48>& GameManager::hardLevels() {
  static const std::array<int, 48> levels = [] {
    std::array<int, 48> l{};
    // Gives 30, 40, 50 up to 500.
    for (int i = 0; i < 48; ++i) l[i] = 30 + 10 * i;
    return l;
  }();
  return levels;
}

// The two lists share no number, so the order of the lookups does not matter. Levels in neither
// list, including all above 500, are EASY.
LevelDifficulty GameManager::DifficultyOf(int level) {
  const auto& m = middleLevels();
  const auto& h = hardLevels();
  if (std::find(m.begin(), m.end(), level) != m.end()) return triptych::LevelDifficulty::MIDDLE;
  if (std::find(h.begin(), h.end(), level) != h.end()) return triptych::LevelDifficulty::HARD;
  return triptych::LevelDifficulty::EASY;
}

GameManager::GameManager(LevelContext& context, LevelClock* clock, LevelServices* services,
                         CardsIniter* dealer, Lower* tray)
    : initer(dealer), lower(tray), context_(context), clock_(clock), services_(services) {
  removedSubscription_ =
      context_.CardRemoved.Subscribe(ListenerSlot::Rules, [this] { CheckWin(); });
  refreshSubscription_ = context_.Refresh.Subscribe(ListenerSlot::Rules, [this] { Refresh(); });
}

GameManager::~GameManager() = default;

// Type 2 deals without amounts and type 0 deals from usedCard; any other value leaves the faces as
// they came. Dealing comes before StartGame, so tiles open with their faces set.
void GameManager::Init(int cardsType, std::vector<Cell*> cells, std::vector<Card*> cards,
                       const std::vector<CardAmount>& usedCard, int /*exportLevelCount*/) {
  Cells = std::move(cells);
  Cards = std::move(cards);
  if (initer != nullptr) {
    if (cardsType == 2) {
      initer->Init(Cards);
    } else if (cardsType == 0) {
      initer->Init(Cards, usedCard);
    }
  }
  LevelDifficulty = DifficultyOf(LevelNumber());
  StartGame();
}

void GameManager::OpenIfFree(Card* card) {
  // Here true from HasCardsHigher is what opens a tile, and CheckCellsAfterRelease hides on false;
  // keep both in the same sense.
  if (card->HasCardsHigher(GetCellAssigned(card))) card->Open();
}

void GameManager::StartGame() {
  for (Card* card : Cards) OpenIfFree(card);
  CheckCircle();
  // Until this fires, InteractWithCard ignores taps.
  clock_->After(
      START_DELAY, TimeKind::Game, [this] { context_.GameState = State::Playing; }, life_);
}

void GameManager::InitUI(int count) { context_.UI().InitUI(count); }

void GameManager::CheckCircle() { context_.UI().CheckCircle(CurrentLevel); }

void GameManager::AnimTilesStart() {
  context_.UI().BlockInput();
  float running = 0;  // single precision on purpose: the delay steps follow its rounding
  for (auto it = Cards.rbegin(); it != Cards.rend(); ++it) {
    Card* card = *it;
    // The floor makes tiles fall in small groups: steps of 0.3 give the first four tiles delay 0
    // and the next three 0.05 s. The walk is from the back of Cards.
    const float delay = 0.05f * std::floor(running);
    const Vec3 rest = card->Position();
    card->View().FallIn(rest + Vec3{0, 13, 0}, rest, delay);
    card->DisableBlackoutFor(delay + 1.5f);
    running += 0.3f;
  }
  // For 40 tiles running reaches about 12, so taps start after 0.6 + 1.9 = 2.5 s.
  const double total = Cards.empty() ? 1.9 : 0.05 * running + 1.9;
  clock_->Start(TakeTapsAfterFallingIn(total), life_);
}

// Half-way through the falling-in the tiles are heard landing; at its end taps count.
LevelRoutine GameManager::TakeTapsAfterFallingIn(double total) {
  co_await clock_->Wait(total / 2, TimeKind::Real);
  if (services_ != nullptr) services_->PlaySound("tile_appear");
  co_await clock_->Wait(total / 2, TimeKind::Real);
  InitInput();
}

void GameManager::InitInput() {
  // A repeated call keeps the existing subscription and just unlocks the UI again.
  if (!inputSubscription_.connected()) {
    inputSubscription_ = context_.PressedOn.Subscribe(
        ListenerSlot::Rules, [this](Card* card) { InteractWithCard(card); });
  }
  context_.UI().UnlockInput();
}

void GameManager::SetCardsStart() {
  for (Card* card : Cards) card->StartCard();
}

void GameManager::InteractWithCard(Card* card) {
  if (context_.GameState == State::Playing && card->Active && !card->Hidden) MoveToLower(card);
}

void GameManager::MoveToLower(Card* card) {
  auto it = std::find(Cards.begin(), Cards.end(), card);
  if (it == Cards.end()) return;  // not on the board (a stale tap)
  // The tile leaves the list before the tray gets it, so a CheckWin during Add no longer counts it
  // as on the board.
  Cards.erase(it);
  // Remember the board spot before the tray starts moving the tile away.
  card->SetLastPos();
  lower->Add(card);
  CheckCellsAfterLower(card);
}

std::vector<Cell*> GameManager::GetCellAssigned(const Card* card) const {
  std::vector<Cell*> result;
  for (Cell* cell : Cells) {
    if (cell->Contains(card)) result.push_back(cell);
  }
  for (Cell* cell : context_.SideBuffer()) {
    if (cell->Contains(card)) result.push_back(cell);
  }
  return result;
}

// The cells are collected first, since unassigning removes the link that finds them. The tile must
// leave all of them before any neighbour is tested: one that shares two cells with it would
// otherwise still count as covered through the second.
void GameManager::CheckCellsAfterLower(Card* card) {
  const auto cells = GetCellAssigned(card);
  for (Cell* cell : cells) cell->UnassignCard(card);
  for (Cell* cell : cells) {
    // A copy, so the loop does not depend on the cell's own list staying unchanged.
    const auto assigned = cell->AssignedCards;
    for (Card* t : assigned) OpenIfFree(t);
  }
}

// Counterpart for a tile coming back; it only hides. Side buffer tiles are first judged within
// their own cell alone, then every tile sharing a cell with the returned one is judged against all
// its cells.
void GameManager::CheckCellsAfterRelease(Card* card) {
  for (Cell* cell : context_.SideBuffer()) {
    if (!cell->Contains(card)) continue;
    const auto assigned = cell->AssignedCards;
    for (Card* t : assigned) {
      if (!t->HasCardsHigher(*cell)) t->Hide();
    }
  }
  for (Cell* cell : GetCellAssigned(card)) {
    const auto assigned = cell->AssignedCards;
    for (Card* t : assigned) {
      if (!t->HasCardsHigher(GetCellAssigned(t))) t->Hide();
    }
  }
}

void GameManager::InitLower(int count) { lower->SetCapacity(count); }

void GameManager::ReinitLower() {
  if (context_.prebooster1_active) {
    // Adds to the current capacity, 7 becoming 8, so it belongs after InitLower and each further
    // call adds another slot.
    lower->SetCapacity(lower->Capacity() + 1);
  }
}

void GameManager::CheckWin() {
  if (Cards.empty() && lower->Cards.empty()) context_.Won.Invoke();
}

void GameManager::Refresh() {
  // Checked here as well as in the overload, whose early return would not stop the tray change and
  // the sound below.
  if (context_.GameState != State::Playing) return;
  Refresh(Cards);
  lower->SetCardsNonreturnable();
  if (services_ != nullptr) services_->PlaySound("core_boost3");
}

// The list decides which tiles gather and shake; the later Shuffle deals over the whole of Cards.
// Faces change after 1 s, inside the 1.6 s lock set by LerpCd, so no tap can meet a half-done
// shuffle.
void GameManager::Refresh(const std::vector<Card*>& cards) {
  if (isLerping || context_.GameState != State::Playing) return;
  LerpCd(REFRESH_LERP);
  // Stock is charged only once the free use is gone.
  if (context_.Policy().FreeUseSpent(Boosters::REFRESH)) {
    context_.Policy().SpendBooster(Boosters::REFRESH, 1);
  }
  const Vec3 centre = context_.Camera().ScreenCentre();
  for (Card* card : cards) card->View().GatherAndShake(centre, card->Position());
  clock_->After(
      1.0, TimeKind::Real, [this] { Shuffle(); }, life_);
}

// Permutes the faces, so each keeps its number of tiles. They are copied out first because
// PasteInfo overwrites them: with tiles A, B, C and order C, A, B, tile C gets A's face, A gets
// B's and B gets C's.
void GameManager::Shuffle() {
  std::vector<CardInfoBuffer> faces;
  faces.reserve(Cards.size());
  for (Card* card : Cards) faces.push_back(card->GetRefreshInfo());
  std::vector<Card*> order = Cards;
  auto generator = NewGenerator(context_.Random());
  std::shuffle(order.begin(), order.end(), generator);
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->PasteInfo(faces[i]);
  // Runs after the paste, as the lesson adjusts the new arrangement.
  if (context_.Lessons().NeedSpecialRefresh()) context_.Lessons().TutorialRefresh();
}

// Removes the front tile's face from the board by giving its tiles faces that others already show.
// Each run of three gets one face, so six tiles become two triples, possibly of the same face, and
// matching in threes still works out. Nothing happens if the board has just one face.
void GameManager::ReinitOneType() {
  if (!context_.prebooster3_active) return;
  clock_->After(
      1.5, TimeKind::Game,
      [this] {
        if (Cards.empty()) return;
        const CardInfoBuffer gone = Cards.front()->GetRefreshInfo();
        std::vector<Card*> same;
        std::vector<Card*> others;
        for (Card* card : Cards) {
          (card->GetRefreshInfo() == gone ? same : others).push_back(card);
        }
        if (others.empty()) return;
        for (std::size_t j = 0; j < same.size(); j += 3) {
          const CardInfoBuffer face =
              others[RandomIndex(context_.Random(), others.size())]->GetRefreshInfo();
          for (std::size_t k = j; k < std::min(j + 3, same.size()); ++k) same[k]->PasteInfo(face);
        }
      },
      life_);
}

void GameManager::ShineAll(CardColor cardColor, int index) {
  for (Card* card : Cards) {
    if (card->Index == index && card->FaceColor() == cardColor) card->StartShine(true, false);
  }
}

void GameManager::StopShineAll(CardColor cardColor, int index) {
  for (Card* card : Cards) {
    if (card->Index == index && card->FaceColor() == cardColor) card->StopShine();
  }
}

// Blocks taps and further reshuffles for the given real time, then returns to Playing.
void GameManager::LerpCd(double time) {
  isLerping = true;
  context_.GameState = State::Animating;
  clock_->After(
      time, TimeKind::Real,
      [this] {
        isLerping = false;
        context_.GameState = State::Playing;
      },
      life_);
}

void GameManager::Reinit() {
  if (initer != nullptr) initer->ReinitSprites(Cards);
}

}  // namespace triptych
