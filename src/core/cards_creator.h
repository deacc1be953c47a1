#pragma once
// Turns a stage's tile records into tiles: assigns each to the cells of its 2x2 block,
// gives it its drawing layer and world position, fans out stacks, centres the camera, and
// puts tiles back that come from the tray (released to the side buffer or returned).

#include <functional>
#include <memory>
#include <vector>

#include "core/card.h"
#include "core/card_blackout.h"
#include "core/cell.h"
#include "formats/level_records.h"
#include "platform/core/connection.h"

namespace triptych {

class GameManager;
class LevelServices;

class CardsCreator {
 public:
  // Makes the picture of a new tile (the tile template); empty makes view-less tiles.
  using ViewFactory = std::function<std::unique_ptr<CardView>()>;

  CardsCreator(LevelContext& context, LevelClock* clock, LevelServices* services,
               GameManager* gameManager);
  ~CardsCreator();
  CardsCreator(const CardsCreator&) = delete;
  CardsCreator& operator=(const CardsCreator&) = delete;

  void Init(int cardsType, const std::vector<CardInfo>& cards,
            const std::vector<CardAmount>& usedCard, std::vector<Cell*> cells,
            int exportLevelCount);
  void CreateCards(int cardsType, const std::vector<CardInfo>& cards,
                   const std::vector<CardAmount>& usedCard, int exportLevelCount);
  Card* PlaceCard(Vec2i pos, Vec3 offset);
  void PlaceCardByOrder(const ColorNumber& colorNumber, const PosTypeLayerI& p, Vec3 defaultOffset);
  Cell* GetCellByPos(Vec2i pos) const;
  std::vector<Cell*> GetCellsByPos(Vec2i pos) const;
  static int GetMaxLayer(const std::vector<CardInfo>& cards);
  Cell* FindCellWith(int x) const;
  void SetCameraAtCenter();
  void ReleaseCardFromLower(Cell* cell, Card* card, Vec2i pos, int layer);
  void ReturnLast(Card* card);

  float Scale() const;
  // The touch surface of a tile made here.
  CardBlackout* BlackoutOf(const Card* card) const;
  // Every tile made on this screen, cleared stages included (they are only deactivated).
  std::size_t MadeCount() const { return made_.size(); }

  std::vector<Cell*> Cells;
  std::vector<Card*> Cards;
  GameManager* gameManager;
  ViewFactory CardPrefab;

 private:
  struct Made {
    std::unique_ptr<Card> card;
    std::unique_ptr<CardBlackout> blackout;
  };
  LevelContext& context_;
  LevelClock* clock_;
  LevelServices* services_;
  std::vector<Made> made_;
  // Stack tiles are placed only while this placer builds a stage.
  bool placing_ = false;
  engine::ScopedConnection orderSubscription_;
};

}  // namespace triptych
