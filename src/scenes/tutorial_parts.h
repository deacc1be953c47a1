#pragma once
// Scene data of the lessons. On the level screen: the dark field and the turning shine go
// under the booster bar (built before it), the hand, the hint panel and the input lock on
// a canvas of their own above it. In the gallery: the hand over the tile list and the
// frame of panels inside it.

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class Busters;
class Gallery;
class TutorialPointer;

struct TutorialBackdrop {
  engine::GameObject* blackField;
  engine::GameObject* shine;
};

TutorialBackdrop BuildTutorialBackdrop(engine::Scene& scene, engine::Transform* canvas);
// Builds the overlay; it plugs itself into the screen's lessons.
void BuildTutorialOverlay(engine::Scene& scene, const TutorialBackdrop& backdrop, Busters& busters);
// The pointing hand, hidden; its fingertip is its object's origin.
TutorialPointer& BuildPointer(engine::Scene& scene, engine::Transform* parent);
class Picture;
// The select and view tags, the pale cover and the glow of a category card.
void AddCardStates(engine::Scene& scene, Picture& card, float size);
// The first-visit lesson of a built gallery (it also gives every card its states).
void BuildGalleryLesson(engine::Scene& scene, Gallery& gallery);

}  // namespace triptych
