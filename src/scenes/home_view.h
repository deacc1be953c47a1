#pragma once
// The home view of the main scene: the winding level path inside the start window, and the
// bar of the four sections (easel, home, tile styles, gallery) under it.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace triptych {

class LevelScroll;
class LowerButtons;
class UIManager;
struct MetaScreens;

// Builds the path as the start window's first child (drawn under its header and panels).
LevelScroll& BuildLevelPath(engine::Scene& scene, engine::Transform* startWindow, UIManager& ui);

// Builds the bar on `canvas` (above the section screens, below their popups), makes the
// three screens its sections' windows and sends the screens' links through it.
LowerButtons& BuildNavigationBar(engine::Scene& scene, engine::Transform* canvas, UIManager& ui,
                                 const MetaScreens& screens);

// The Esc key of the desktop and its "Quit the game?" window on `windows`.
void BuildEscapeKey(engine::Scene& scene, engine::Transform* windows, UIManager& ui);

}  // namespace triptych
