#pragma once
// The endless entry panel of the main screen: the records, the wave rewards and the runs
// left today, and the play button that opens the endless scene. Coming back from a run
// opens it again by itself.

#include "platform/core/component.h"
#include "platform/core/task.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace triptych {

class EndlessRewards;

class EndlessShower : public engine::Component {
 public:
  static constexpr float OPEN_TIME = 0.2f;
  static constexpr int HIDE_MS = 250;
  static constexpr int ENDLESS_SCENE = 2;

  EndlessRewards* Handler = nullptr;    // the panel root with its rewards part
  engine::Transform* Window = nullptr;  // what scales in
  engine::Text* PointRecord = nullptr;
  engine::Text* WavesRecord = nullptr;
  bool loading = false;

  void Start() override;

  void Open();
  void Close();
  void LoadEndless();
  bool isOpen() const;

 private:
  engine::Task<> HideLater();
};

}  // namespace triptych
