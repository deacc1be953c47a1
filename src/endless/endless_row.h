#pragma once
// One selection in progress: up to three tiles of one number in the order chosen. The
// third one completes it and the row hands itself to the chooser to be scored and removed.

#include <vector>

#include "platform/core/handle.h"

namespace triptych {

class EndlessCard;
class EndlessChooser;
class EndlessEffect;
class MainController;

class EndlessRow {
 public:
  EndlessRow(int number, MainController* owner, EndlessEffect* effects, EndlessChooser* from)
      : index(number), controller(owner), effecter(effects), chooser(from) {}

  int index;  // the number it collects
  MainController* controller;
  EndlessEffect* effecter;
  EndlessChooser* chooser;

  // Refused when the tile is in the row already, has another number, or the row is full.
  bool Add(EndlessCard* card);
  // The triple: scored, its tiles vanish and their columns close up.
  void Remove();
  // Every tile of the row loses its choice and highlight.
  void Reset();
  int amount() const { return static_cast<int>(cards_.size()); }
  // The tiles still there, in the order chosen.
  std::vector<EndlessCard*> cards() const;

 private:
  std::vector<engine::Handle<EndlessCard>> cards_;
};

}  // namespace triptych
