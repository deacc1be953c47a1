#pragma once
// The first endless run's lesson: the bottom row becomes 0 0 0 0 0 1 0, the board freezes,
// and a pointer leads the player along it one tile at a time: three 0s vanish and score,
// two more 0s are chosen, and the 1 shows that another number breaks the selection. Then
// the board is released. It runs once per installation.

#include <map>
#include <string>

#include "endless/endless_lesson.h"
#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace triptych {

class EndlessIniter;
class MainController;

class EndlessTutoriual : public engine::Component, public EndlessLesson {
 public:
  static constexpr int FIRST_ROW[7] = {0, 0, 0, 0, 0, 1, 0};
  static constexpr float POINTER_GLIDE = 0.4f;  // seconds of real time

  static void SetPassed(bool value);

  EndlessIniter* initer = nullptr;
  MainController* controller = nullptr;
  engine::Transform* tutorialUI = nullptr;  // the layer that holds pointers
  engine::Text* text = nullptr;             // the hint; its parent is the hint panel
  engine::Vec2 pointerOffset{0.05f, -0.1f};
  bool needWait = false;

  void Awake() override;
  void OnDestroy() override;

  void InitFirstRow() override;
  void ShowPointer(engine::Transform& target, engine::Vec2 offset, bool isOnScreen,
                   bool fromCenter);
  void HidePointer(engine::Transform& target);
  void ShowText(const std::string& code);
  void HideText();
  void StopTime();
  void ReleaseTime();
  void Waited() { needWait = false; }

  // Pointers now shown (tests and screenshots).
  std::size_t pointerCount() const { return pointers_.size(); }
  bool running() const { return running_; }

 private:
  engine::Task<> GuidedSteps();
  engine::GameObject& MakePointer(engine::Vec2 at);

  engine::Camera* mainCamera_ = nullptr;
  std::string hintCode_;  // the hint shown, fetched again when the language changes
  engine::ScopedConnection languageChanged_;
  std::map<const engine::Transform*, engine::Handle<engine::GameObject>> pointers_;
  bool running_ = false;
};

}  // namespace triptych
