// Tray rules: insertion next to equals, triples, the loss check, Release and return.

#include "core/lower.h"

#include <algorithm>

#include "core/boosters/booster_policy.h"
#include "core/cards_creator.h"
#include "core/game_manager.h"
#include "core/level_services.h"
#include "core/level_ui.h"
#include "core/map_creator.h"

namespace triptych {

namespace {
// Keeps the tray in three records: Cards in slot order, CardsRow in arrival order and UniqCards as
// groups of equal faces. Add files a tile in all three, places it beside its equals, starts the
// removal of a triple, tests for a loss and lays the tray out. A full group stays in UniqCards
// until its timed routine has finished, so leaving tiles have to be told from staying ones. The
// boosters arrive as context events and take tiles out of the same records before Layout closes
// the gaps.
void EraseOne(std::vector<Card*>& list, Card* card) {
  auto it = std::find(list.begin(), list.end(), card);
  if (it != list.end()) list.erase(it);
}
}  // namespace

Lower::Lower(LevelContext& context, LevelClock* clock, LevelServices* services, Vec3 position)
    : context_(context), clock_(clock), services_(services), position_(position) {
  releaseSubscription_ =
      context_.Release.Subscribe(ListenerSlot::Rules, [this](bool isFree) { Release(isFree); });
  releaseLastSubscription_ =
      context_.ReleaseLast.Subscribe(ListenerSlot::Rules, [this] { ReleaseLast(); });
}

Lower::~Lower() = default;

void Lower::SetCapacity(int value) {
  capacity = value;
  trayScale_ = {static_cast<float>(capacity) * SLOT, SLOT, 1};
}

// The end slots sit half a tile inside the tray's edges. With capacity 7, w - h is 6 slots and
// step is one SLOT, so k = 0 lies 3 slots left of the centre and k = 3 right on it. A capacity of
// 1 takes the other branch, which avoids dividing by zero.
Vec3 Lower::SlotPosition(int k) const {
  const float w = trayScale_.x;
  const float h = SLOT;
  const float step = capacity > 1 ? (w - h) / static_cast<float>(capacity - 1) : h;
  return position_ + Vec3{-(w - h) / 2 + step * static_cast<float>(k), 0, 0};
}

bool Lower::HintOn() const { return context_.prebooster2_active; }

void Lower::Add(Card* card) {
  card->BigView();
  Cards.push_back(card);
  CardsRow.push_back(card);
  card->Active = false;
  card->Returnable = true;
  card->ScaleTo({1.2f, 1.2f, 1.2f}, 0.1f, Ease::Default);

  auto group = GetUniq(card);
  group->Cards.push_back(card);
  if (std::find(UniqCards.begin(), UniqCards.end(), group) == UniqCards.end()) {
    UniqCards.push_back(group);
  }
  // The tile must already be in its group here: CheckInjection looks the group up, and CheckLose
  // subtracts full groups, so a triple finished in the last slot does not lose.
  CheckInjection(card);
  CheckMatches(group);
  CheckLose();
  Layout();
}

// A new face goes to the right end, a second tile right after the first, a third right
// after the pair.
void Lower::CheckInjection(Card* card) {
  const auto queue = GetUniqQueue(card);
  // The newest group is the one searched. While a triple of this face is still leaving, a fourth
  // tile has its own group and stays at the right end.
  if (queue.empty() || queue.back()->Cards.empty()) return;
  const auto first = std::find(Cards.begin(), Cards.end(), queue.back()->Cards.front());
  const auto arriving = std::find(Cards.begin(), Cards.end(), card);
  if (first == Cards.end() || arriving == Cards.end()) return;
  const auto same = [card](const Card* c) { return c != card && c->SameFace(*card); };
  auto found = std::find_if(first, Cards.end(), same);
  if (found == Cards.end()) return;
  const std::size_t i = static_cast<std::size_t>(found - Cards.begin());
  // For A B A, i = 0, a = 1 and from = 2, so the tile moves to index 1. For A A B A, a = 2 and it
  // moves from 3 to 2.
  const std::size_t a = (i + 1 < Cards.size() && same(Cards[i + 1])) ? 2 : 1;
  const std::size_t from = static_cast<std::size_t>(arriving - Cards.begin());
  // Already in place when the equals sit right before it.
  if (i + a < from) Inject(Cards, i + a, from);
}

void Lower::CheckMatches(const std::shared_ptr<UniqCard>& group) {
  if (group->Cards.size() == 3) {
    if (HintOn() && gameManager != nullptr)
      gameManager->StopShineAll(group->cardColor, group->index);
    RemoveUniq(group);
  } else if (group->Cards.size() == 2 && HintOn() && gameManager != nullptr) {
    gameManager->ShineAll(group->cardColor, group->index);
  }
}

void Lower::CheckLose() {
  // With 7 slots, 7 tiles including one full group count as 4 and play goes on; without a full
  // group they count as 7 and lose.
  const int counted = static_cast<int>(Cards.size()) - 3 * FullUniqAmount();
  if (counted >= capacity) context_.Lost.Invoke();
}

void Lower::RemoveUniq(std::shared_ptr<UniqCard> group) {
  // Marked before the wait starts, so both boosters pass over these tiles as soon as the triple is
  // complete.
  for (Card* card : group->Cards) card->SetReadyRemove();
  clock_->Start(RemoveGroup(std::move(group)), life_);
}

// The full group waits, then leaves one tile at a time (the last first), 120 ms apart;
// once it is gone the tray closes up.
LevelRoutine Lower::RemoveGroup(std::shared_ptr<UniqCard> group) {
  // Three tiles start to shrink at 0.46, 0.58 and 0.70 s of game time, and the tray closes up at
  // 0.82 s.
  co_await clock_->Wait(REMOVE_DELAY, TimeKind::Game);
  for (int i = static_cast<int>(group->Cards.size()) - 1; i >= 0; --i) {
    Card* card = group->Cards[static_cast<std::size_t>(i)];
    EraseOne(Cards, card);
    EraseOne(CardsRow, card);
    card->ScaleTo({0, 0, 0}, LERP_TIME, Ease::Default);
    DeactivateCard(card);
    co_await clock_->Wait(REMOVE_STEP, TimeKind::Game);
    if (services_ != nullptr) services_->PlaySound("core_get3");
  }
  // The group is dropped before the event, so a listener asking for full groups no longer finds
  // this one.
  std::erase(UniqCards, group);
  context_.CardRemoved.Invoke();
  Layout();
}

void Lower::DeactivateCard(Card* card) {
  card->View().Vanish();
  // Hiding comes at 0.36 s, once the 0.3 s shrink begun in RemoveGroup has run out.
  clock_->After(
      LERP_TIME_MSEC / 1000.0, TimeKind::Game, [card] { card->SetVisible(false); }, card->Guard());
}

void Lower::Layout() {
  if (Cards.empty()) return;
  CheckLastCard();
  for (std::size_t k = 0; k < Cards.size(); ++k) {
    Card* card = Cards[k];
    card->MoveTo(SlotPosition(static_cast<int>(k)), LERP_TIME, Ease::Linear);
    card->SetRestScale({SLOT, SLOT, SLOT}, LERP_TIME, Ease::Linear);
    card->NormalView();
  }
}

void Lower::Release(bool isFree) {
  std::vector<Card*> candidates;
  for (Card* card : Cards) {
    if (!card->ReadyToRemove) candidates.push_back(card);
  }
  if (candidates.empty() || context_.GameState != State::Playing) return;
  if (gameManager != nullptr) gameManager->LerpCd(0.3);
  if (!isFree && context_.Policy().FreeUseSpent(Boosters::RELEASE)) {
    context_.Policy().SpendBooster(Boosters::RELEASE, 1);
  }
  // Half the candidates go, rounded down but at least one: 5 gives 2, and 1 gives 1. The resize
  // keeps the leftmost.
  const std::size_t m = std::max<std::size_t>(1, candidates.size() / 2);
  candidates.resize(m);
  for (Card* card : candidates) {
    EraseOne(Cards, card);
    EraseOne(CardsRow, card);
  }
  SubLayout(candidates, true);
  Layout();
  if (services_ != nullptr) services_->PlaySound("core_boost1");
}

void Lower::SubLayout(const std::vector<Card*>& released, bool needEmpty) {
  const auto buffer = context_.SideBuffer();
  const int cells = static_cast<int>(buffer.size());
  if (needEmpty) {
    // If no cell is empty, _j keeps its value and filling goes on from there.
    for (int k = 0; k < cells; ++k) {
      if (buffer[static_cast<std::size_t>(k)]->AssignedCards.empty()) {
        _j = k;
        break;
      }
    }
  }
  constexpr float d = MapCreator::defaultScale;
  constexpr float corner = 0.2483934f;  // d * sqrt(2) / 2 - 0.2 * d
  for (Card* card : released) {
    // The double modulo wraps both ways: with 3 cells, 3 becomes 0 and -1 becomes 2.
    _j = ((_j % cells) + cells) % cells;
    Cell* cell = buffer[static_cast<std::size_t>(_j)];
    const int n = static_cast<int>(cell->AssignedCards.size());
    const Vec3 target =
        cell->transformPosition + Vec3{corner, corner + 0.2f * d * static_cast<float>(n), corner};
    card->MoveTo(target, LERP_TIME, Ease::Linear);
    card->SetRestScale({SLOT, SLOT, SLOT}, LERP_TIME, Ease::Linear);
    card->Active = true;
    card->bufferIndex = _j;
    if (creator != nullptr) creator->ReleaseCardFromLower(cell, card, cell->Position, 3 * n);
    LeaveGroup(card);
    _j += 1;
  }
}

// Takes a tile out of its tray group; with the hint on, a face back to one tile stops glowing.
void Lower::LeaveGroup(Card* card) {
  // Searched by the tile itself and not by its face, since a leaving triple and a newer group can
  // share one face.
  auto it = std::find_if(UniqCards.begin(), UniqCards.end(), [card](const auto& g) {
    return std::find(g->Cards.begin(), g->Cards.end(), card) != g->Cards.end();
  });
  if (it == UniqCards.end()) return;
  const auto group = *it;
  EraseOne(group->Cards, card);
  if (HintOn() && group->Cards.size() <= 1 && gameManager != nullptr) {
    gameManager->StopShineAll(group->cardColor, group->index);
  }
  if (group->Cards.empty()) std::erase(UniqCards, group);
}

void Lower::ReleaseLast() {
  if (Cards.empty() || context_.GameState != State::Playing) return;
  // Inject reorders Cards, so only CardsRow still tells which tile came last.
  Card* t = CardsRow.back();
  if (!t->Returnable || t->ReadyToRemove) return;
  if (gameManager != nullptr) gameManager->LerpCd(0.6);
  if (context_.Policy().FreeUseSpent(Boosters::RELEASELAST)) {
    context_.Policy().SpendBooster(Boosters::RELEASELAST, 1);
  }
  EraseOne(Cards, t);
  EraseOne(CardsRow, t);
  // Such a tile goes back to the buffer cell noted in bufferIndex. SubLayout also takes it out of
  // its group, so LeaveGroup is not called here.
  if (t->pos.y < 0) {
    _j = t->bufferIndex;
    SubLayout({t}, false);
    Layout();
    return;
  }
  LeaveGroup(t);
  if (creator != nullptr) creator->ReturnLast(t);
  Layout();
  if (services_ != nullptr) services_->PlaySound("core_boost2");
}

void Lower::SetCardsNonreturnable() {
  for (Card* card : CardsRow) card->SetNonreturnable();
  CheckLastCard();
}

// The return button follows the latest arrival; with an empty tray its state is left alone.
void Lower::CheckLastCard() {
  if (!CardsRow.empty()) context_.UI().SetReturnEnabled(CardsRow.back()->Returnable);
}

bool Lower::HasUniq(const Card* card) const { return !GetUniqQueue(card).empty(); }

bool Lower::HasFullUniq() const { return FullUniqAmount() > 0; }

int Lower::FullUniqAmount() const {
  return static_cast<int>(
      std::count_if(UniqCards.begin(), UniqCards.end(), [](const auto& g) { return g->Full(); }));
}

int Lower::GetUniqCount(const Card* card) const {
  for (const auto& g : UniqCards) {
    if (g->Matches(*card)) return static_cast<int>(g->Cards.size());
  }
  return 0;
}

std::shared_ptr<UniqCard> Lower::GetUniq(const Card* card) const {
  for (const auto& g : UniqCards) {
    // The size test keeps a new tile from joining a full triple. The group made below is not
    // stored here; Add does that.
    if (g->Matches(*card) && g->Cards.size() <= 2) return g;
  }
  auto group = std::make_shared<UniqCard>();
  group->index = card->Index;
  group->cardColor = card->FaceColor();
  return group;
}

std::vector<std::shared_ptr<UniqCard>> Lower::GetUniqQueue(const Card* card) const {
  std::vector<std::shared_ptr<UniqCard>> queue;
  for (const auto& g : UniqCards) {
    if (g->Matches(*card)) queue.push_back(g);
  }
  return queue;
}

// Moves one tile left and shifts those between by one: a b c d with i1 = 1 and i2 = 3 becomes a d
// b c. As i1 is not above i2, erasing first leaves i1 valid.
void Lower::Inject(std::vector<Card*>& list, std::size_t i1, std::size_t i2) {
  if (i1 > i2 || i2 >= list.size()) return;
  Card* moved = list[i2];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i2));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(i1), moved);
}

}  // namespace triptych
