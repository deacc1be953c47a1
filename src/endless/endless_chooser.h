#pragma once
// Holds the selection in progress and the combo multiplier: triples in a row without a
// broken selection score 3, 6, 9, 12, then 15 points each.

#include <memory>

#include "endless/endless_row.h"

namespace triptych {

class EndlessCard;
class EndlessEffect;
class MainController;

class EndlessChooser {
 public:
  static constexpr int MAX_MULTIPLIER = 5;

  EndlessChooser(MainController* owner, EndlessEffect* effects)
      : controller(owner), effecter(effects) {}

  MainController* controller;
  EndlessEffect* effecter;
  int multiplier = 1;

  // Adds the tile to the selection; a tile of another number starts a new selection and
  // breaks the combo.
  void Choose(EndlessCard* card);
  // Adds the tile to the selection in progress (starting one for its number when none).
  bool Add(EndlessCard* card);
  // The selection became a triple: score it and let it go.
  void RemoveCards();
  void AddCombo();
  void BreakCombo() { multiplier = 1; }
  // Drops the selection in progress without touching its tiles.
  void Reset();

  EndlessRow* row() const { return row_.get(); }

 private:
  std::unique_ptr<EndlessRow> row_;
  // A finished row still running its own Remove: freed at the next choice.
  std::unique_ptr<EndlessRow> finished_;
};

}  // namespace triptych
