#pragma once
// One row of the bot's statistics window: a level's number, attempts, wins, losses and win
// rate; the current level's row is tinted magenta. A click on the row (not the end of a
// scroll) asks for that level.

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class Image;
class ScrollView;
class Text;
}  // namespace engine

namespace triptych {

class StatCell : public engine::Component {
 public:
  static inline engine::Event<int> SelectLevel;
  static constexpr engine::Color kCurrent = engine::Color::Hex(0xFF00FF, 0.55f);

  engine::Handle<engine::Image> background;
  engine::Handle<engine::Text> Name;
  engine::Handle<engine::Text> Attempts;
  engine::Handle<engine::Text> Wins;
  engine::Handle<engine::Text> Loses;
  engine::Handle<engine::Text> Winrate;
  engine::Handle<engine::ScrollView> scroll;  // the list the row scrolls in
  int level = 0;

  void Init(int name, int attempts, int wins, int loses);
  // The row was clicked.
  void Click();
  bool current() const { return current_; }

 private:
  bool current_ = false;
};

}  // namespace triptych
