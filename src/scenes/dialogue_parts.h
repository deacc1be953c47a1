#pragma once
// Scene data of the characters' dialogue panel: the speakers stand above a text card at
// the bottom of the screen, on the side of their name plate.

namespace engine {
class Scene;
}

namespace triptych {

class TutorialDialoger;

TutorialDialoger& BuildDialoguePanel(engine::Scene& scene);

}  // namespace triptych
