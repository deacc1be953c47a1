// A statistics row.

#include "bot/stat_cell.h"

#include <cmath>

#include "bot/statistic_book.h"
#include "core/game_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace triptych {

// Fills a row from one level's numbers and turns a touch on it into a request for that level. Init
// has to run before Click is of use, since it stores the number that Click sends through the
// static event shared by the rows.
void StatCell::Init(int name, int attempts, int wins, int loses) {
  level = name;
  current_ = name == GameManager::Level();
  if (auto* image = background.get(); image != nullptr && current_) image->color = kCurrent;
  const std::pair<engine::Handle<engine::Text>*, int> numbers[] = {
      {&Name, name}, {&Attempts, attempts}, {&Wins, wins}, {&Loses, loses}};
  for (auto& [text, value] : numbers) {
    if (auto* t = text->get()) t->text = std::to_string(value);
  }
  // The counts are packed back into a record so the row uses the book's own rounding: 1 win in 3
  // attempts reads "33%".
  if (auto* t = Winrate.get())
    t->text = StatisticBook::WinrateText(LevelStatistic{name, attempts, wins, loses});
}

void StatCell::Click() {
  // A list still gliding was being scrolled, not touched.
  if (auto* s = scroll.get(); s != nullptr && std::abs(s->velocity()) > 1e-3f) return;
  SelectLevel.Invoke(level);
}

}  // namespace triptych
