#pragma once
// One numbered tile of the endless board: its face, number and the three highlight frames
// (alone, joined to the right neighbour, joined to the one below), its place in its column
// and whether it may be chosen.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
class Scene;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace triptych {

class MainController;

struct EndlessPos {
  int x = 0;  // column, 0..6
  int y = 0;  // depth from the top of the column: 0 for the newest tile
};

class EndlessCard : public engine::Component {
 public:
  // Share of the column pitch the tile body takes (the rest is the gap between tiles).
  static constexpr float BODY_SIZE = 0.9f;
  static constexpr float FACE_SIZE = 0.62f;
  static constexpr float VANISH_DELAY = 0.2f;
  static constexpr float VANISH_TIME = 0.4f;
  static constexpr int REMOVE_MS = 620;

  // Makes the tile object with its pictures and touch surface under `parent`.
  static EndlessCard& Create(engine::Scene& scene, engine::Transform* parent);

  engine::SpriteRenderer* Image = nullptr;  // the face
  engine::Text* NumberText = nullptr;
  engine::SpriteRenderer* Glow = nullptr;
  engine::SpriteRenderer* GlowRight = nullptr;
  engine::SpriteRenderer* GlowDown = nullptr;

  int index = 0;
  MainController* controller = nullptr;
  EndlessPos pos;
  bool blocked = false;
  bool chosen = false;
  bool isDestroyed = false;

  // Raised each time the tile is chosen.
  engine::Event<> Chosen;

  void Init(MainController* owner, int number, const std::string& sprite, EndlessPos at);
  // A new number and face; nothing else changes.
  void TransformCardInto(int number, const std::string& sprite);
  void Chose();
  void Block() { blocked = true; }
  void Unlock() { blocked = false; }
  void RemoveGlow();
  void GlowControl(bool glow, bool rGlow, bool dGlow);
  void ChangePos(int y) { pos.y = y; }
  // Shows the frame that fits this tile's place among the chosen ones.
  void CheckChosen(const std::vector<EndlessCard*>& cards);
  // Starts vanishing: shrinks away in real time, then the object goes.
  void Destroy();
  // The board has taken the tile out of its column: it may now be freed.
  void TakenOut();

 private:
  engine::Task<> RemoveLater();
  void SetOrders(int order);

  engine::SpriteRenderer* body_ = nullptr;
  bool inColumn_ = true;
  bool vanished_ = false;
};

}  // namespace triptych
