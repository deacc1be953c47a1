#pragma once
// Scene data of the lessons on the level screen: the dark field and the turning shine go
// under the booster bar (built before it), the hand, the hint panel and the input lock on
// a canvas of their own above it.

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class Busters;

struct TutorialBackdrop {
  engine::GameObject* blackField;
  engine::GameObject* shine;
};

TutorialBackdrop BuildTutorialBackdrop(engine::Scene& scene, engine::Transform* canvas);
// Builds the overlay; it plugs itself into the screen's lessons.
void BuildTutorialOverlay(engine::Scene& scene, const TutorialBackdrop& backdrop, Busters& busters);

}  // namespace triptych
