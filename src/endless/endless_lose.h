#pragma once
// The window that ends an endless run: points, waves and the coins the run pays, with a
// badge when a record fell. It scales in on real time (the board is frozen).

#include "platform/core/component.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace triptych {

class EndlessLose : public engine::Component {
 public:
  static constexpr float OPEN_TIME = 0.3f;
  static constexpr float RECORD_DELAY = 0.5f;

  engine::Text* scoreText = nullptr;
  engine::Text* wavesText = nullptr;
  engine::Text* goldText = nullptr;
  engine::Transform* mainWindow = nullptr;
  engine::GameObject* newRecord = nullptr;
  bool isRecord = false;

  void Init(int score, int waves, int gold, bool record);
  void OnEnable() override;

 private:
  engine::Task<> ShowRecord();
};

}  // namespace triptych
