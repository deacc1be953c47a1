// Tile placement for a stage, stacks, the camera, and tiles coming back from the tray.

#include "core/cards_creator.h"

#include <algorithm>
#include <cmath>

#include "core/board_camera.h"
#include "core/game_manager.h"
#include "core/level_services.h"
#include "core/map_creator.h"

namespace triptych {

// Builds a stage in one pass: each record becomes a tile that is entered in the cells it covers,
// and the finished list goes to the game manager. Stack heads raise the Order event from their
// Init, and the subscription made here answers it by placing the further tiles while the build is
// still running. Tiles and touch surfaces are owned by one list that only grows, so raw pointers
// to them stay valid as long as this object lives; Cards holds just the current stage. Later calls
// put tiles from the tray back into cells and let the game manager recheck them.
CardsCreator::CardsCreator(LevelContext& context, LevelClock* clock, LevelServices* services,
                           GameManager* manager)
    : gameManager(manager), context_(context), clock_(clock), services_(services) {
  orderSubscription_ = context_.Order.Subscribe(
      ListenerSlot::Rules, [this](ColorNumber face, PosTypeLayerI p, Vec3 offset) {
        // Other placers on the same context can raise this event too, so it is answered only
        // during this object's own build.
        if (placing_) PlaceCardByOrder(face, p, offset);
      });
}

CardsCreator::~CardsCreator() = default;

float CardsCreator::Scale() const { return context_.Scale; }

void CardsCreator::Init(int cardsType, const std::vector<CardInfo>& cards,
                        const std::vector<CardAmount>& usedCard, std::vector<Cell*> cells,
                        int exportLevelCount) {
  Cells = std::move(cells);
  CreateCards(cardsType, cards, usedCard, exportLevelCount);
  SetCameraAtCenter();
}

int CardsCreator::GetMaxLayer(const std::vector<CardInfo>& cards) {
  int max = -2;
  for (const auto& c : cards) max = std::max(max, c.layer);
  return max;
}

void CardsCreator::CreateCards(int cardsType, const std::vector<CardInfo>& cards,
                               const std::vector<CardAmount>& usedCard, int exportLevelCount) {
  Cards.clear();
  placing_ = true;
  const int max = GetMaxLayer(cards);
  const float s = Scale();
  for (const auto& info : cards) {
    const Vec3 dir = StackDirection(info.type);
    // The head sits farthest out and each further tile one step back. With scale 1 and count 3 the
    // head is at 0.4, the next at 0.2 and the last at 0.
    Card* tile = PlaceCard({info.Xpos, info.Ypos},
                           dir * (0.2f * s * static_cast<float>(std::max(1, info.count) - 1)));
    // A stack head raises the stack event here, which places its upper tiles first.
    tile->Init({info.Xpos, info.Ypos}, info.type, info.count, (max - info.layer + 1) * 3,
               info.cardColor, info.colorNum);
    Cards.push_back(tile);
  }
  placing_ = false;
  if (gameManager != nullptr)
    gameManager->Init(cardsType, Cells, Cards, usedCard, exportLevelCount);
}

Card* CardsCreator::PlaceCard(Vec2i pos, Vec3 offset) {
  auto card = std::make_unique<Card>(context_, clock_, CardPrefab ? CardPrefab() : nullptr);
  Card* tile = card.get();
  made_.push_back({std::move(card), std::make_unique<CardBlackout>(context_, tile, services_)});
  tile->View().Bind(*tile, *made_.back().blackout);

  for (Cell* cell : GetCellsByPos(pos)) cell->AssignCard(tile);
  const float s = Scale();
  tile->SetRestScale({2 * s, 2 * s, 2 * s}, 0, Ease::Default);
  // Scales with the board: at scale 1 this is about 0.707 - 0.2 = 0.507 on each axis.
  const float k = s * std::sqrt(2.0f) / 2 - 0.2f * s;
  const Cell* anchor = GetCellByPos(pos);
  const Vec3 base = anchor != nullptr ? anchor->transformPosition : Vec3{};
  const Vec3 rest = base + offset + Vec3{k, k, k};
  if (gameManager == nullptr || gameManager->CurrentLevel == 0) {
    tile->PlaceAt(rest);
  } else {
    // Later stages slide in from the right.
    tile->PlaceAt(rest + Vec3{20, 0, 0});
    // The tile's Position becomes the resting place at once; only the view shows the slide.
    tile->MoveTo(rest, 0.5f, Ease::Default);
  }
  return tile;
}

void CardsCreator::PlaceCardByOrder(const ColorNumber& colorNumber, const PosTypeLayerI& p,
                                    Vec3 defaultOffset) {
  const float s = Scale();
  const Vec3 reverse = StackDirection(p.type) * -1.0f;
  Card* tile = PlaceCard(p.pos, reverse * (0.2f * s * static_cast<float>(p.i)) + defaultOffset * s);
  // Count 0 keeps this Init from raising the stack event again. Each step adds 3 to the head's
  // layer, so later tiles cover earlier ones.
  tile->Init(p.pos, Type::SIMPLE, 0, p.layer + 3 * p.i, {colorNumber.cardColor},
             {colorNumber.cardNumber});
  Cards.push_back(tile);
}

Cell* CardsCreator::GetCellByPos(Vec2i pos) const {
  for (Cell* cell : Cells) {
    if (cell->Position == pos) return cell;
  }
  // Falls back to the first cell, so the result is null only when there are no cells at all.
  return Cells.empty() ? nullptr : Cells.front();
}

std::vector<Cell*> CardsCreator::GetCellsByPos(Vec2i pos) const {
  const bool inGrid =
      std::any_of(Cells.begin(), Cells.end(), [pos](const Cell* c) { return c->Position == pos; });
  // A block whose own corner is off the grid covers nothing, whereas one that merely reaches past
  // the edge gets the first cell for each missing corner.
  if (!inGrid) return {};
  return {GetCellByPos(pos), GetCellByPos({pos.x + 1, pos.y}), GetCellByPos({pos.x + 1, pos.y + 1}),
          GetCellByPos({pos.x, pos.y + 1})};
}

Cell* CardsCreator::FindCellWith(int x) const {
  for (Cell* cell : Cells) {
    if (cell->Position.x == x) return cell;
  }
  return nullptr;
}

void CardsCreator::SetCameraAtCenter() {
  const Cell* first = FindCellWith(0);
  const Cell* last = FindCellWith(context_.Width - 1);
  if (first == nullptr || last == nullptr) return;
  // With columns one unit apart, scale 1 and width 8, this gives 7 * 0.5 + 0.5 = 4.
  context_.Camera().SetCameraX((last->transformPosition.x - first->transformPosition.x) * 0.5f +
                               Scale() * 0.5f);
}

void CardsCreator::ReleaseCardFromLower(Cell* cell, Card* card, Vec2i pos, int layer) {
  cell->AssignCard(card);
  // The lists are passed as copies, so the tile keeps its face through Init, and count 0 makes it
  // a single tile.
  card->Init(pos, Type::SIMPLE, 0, layer, card->cardColors, card->colorNumbers);
  card->NormalView();
  if (gameManager != nullptr) {
    gameManager->AddToBoard(card);
    gameManager->CheckCellsAfterRelease(card);
  }
}

void CardsCreator::ReturnLast(Card* card) {
  for (Cell* cell : GetCellsByPos(card->pos)) cell->AssignCard(card);
  if (gameManager != nullptr) gameManager->CheckCellsAfterRelease(card);
  card->Active = true;
  // The input lock lasts as long as the flight below, so the tile cannot be tapped before it
  // lands. The target is whatever SetLastPos stored earlier.
  card->WaitLerp(0.5f);
  const float s = Scale();
  card->MoveTo(card->lastPos, 0.5f, Ease::Default);
  card->SetRestScale({2 * s, 2 * s, 2 * s}, 0.5f, Ease::Default);
  if (gameManager != nullptr) gameManager->AddToBoard(card);
}

CardBlackout* CardsCreator::BlackoutOf(const Card* card) const {
  for (const auto& m : made_) {
    if (m.card.get() == card) return m.blackout.get();
  }
  return nullptr;
}

}  // namespace triptych
