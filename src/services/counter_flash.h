#pragma once
// A counter the player is short of flashes red three times over a second, then is white
// again (a price that cannot be paid: coins, stars).

namespace engine {
class Text;
}  // namespace engine

namespace triptych {

void FlashShortCounter(engine::Text& counter);

}  // namespace triptych
